#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Writes the clip as a 16-bit mono PCM WAV file (for listening to it with other tools).
/// Samples outside [-1, 1] are clamped. False, with `error` naming the path, when it cannot.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string* error = nullptr);

}  // namespace engine
