/*
 * Models playback as bookkeeping: the play calls record what was started, and Advance moves time
 * along it. Clip ids are one-based positions in a list that only grows, so an id stays valid as
 * long as the backend lives.
 */
#include "engine/audio/backend_null_audio.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float ClampVolume(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN reads as 0
}  // namespace

AudioClipId NullAudioBackend::LoadClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return 0;
    clips_.push_back({clip->name(), clip->length()});
    return static_cast<AudioClipId>(clips_.size());
}

const NullAudioBackend::Clip* NullAudioBackend::Find(AudioClipId clip) const {
    if (clip < 1 || static_cast<size_t>(clip) > clips_.size()) return nullptr;
    return &clips_[static_cast<size_t>(clip) - 1];
}

void NullAudioBackend::PlaySound(AudioClipId clip, float volume) {
    const Clip* c = Find(clip);
    if (!c || paused_) return;
    ActiveSound s{clip, ClampVolume(volume), c->length};
    // A zero-length clip is still recorded as started, though it never becomes active.
    started_.push_back(s);
    if (s.remaining > 0.0f) active_.push_back(s);
}

void NullAudioBackend::SetSoundVolume(float volume) { soundVolume_ = ClampVolume(volume); }

void NullAudioBackend::PlayMusic(AudioClipId clip, bool loop) {
    if (!Find(clip)) return;
    music_ = clip;
    loop_ = loop;
    position_ = 0.0f;
}

void NullAudioBackend::StopMusic() {
    music_ = 0;
    position_ = 0.0f;
}

void NullAudioBackend::SetMusicVolume(float volume) { musicVolume_ = ClampVolume(volume); }

void NullAudioBackend::Advance(float seconds) {
    // The negated test also turns away NaN, which would otherwise stick in the play positions.
    if (paused_ || !(seconds > 0.0f)) return;
    for (auto& s : active_) s.remaining -= seconds;
    std::erase_if(active_, [](const ActiveSound& s) { return s.remaining <= 0.0f; });
    if (const Clip* c = Find(music_)) {
        position_ += seconds;
        if (position_ >= c->length) {
            // A zero-length loop ends like a one-shot, since fmod by zero would give NaN.
            if (loop_ && c->length > 0.0f) {
                // One long step may span several loops: 7 s into a 3 s clip leaves 1 s.
                position_ = std::fmod(position_, c->length);
            } else {
                StopMusic();
            }
        }
    }
}

std::string NullAudioBackend::ClipName(AudioClipId clip) const {
    const Clip* c = Find(clip);
    return c ? c->name : std::string();
}

float NullAudioBackend::ClipLength(AudioClipId clip) const {
    const Clip* c = Find(clip);
    return c ? c->length : 0.0f;
}

}  // namespace engine
