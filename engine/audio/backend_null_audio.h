#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

/// Plays nothing but keeps the state a device would have: which music is on, where it stands,
/// which sounds are still sounding and at what volume. Headless runs and tests read it.
class NullAudioBackend final : public IAudioBackend {
public:
    struct ActiveSound {
        AudioClipId clip = 0;
        float volume = 0.0f;     ///< the volume it was started at, before the sound volume
        float remaining = 0.0f;  ///< seconds until it ends
    };

    bool audible() const override { return false; }
    /// Keeps the clip's name and length only: its samples are never made.
    AudioClipId LoadClip(std::shared_ptr<const AudioClip> clip) override;
    void PlaySound(AudioClipId clip, float volume) override;
    void SetSoundVolume(float volume) override;
    void StopSounds() override { active_.clear(); }
    void PlayMusic(AudioClipId clip, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(float seconds) override;

    // --- what a listener would hear
    /// The clip on the music stream, or 0 when none is on (stopped, or a non-looping clip ended).
    AudioClipId music() const { return music_; }
    bool musicLooping() const { return loop_; }
    /// Seconds into the music clip.
    float musicPosition() const { return position_; }
    float musicVolume() const { return musicVolume_; }
    float soundVolume() const { return soundVolume_; }
    bool paused() const { return paused_; }
    const std::vector<ActiveSound>& activeSounds() const { return active_; }
    /// Every sound started since the backend was made (dropped ones are not here), oldest first.
    const std::vector<ActiveSound>& startedSounds() const { return started_; }

    /// The name of a loaded clip, or empty for an unknown id.
    std::string ClipName(AudioClipId clip) const;
    float ClipLength(AudioClipId clip) const;
    size_t clipCount() const { return clips_.size(); }

private:
    struct Clip {
        std::string name;
        float length = 0.0f;
    };
    const Clip* Find(AudioClipId clip) const;

    std::vector<Clip> clips_;
    std::vector<ActiveSound> active_;
    std::vector<ActiveSound> started_;
    AudioClipId music_ = 0;
    bool loop_ = false;
    float position_ = 0.0f;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
