#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace slowshot {

using ClipRef = std::shared_ptr<const engine::AudioClip>;

/// A music track: one of its clips is chosen at random each time it is played.
struct MusicTrack {
    std::string name;  ///< matched exactly, case and all
    std::vector<ClipRef> clips;
    bool loop = true;
};

/// A sound: one of its clips is chosen at random each time it is played.
struct Sound {
    std::string name;
    std::vector<ClipRef> clips;
};

/// Everything the audio manager can play.
struct AudioCatalogue {
    std::vector<MusicTrack> musics;
    std::vector<Sound> sounds;
};

}  // namespace slowshot
