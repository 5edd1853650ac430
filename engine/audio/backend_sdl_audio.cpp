#include "engine/audio/backend_sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/core/log.h"

namespace engine {
namespace {
bool g_open = false;

// On a machine without a sound card SDL's ALSA driver lets libasound print "ALSA lib ...: cannot
// find card" lines straight to stderr, ahead of the game's own "no sound" line. While SDL probes,
// libasound's local error handler (the one it silences its own device listing with) sends them
// to the developer log instead. SDL loads libasound itself; loading it here reaches the same
// library, and a system without it (or with a libasound too old for local handlers) is left as is.
class AlsaErrorsToLog {
public:
    AlsaErrorsToLog() {
        library_ = SDL_LoadObject("libasound.so.2");
        if (library_)
            setLocal_ = reinterpret_cast<SetLocal>(SDL_LoadFunction(library_, "snd_lib_error_set_local"));
        if (setLocal_) previous_ = setLocal_(&ToLog);
        SDL_ClearError();  // a missing libasound is no error of the probe
    }
    ~AlsaErrorsToLog() {
        if (setLocal_) setLocal_(previous_);
        if (library_) SDL_UnloadObject(library_);
    }
    AlsaErrorsToLog(const AlsaErrorsToLog&) = delete;
    AlsaErrorsToLog& operator=(const AlsaErrorsToLog&) = delete;

private:
    using LocalHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  va_list args);
    using SetLocal = LocalHandler (*)(LocalHandler);

    static void ToLog(const char* file, int line, const char* function, int /*err*/, const char* fmt,
                      va_list args) {
        char text[512];
        std::vsnprintf(text, sizeof text, fmt, args);
        Log::Info("audio: ALSA lib " + std::string(file ? file : "?") + ":" + std::to_string(line) + ":(" +
                  (function ? function : "?") + ") " + text);
    }

    void* library_ = nullptr;
    SetLocal setLocal_ = nullptr;
    LocalHandler previous_ = nullptr;
};

float ClampVolume(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }
int MixVolume(float v) { return static_cast<int>(std::lround(ClampVolume(v) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create(std::string* error) {
    auto fail = [&](std::string what) -> std::unique_ptr<SdlAudioBackend> {
        if (error) *error = std::move(what);
        return nullptr;
    };
    if (g_open) return fail("an audio device is already open");
    const AlsaErrorsToLog quietProbe;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("SDL audio did not start: ") + SDL_GetError());
    // No changes allowed: SDL converts to the device itself, so clips are made in one known form.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        std::string why = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(why));
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);
    g_open = true;
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(rate, channels));
}

SdlAudioBackend::SdlAudioBackend(int deviceRate, int deviceChannels)
    : deviceRate_(deviceRate), deviceChannels_(deviceChannels), channelVolume_(kChannels, 1.0f) {
    Mix_Volume(0, MixVolume(musicVolume_));
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& c : clips_)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

AudioClipId SdlAudioBackend::LoadClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return 0;
    if (clip->frames() == 0 || clip->sampleRate() <= 0) {
        Log::Error("audio: clip '" + clip->name() + "' has no samples and was not loaded");
        return 0;
    }
    if (clips_.empty()) loadStartedMs_ = SDL_GetTicks64();
    maker_.Queue(clip);
    auto c = std::make_unique<Clip>();
    c->source = std::move(clip);
    clips_.push_back(std::move(c));
    return static_cast<AudioClipId>(clips_.size());
}

SdlAudioBackend::Clip* SdlAudioBackend::Find(AudioClipId clip) const {
    if (clip < 1 || static_cast<size_t>(clip) > clips_.size()) return nullptr;
    return clips_[static_cast<size_t>(clip) - 1].get();
}

