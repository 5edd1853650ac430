#pragma once

#include <string_view>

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
};

}  // namespace slowshot
