#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// A small synthesiser for the game's own sounds: oscillators, ADSR envelopes, pitch sweeps,
// one-pole filters and mixing, all rendered ahead of time into mono float samples.

namespace engine::synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay, sustain, release. Times in seconds, `sustain` a level in [0, 1]. The attack rises
/// in a straight line; decay and release fall on a curve (fast first), as struck things do.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;

    /// Level in [0, 1] at `t` seconds into a note held for `held` seconds.
    float Level(float t, float held) const {
        if (!(t >= 0.0f) || t >= Length(held)) return 0.0f;
        if (t < held) return LevelWhileHeld(t);
        const float x = 1.0f - (t - held) / release;
        return LevelWhileHeld(std::max(held, 0.0f)) * x * x;
    }
    /// Seconds from the note's start until it is silent.
    float Length(float held) const { return std::max(held, 0.0f) + std::max(release, 0.0f); }
    /// Seconds until the level stays 0: earlier than Length when a note without sustain has
    /// died away before its release.
    float AudibleLength(float held) const {
        if (sustain <= 0.0f && held >= attack + decay) return std::max(attack + decay, 0.0f);
        return Length(held);
    }

    /// Level `u` seconds into a note that is still held.
    float LevelWhileHeld(float u) const {
        if (u < attack) return attack > 0.0f ? u / attack : 1.0f;
        const float d = u - attack;
        if (decay > 0.0f && d < decay) {
            const float x = 1.0f - d / decay;
            return sustain + (1.0f - sustain) * x * x;
        }
        return sustain;
    }
};

/// One voice: an oscillator through an envelope and filters.
struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;   ///< Hz at the start; noise draws a new value this often (0: every sample)
    float frequencyEnd = 0.0f;  ///< Hz at the end of the sweep; 0 keeps the pitch
    float sweep = 0.0f;         ///< seconds of the (exponential) sweep; 0 sweeps over the whole tone
    float duty = 0.5f;          ///< square: the high part of the period
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  ///< semitones
    float gain = 1.0f;
    float start = 0.0f;  ///< seconds into the sound
    float held = 0.1f;   ///< seconds before the release begins
    Envelope envelope;
    float lowPass = 0.0f;     ///< one-pole low-pass cutoff, Hz; 0 is off
    float lowPassEnd = 0.0f;  ///< cutoff at the end of the tone (exponential glide); 0 keeps it
    float highPass = 0.0f;    ///< one-pole high-pass cutoff, Hz; 0 is off
    uint32_t seed = 1;        ///< noise: the same seed gives the same noise

    /// Seconds from the tone's own start until it is silent.
    float length() const { return envelope.Length(held); }
};

/// Renders the tone and adds it into `out` from `tone.start`; `out` grows to fit it. With `wrap`,
/// `out` keeps its size and what falls past its end is added from its start (loops).
void Render(const Tone& tone, std::vector<float>& out, int sampleRate = kSampleRate, bool wrap = false);

/// Every tone mixed into one buffer as long as the longest of them.
std::vector<float> RenderTones(const std::vector<Tone>& tones, int sampleRate = kSampleRate);
/// The size RenderTones gives, without rendering.
size_t RenderedFrames(const std::vector<Tone>& tones, int sampleRate = kSampleRate);

/// The largest absolute sample; NaN counts as infinitely loud.
float Peak(const std::vector<float>& samples);
/// Scales so the peak is `peak`; silence stays silent.
void Normalize(std::vector<float>& samples, float peak);
/// Adds `src` x `gain` into `dst` from sample `offset`; `dst` grows to fit.
void Mix(std::vector<float>& dst, const std::vector<float>& src, float gain = 1.0f, size_t offset = 0);
/// A feedback echo. Without `wrap` the buffer grows by the audible tail; with it the echoes of
/// the end come round onto the start, so a loop stays a loop.
void Echo(std::vector<float>& samples, float delaySeconds, float feedback, float wet,
          int sampleRate = kSampleRate, bool wrap = false);
/// Samples Echo without `wrap` adds after `frames` samples.
size_t EchoTail(size_t frames, float delaySeconds, float feedback, float wet, int sampleRate = kSampleRate);

}  // namespace engine::synth
