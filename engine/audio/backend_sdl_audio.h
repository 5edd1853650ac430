#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_maker.h"

struct Mix_Chunk;

namespace engine {

/// Sound through SDL2_mixer: 16-bit mono at 44.1 kHz (SDL converts to the device), so a clip of the
/// game's own form plays straight from its samples. The music stream is a looping clip on a
/// channel of its own, so it pauses and resumes in place like the sounds; sounds take the other
/// channels, and a sound that finds every channel busy is dropped. One instance at a time.
///
/// Clips not made yet are made on a worker in the order loaded. Music asked for before its clip is
/// made starts as soon as it is (checked each Advance); a sound asked for early is made on the spot.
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
    AudioClipId LoadClip(std::shared_ptr<const AudioClip> clip) override;
    void PlaySound(AudioClipId clip, float volume) override;
    void SetSoundVolume(float volume) override;
    void StopSounds() override;
    void PlayMusic(AudioClipId clip, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void SetPaused(bool paused) override;
    /// Starts the music once its clip is made.
    void Advance(float seconds) override;

    /// Whether every clip loaded so far has been made.
    bool clipsMade() const { return maker_.idle(); }

private:
    SdlAudioBackend(int deviceRate, int deviceChannels);
    struct Clip {
        std::shared_ptr<const AudioClip> source;
        std::vector<int16_t> pcm;    // only when the device's form differs: interleaved device frames
        Mix_Chunk* chunk = nullptr;  // points into the source's samples or pcm; null until made
    };
    Clip* Find(AudioClipId clip) const;
    /// The clip's chunk, its samples made now if they are not yet; null when it cannot be made.
    Mix_Chunk* ChunkOf(Clip& clip);
    void StartMusic();
    void ReportMadeOnce();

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
    bool musicWaits_ = false;  // for its clip to be made
    bool reported_ = false;
    uint64_t loadStartedMs_ = 0;
    ClipMaker maker_;  // last: its worker stops before the clips go
};

}  // namespace engine