Mix_Chunk* SdlAudioBackend::ChunkOf(Clip& c) {
    if (c.chunk) return c.chunk;
    const AudioClip& clip = *c.source;
    const std::span<const int16_t> samples = clip.samples();
    if (clip.sampleRate() == deviceRate_ && deviceChannels_ == 1) {
        // The mixer only reads a chunk's samples; the clip keeps them for as long as we hold it.
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                    static_cast<Uint32>(samples.size_bytes()));
    } else {
        // Linear resampling into the device's frames.
        const double step = static_cast<double>(clip.sampleRate()) / deviceRate_;
        const size_t frames = static_cast<size_t>(std::ceil(samples.size() / step));
        c.pcm.reserve(frames * static_cast<size_t>(deviceChannels_));
        for (size_t f = 0; f < frames; ++f) {
            const double at = f * step;
            const size_t i = static_cast<size_t>(at);
            const double a = samples[std::min(i, samples.size() - 1)];
            const double b = samples[std::min(i + 1, samples.size() - 1)];
            const auto s = static_cast<int16_t>(std::lround(a + (b - a) * (at - static_cast<double>(i))));
            for (int ch = 0; ch < deviceChannels_; ++ch) c.pcm.push_back(s);
        }
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                    static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
    }
    if (!c.chunk) Log::Error("audio: clip '" + clip.name() + "' was not loaded: " + Mix_GetError());
    return c.chunk;
}

void SdlAudioBackend::PlaySound(AudioClipId clip, float volume) {
    Clip* c = Find(clip);
    if (!c || paused_) return;
    Mix_Chunk* chunk = ChunkOf(*c);
    if (!chunk) return;
    // Choose the channel ourselves so its volume is set before the first sample plays.
    for (int ch = 1; ch < kChannels; ++ch) {
        if (Mix_Playing(ch)) continue;
        channelVolume_[static_cast<size_t>(ch)] = ClampVolume(volume);
        Mix_Volume(ch, MixVolume(channelVolume_[static_cast<size_t>(ch)] * soundVolume_));
        Mix_PlayChannel(ch, chunk, 0);
        return;
    }
}

void SdlAudioBackend::SetSoundVolume(float volume) {
    soundVolume_ = ClampVolume(volume);
    for (int ch = 1; ch < kChannels; ++ch)
        Mix_Volume(ch, MixVolume(channelVolume_[static_cast<size_t>(ch)] * soundVolume_));
}

void SdlAudioBackend::StopSounds() {
    for (int ch = 1; ch < kChannels; ++ch) Mix_HaltChannel(ch);
}

void SdlAudioBackend::PlayMusic(AudioClipId clip, bool loop) {
    Clip* c = Find(clip);
    if (!c) return;
    Mix_HaltChannel(0);
    music_ = clip;
    loop_ = loop;
    musicPending_ = paused_;
    musicWaits_ = false;
    if (!paused_) StartMusic();
}

void SdlAudioBackend::StartMusic() {
    Clip* c = Find(music_);
    if (!c) return;
    if (!c->chunk && !c->source->ready()) {
        // A loop takes a while to make: the game goes on and the music starts when it is there.
        maker_.Hurry(c->source.get());
        musicWaits_ = true;
        return;
    }
    musicWaits_ = false;
    Mix_Chunk* chunk = ChunkOf(*c);
    if (!chunk) return;
    Mix_Volume(0, MixVolume(musicVolume_));
    Mix_PlayChannel(0, chunk, loop_ ? -1 : 0);
}

void SdlAudioBackend::StopMusic() {
    Mix_HaltChannel(0);
    music_ = 0;
    musicPending_ = false;
    musicWaits_ = false;
}

void SdlAudioBackend::SetMusicVolume(float volume) {
    musicVolume_ = ClampVolume(volume);
    Mix_Volume(0, MixVolume(musicVolume_));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    Mix_Resume(-1);
    if (musicPending_) {
        musicPending_ = false;
        StartMusic();
    }
}

void SdlAudioBackend::Advance(float /*seconds*/) {
    if (musicWaits_ && !paused_) {
        if (Clip* c = Find(music_); c && c->source->ready()) StartMusic();
    }
    ReportMadeOnce();
}

void SdlAudioBackend::ReportMadeOnce() {
    if (reported_ || clips_.empty() || !maker_.idle()) return;
    reported_ = true;
    double seconds = 0.0;
    for (const auto& c : clips_) seconds += c->source->length();
    Log::Info("audio: " + std::to_string(clips_.size()) + " clips (" +
              std::to_string(static_cast<int>(seconds)) + " s) made in " +
              std::to_string(SDL_GetTicks64() - loadStartedMs_) + " ms");
}

}  // namespace engine
