#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/services/audio.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "fx/audio_catalogue.h"

namespace slowshot {

/// Music and sounds by name, for the whole process. The music cross-fades between tracks on
/// unscaled time (slow motion and pause do not touch it); the same sound starts at most once per
/// 0.02 s window; the two volumes live in the preference store; a playing video mutes everything
/// but its own sound (PlayAlone).
/// Sound goes to the installed engine audio backend (engine::Audio).
///
/// The program creates one on a surviving object and installs it as the services' audio.
class AudioManager : public engine::Component, public IAudio {
public:
    static constexpr std::string_view kMusicVolumeKey = "Music Volume";
    static constexpr std::string_view kSfxVolumeKey = "SFX Volume";
    /// Seconds in which a sound name starts at most once.
    static constexpr float mixBufferClearDelay = 0.02f;

    /// The game's own catalogue. Its clips are made only when a device plays them, on the device's
    /// worker; tests pass a small catalogue instead.
    AudioManager();
    explicit AudioManager(AudioCatalogue catalogue);
    ~AudioManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Cross-fades to a random clip of the track; nothing when it is already the current track.
    /// An unknown name still becomes the current track (the music playing goes on).
    void PlayMusic(std::string_view musicName) override;
    /// Starts a random clip of the sound once, unless the name started in this window or the
    /// sound volume is 0.
    void PlaySound(std::string_view clip) override;
    const MusicTrack* GetMusicByName(std::string_view name) const;
    const Sound* GetSoundByName(std::string_view fullName) const;

    /// Stores `v` (0 to 1) as the music volume and applies it.
    void ChangeMusicVolume(float v) override;
    /// Stores `v` (0 to 1) as the sound volume and applies it.
    void ChangeSFXVolume(float v) override;
    /// Glides the music volume to `v` at 3 per second, then stores it; nothing while it is 0.
    void ChangeMusicVolumeTo(float v);
    /// Silences both sources (a video plays); bookkeeping goes on.
    void OnDisableAudio() override;
    void OnEnableAudio() override;
    bool audioEnabled() const override { return enabled_; }
    /// Plays `clip` once at the sound volume, also while the audio is off (a video's own sound):
    /// then the game's music and sounds stay silent under it until OnEnableAudio.
    void PlayAlone(const ClipRef& clip) override;

    /// Read from the preference store every time; 1 when never set.
    float musicVolume() const override;
    float soundVolume() const override;
    void SetMusicVolume(float v);
    void SetSoundVolume(float v);

    const std::string& currentMusic() const { return currentMusic_; }
    /// The clip on the music source, or null.
    const engine::AudioClip* musicClip() const { return music_.clip.get(); }
    float musicSourceVolume() const { return music_.volume; }
    bool musicSourcePlaying() const { return music_.playing; }
    /// Names started in the current window.
    const std::vector<std::string>& mixBuffer() const { return mixBuffer_; }

private:
    struct MusicSource {
        ClipRef clip;
        bool loop = true;
        bool playing = false;
        float volume = 1.0f;
        bool streaming = false;  // the backend plays it
    };

    engine::Routine IEStart();
    engine::Routine IEChangeMusic(ClipRef to, bool loop);
    engine::Routine IEMixBuffer();
    engine::Routine IEChangeMusicVolumeTo(float v);

    void SetMusicClip(ClipRef clip, bool loop);
    void SetMusicSourceVolume(float v);
    void PlayMusicSource();
    void StopMusicSource();
    /// Starts the stream once the source plays, has a clip and the music volume is above 0.
    void SyncMusicStream();
    /// What the music source sounds at on the backend: nothing while a clip plays alone.
    float HeardMusicVolume() const { return alone_ ? 0.0f : music_.volume; }
    engine::IAudioBackend& Backend();
    engine::AudioClipId IdOf(const ClipRef& clip);
    const ClipRef* PickClip(const std::vector<ClipRef>& clips);
    void ReportMissing(std::string_view what, std::string_view name);

    AudioCatalogue catalogue_;
    MusicSource music_;
    std::string currentMusic_;
    std::vector<std::string> mixBuffer_;
    bool enabled_ = true;
    bool alone_ = false;  // the audio is off but the backend runs for one clip
    engine::SeededRandomSource random_;
    uint64_t loadedGeneration_ = 0;
    std::unordered_map<const engine::AudioClip*, engine::AudioClipId> ids_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace slowshot
