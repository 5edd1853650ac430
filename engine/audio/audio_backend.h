#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

/// A clip once handed to a backend; 0 is no clip.
using AudioClipId = int32_t;

/// Where sound goes: one music stream and any number of overlapping one-shot sounds. Volumes are
/// linear gains in [0, 1]; values outside are clamped. All calls come from the main thread.
///
/// Fades are not the backend's business: the game steps them frame by frame on its own clock and
/// sets the music volume each frame, so they follow the frame time and not the device's.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    /// Whether anything is heard (false for the null backend).
    virtual bool audible() const = 0;

    /// Keeps the clip for playing; a backend that plays sound makes its samples ahead, one that does
    /// not never asks for them. 0 (and an error line) when it cannot.
    virtual AudioClipId LoadClip(std::shared_ptr<const AudioClip> clip) = 0;

    /// Starts `clip` once at `volume` x the sound volume; several may overlap. Unknown ids are ignored.
    virtual void PlaySound(AudioClipId clip, float volume) = 0;
    /// The sound volume; it applies to the sounds already playing too.
    virtual void SetSoundVolume(float volume) = 0;
    /// Ends every sound now, paused ones too; the music plays on.
    virtual void StopSounds() = 0;

    /// Replaces the music stream with `clip` from its start, looping when `loop`.
    virtual void PlayMusic(AudioClipId clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;

    /// Pauses everything (true) or resumes it where it stood. Music started while paused starts
    /// when output resumes; sounds started while paused are dropped.
    virtual void SetPaused(bool paused) = 0;

    /// Real seconds since the last call. A device backend plays on its own clock and ignores it;
    /// the null backend moves its play positions with it.
    virtual void Advance(float /*seconds*/) {}
};

}  // namespace engine
