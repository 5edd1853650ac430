/*
 * Plays music and sounds from a catalogue, with the volumes kept in the preferences. For music,
 * `playing` means a track is wanted and `streaming` that the backend was told to play it;
 * SyncMusicStream brings the two together once there is a clip and the volume setting is above 0.
 * A track change runs as a coroutine that fades out, swaps the clip and fades in, while a sound
 * goes straight to the backend unless its name is still in the mix buffer. Backend() reloads the
 * clips and settings when the audio generation has changed.
 */
#include "fx/audio_manager.h"

#include <algorithm>

#include "common/sound_names.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "fx/game_sound_bank.h"

namespace slowshot {
namespace {

float Clamp01(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN reads as 0
float FrameTime() { return engine::Time::unscaledDeltaTime(); }

// A stream of its own: whether a sound plays (at volume 0 it does not) must not shift the
// gameplay's random draws, or a run would depend on the player's settings.
constexpr uint64_t kClipChoiceSeed = 0x5107'5407'a0d1'0001ull;

}  // namespace

AudioManager::AudioManager() : AudioManager(GameAudioCatalogue()) {}

AudioManager::AudioManager(AudioCatalogue catalogue)
    : catalogue_(std::move(catalogue)), random_(kClipChoiceSeed) {}

AudioManager::~AudioManager() = default;

void AudioManager::Awake() {
    Backend();  // loads every clip now rather than on the first play
}

void AudioManager::Start() { StartCoroutine(IEStart()); }

void AudioManager::Update() { engine::Audio::Backend().Advance(FrameTime()); }

void AudioManager::OnDestroy() {
    // Bypasses Backend(), which would load the whole catalogue into a changed backend just to stop
    // the music.
    if (music_.streaming) engine::Audio::Backend().StopMusic();
    music_.streaming = false;
}

engine::Routine AudioManager::IEStart() {
    ChangeMusicVolume(musicVolume());
    ChangeSFXVolume(soundVolume());
    PlayMusic(musics::Menu);
    // Has to come last: IEMixBuffer loops without end, so nothing after it would run.
    co_await IEMixBuffer();
}

// ---- music

void AudioManager::PlayMusic(std::string_view musicName) {
    if (musicName == currentMusic_) return;
    // Recorded before the lookup, so asking again for a missing track returns at the check above.
    // The music already playing is left alone.
    currentMusic_ = std::string(musicName);
    const MusicTrack* track = GetMusicByName(musicName);
    if (!track) {
        ReportMissing("music", musicName);
        return;
    }
    const ClipRef* clip = PickClip(track->clips);
    if (!clip) {
        ReportMissing("music", musicName);
        return;
    }
    StartCoroutine(IEChangeMusic(*clip, track->loop));
}

// The clip is taken by value, so the coroutine holds its own reference while it is suspended
// between frames.
engine::Routine AudioManager::IEChangeMusic(ClipRef to, bool loop) {
    // Out from a tenth of the volume to nothing in 0.1 s, then in from nothing over 0.3 s.
    if (music_.clip) {
        float t = 0.1f;
        while (t > 0.0f) {
            SetMusicSourceVolume(t * musicVolume());
            t -= FrameTime();
            co_await engine::NextFrame{};
        }
    }
    SetMusicClip(to, loop);
    if (!to) {
        StopMusicSource();
        co_return;
    }
    float t = 0.0f;
    // `playing` is still set here only when the new clip is the one already in place; it then
    // fades in again without restarting.
    if (!music_.playing) {
        SetMusicSourceVolume(0.0f);  // so the stream never starts at the old volume
        PlayMusicSource();
    }
    while (t < 0.3f) {
        SetMusicSourceVolume(t * musicVolume());
        t += FrameTime();
        co_await engine::NextFrame{};
    }
    // `t` is both the seconds and the volume factor, so at a setting of 0.8 the fade ends just
    // below 0.24 and this line goes to 0.8.
    SetMusicSourceVolume(musicVolume());
}

const MusicTrack* AudioManager::GetMusicByName(std::string_view name) const {
    for (const MusicTrack& m : catalogue_.musics)
        if (m.name == name) return &m;
    return nullptr;
}

void AudioManager::SetMusicClip(ClipRef clip, bool loop) {
    if (clip == music_.clip) return;  // the same clip plays on where it stands
    if (music_.streaming) Backend().StopMusic();
    music_.clip = std::move(clip);
    music_.loop = loop;
    // Clearing both flags makes IEChangeMusic start the new clip from silence.
    music_.playing = false;
    music_.streaming = false;
}

void AudioManager::SetMusicSourceVolume(float v) {
    music_.volume = Clamp01(v);
    Backend().SetMusicVolume(HeardMusicVolume());
    SyncMusicStream();
}

void AudioManager::PlayMusicSource() {
    music_.playing = true;
    SyncMusicStream();
}

void AudioManager::StopMusicSource() {
    music_.playing = false;
    if (music_.streaming) Backend().StopMusic();
    music_.streaming = false;
}

void AudioManager::SyncMusicStream() {
    // Tests the player's setting, not the fading music_.volume, so a track can start at the silent
    // beginning of its fade. At a setting of 0 the stream waits for a later call.
    if (music_.streaming || !music_.playing || !music_.clip || musicVolume() <= 0.0f) return;
    engine::IAudioBackend& backend = Backend();
    backend.SetMusicVolume(HeardMusicVolume());
    backend.PlayMusic(IdOf(music_.clip), music_.loop);
    music_.streaming = true;
}

// ---- sounds

void AudioManager::PlaySound(std::string_view clip) {
    const Sound* sound = GetSoundByName(clip);
    if (!sound || sound->clips.empty()) {
        ReportMissing("sound", clip);
        return;
    }
    // One play per name until the buffer is cleared: ten calls in a frame make one sound. The
    // lookup comes first, so a missing name is reported even at volume 0.
    if (std::find(mixBuffer_.begin(), mixBuffer_.end(), clip) != mixBuffer_.end()) return;
    if (soundVolume() <= 0.0f) return;
    mixBuffer_.emplace_back(clip);
    const ClipRef* chosen = PickClip(sound->clips);
    // Backend() is evaluated before IdOf, so the id belongs to the current backend. `chosen`
    // cannot be null, as an empty clip list has already returned.
    if (enabled_) Backend().PlaySound(IdOf(*chosen), 1.0f);
}

const Sound* AudioManager::GetSoundByName(std::string_view fullName) const {
    for (const Sound& s : catalogue_.sounds)
        if (s.name == fullName) return &s;
    return nullptr;
}

engine::Routine AudioManager::IEMixBuffer() {
    float elapsed = 0.0f;
    for (;;) {
        // The whole buffer is cleared at once, so a name played just before that can play again
        // right after. With a delay of 0.05 s and frames of 0.02 s, the fourth pass would clear
        // it.
        if (elapsed >= mixBufferClearDelay) {
            mixBuffer_.clear();
            elapsed = 0.0f;
        }
        elapsed += FrameTime();
        co_await engine::NextFrame{};
    }
}

// ---- volumes and muting

float AudioManager::musicVolume() const {
    return Clamp01(engine::Preferences::Store().GetFloat(kMusicVolumeKey, 1.0f));
}
float AudioManager::soundVolume() const {
    return Clamp01(engine::Preferences::Store().GetFloat(kSfxVolumeKey, 1.0f));
}
void AudioManager::SetMusicVolume(float v) {
    engine::Preferences::Store().SetFloat(kMusicVolumeKey, Clamp01(v));
}
void AudioManager::SetSoundVolume(float v) {
    engine::Preferences::Store().SetFloat(kSfxVolumeKey, Clamp01(v));
}

void AudioManager::ChangeMusicVolume(float v) {
    // Stored first because SyncMusicStream reads the setting; the other way round, raising the
    // volume from 0 would not start a waiting track.
    SetMusicVolume(v);
    SetMusicSourceVolume(v);
}

void AudioManager::ChangeSFXVolume(float v) {
    SetSoundVolume(v);
    Backend().SetSoundVolume(Clamp01(v));
}

void AudioManager::ChangeMusicVolumeTo(float v) {
    if (musicVolume() <= 0.0f) return;
    StartCoroutine(IEChangeMusicVolumeTo(Clamp01(v)));
}

engine::Routine AudioManager::IEChangeMusicVolumeTo(float v) {
    float current = musicVolume();
    for (;;) {
        // Exact comparison works because min and max land on `v` itself: from 0.5 towards 1 in
        // frames of 0.1 s, 0.8 and then 1. The setting is saved only on arrival.
        if (current == v) {
            SetMusicVolume(v);
            co_return;
        }
        const float step = 3.0f * FrameTime();
        current = current < v ? std::min(current + step, v) : std::max(current - step, v);
        SetMusicSourceVolume(current);
        co_await engine::NextFrame{};
    }
}

void AudioManager::OnDisableAudio() {
    // The flags change before Backend() is called, since it sets the paused state from them when
    // it meets a new backend.
    enabled_ = false;
    alone_ = false;
    Backend().SetMusicVolume(HeardMusicVolume());
    Backend().SetPaused(true);
}

void AudioManager::OnEnableAudio() {
    enabled_ = true;
    alone_ = false;
    Backend().SetMusicVolume(HeardMusicVolume());
    Backend().SetPaused(false);
}

void AudioManager::PlayAlone(const ClipRef& clip) {
    if (!clip) return;
    engine::IAudioBackend& backend = Backend();
    // Entered once per mute: further clips play over one another without stopping sounds again,
    // until OnEnableAudio or OnDisableAudio clears `alone_`.
    if (!enabled_ && !alone_) {
        // The output runs again for this clip: the game's music goes on unheard, and the sounds
        // that were held by the mute end rather than resume under it.
        alone_ = true;
        backend.StopSounds();
        backend.SetMusicVolume(HeardMusicVolume());
        backend.SetPaused(false);
    }
    backend.PlaySound(IdOf(clip), 1.0f);
}

// ---- backend

engine::IAudioBackend& AudioManager::Backend() {
    engine::IAudioBackend& backend = engine::Audio::Backend();
    if (loadedGeneration_ == engine::Audio::generation()) return backend;
    // A new backend knows none of our clips and none of our settings.
    loadedGeneration_ = engine::Audio::generation();
    // The old ids mean nothing to the new backend; emptying the map makes IdOf load each clip
    // again.
    ids_.clear();
    for (const MusicTrack& m : catalogue_.musics)
        for (const ClipRef& c : m.clips) IdOf(c);
    for (const Sound& s : catalogue_.sounds)
        for (const ClipRef& c : s.clips) IdOf(c);
    music_.streaming = false;
    backend.SetMusicVolume(HeardMusicVolume());
    backend.SetSoundVolume(soundVolume());
    backend.SetPaused(!enabled_ && !alone_);
    return backend;
}

engine::AudioClipId AudioManager::IdOf(const ClipRef& clip) {
    if (!clip) return 0;
    // Keyed by the clip object, so entries that share a clip load it once and share its id.
    auto [it, added] = ids_.try_emplace(clip.get(), 0);
    if (added) it->second = engine::Audio::Backend().LoadClip(clip);
    return it->second;
}

const ClipRef* AudioManager::PickClip(const std::vector<ClipRef>& clips) {
    if (clips.empty()) return nullptr;
    if (clips.size() == 1) return &clips.front();
    // With three clips, a draw of 7 picks index 1. The pointer leads into the caller's list and
    // lasts only as long as that does.
    return &clips[random_.NextU32() % clips.size()];
}

void AudioManager::ReportMissing(std::string_view what, std::string_view name) {
    // The kind is part of the key, so a music track and a sound of the same name are each
    // reported.
    std::string key = std::string(what) + ":" + std::string(name);
    if (!reported_.insert(key).second) return;  // once per name, not once per hit
    engine::Log::Warning("audio: no " + std::string(what) + " named '" + std::string(name) + "' with a clip");
}

}  // namespace slowshot
