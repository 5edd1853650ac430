#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace slowshot {

/// The rewarded clip's own tune: a bright rising arpeggio of about a second, made when first played.
std::shared_ptr<const engine::AudioClip> MakeVideoJingle();

}  // namespace slowshot
