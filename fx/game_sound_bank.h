#pragma once

#include "engine/audio/sound_bank.h"
#include "fx/audio_catalogue.h"

namespace slowshot {

/// The game's clips, described from their designs the first time they are asked for and kept for
/// the process; each clip's samples are made when first needed (only a device needs them). A sound
/// with variants has one clip per variant, named "Name#1", "Name#2", ...
const engine::SoundBank& GameSoundBank();
/// A new bank of the game's clips, none of them made yet.
engine::SoundBank DescribeGameSounds();

/// Every music and sound name of the game with its clips from `bank` (GameSoundBank() by default).
AudioCatalogue GameAudioCatalogue();
AudioCatalogue GameAudioCatalogue(const engine::SoundBank& bank);

}  // namespace slowshot
