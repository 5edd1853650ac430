#pragma once

#include "engine/audio/sound_bank.h"
#include "fx/audio_catalogue.h"

namespace slowshot {

/// The game's clips, rendered from their designs the first time they are asked for and kept for
/// the process. A sound with variants has one clip per variant, named "Name#1", "Name#2", ...
const engine::SoundBank& GameSoundBank();

/// Every music and sound name of the game with its clips from GameSoundBank().
AudioCatalogue GameAudioCatalogue();

}  // namespace slowshot
