#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace slowshot {

/// Music and sounds by name (`AudioManager`); the names are in common/sound_names.h.
class IAudio {
public:
    virtual ~IAudio() = default;
    virtual void PlayMusic(std::string_view musicName) = 0;
    virtual void PlaySound(std::string_view clip) = 0;

    /// The stored volumes, 0 to 1.
    virtual float soundVolume() const = 0;
    virtual float musicVolume() const = 0;
    /// Stores `v` (0 to 1) as the sound volume and applies it.
    virtual void ChangeSFXVolume(float v) = 0;
    /// Stores `v` (0 to 1) as the music volume and applies it.
    virtual void ChangeMusicVolume(float v) = 0;
    /// Silences the game while something else plays (a video); OnEnableAudio brings it back.
    virtual void OnDisableAudio() = 0;
    virtual void OnEnableAudio() = 0;
    virtual bool audioEnabled() const = 0;
    /// Plays `clip` once, also while the audio is off (the video's own sound); the game's music
    /// and sounds stay silent under it.
    virtual void PlayAlone(const std::shared_ptr<const engine::AudioClip>& clip) = 0;
};

}  // namespace slowshot
