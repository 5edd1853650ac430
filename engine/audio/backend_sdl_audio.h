#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

/// Sound through SDL2_mixer: 16-bit stereo at 44.1 kHz. The music stream is a looping clip on a
/// channel of its own, so it pauses and resumes in place like the sounds; sounds take the other
/// channels, and a sound that finds every channel busy is dropped. One instance at a time.
class SdlAudioBackend final : public IAudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 24;  ///< channel 0 is the music's

    /// Opens the default audio device; null and `error` filled when there is none.
    static std::unique_ptr<SdlAudioBackend> Create(std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool audible() const override { return true; }
    AudioClipId LoadClip(const AudioClip& clip) override;
    void PlaySound(AudioClipId clip, float volume) override;
    void SetSoundVolume(float volume) override;
    void StopSounds() override;
    void PlayMusic(AudioClipId clip, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void SetPaused(bool paused) override;

private:
    SdlAudioBackend(int deviceRate, int deviceChannels);
    struct Clip {
        std::vector<int16_t> pcm;  // interleaved device frames; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* Find(AudioClipId clip) const;
    void StartMusic();

    int deviceRate_;
    int deviceChannels_;
    std::vector<std::unique_ptr<Clip>> clips_;
    std::vector<float> channelVolume_;  // per sound channel: the volume it was started at
    float soundVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    AudioClipId music_ = 0;
    bool loop_ = false;
    bool musicPending_ = false;  // asked for while paused
    bool paused_ = false;
};

}  // namespace engine
