#pragma once

#include <cstdint>

#include "engine/audio/synth.h"

namespace slowshot {

/// Shorthand for describing a tone in the sound designs:
/// `Voice(Wave::Sine, 988).Pluck(0.07f).Gain(0.7f)`.
struct Voice {
    engine::synth::Tone tone;

    Voice(engine::synth::Wave wave, float hz) {
        tone.wave = wave;
        tone.frequency = hz;
    }
    /// Starts `seconds` into the sound.
    Voice& At(float seconds) {
        tone.start = seconds;
        return *this;
    }
    /// Struck: up in `attack`, then dies away over `decay`.
    Voice& Pluck(float decay, float attack = 0.002f) {
        tone.envelope = {attack, decay, 0.0f, 0.01f};
        tone.held = attack + decay;
        return *this;
    }
    /// Held for `held` seconds with a full envelope.
    Voice& Adsr(float attack, float decay, float sustain, float release, float held) {
        tone.envelope = {attack, decay, sustain, release};
        tone.held = held;
        return *this;
    }
    /// Glides to `hz` over `seconds` (0: over the whole tone).
    Voice& To(float hz, float seconds = 0.0f) {
        tone.frequencyEnd = hz;
        tone.sweep = seconds;
        return *this;
    }
    Voice& LowPass(float hz, float endHz = 0.0f) {
        tone.lowPass = hz;
        tone.lowPassEnd = endHz;
        return *this;
    }
    Voice& HighPass(float hz) {
        tone.highPass = hz;
        return *this;
    }
    Voice& Vibrato(float hz, float semitones) {
        tone.vibratoHz = hz;
        tone.vibratoDepth = semitones;
        return *this;
    }
    Voice& Duty(float duty) {
        tone.duty = duty;
        return *this;
    }
    Voice& Gain(float gain) {
        tone.gain = gain;
        return *this;
    }
    Voice& Seed(uint32_t seed) {
        tone.seed = seed;
        return *this;
    }
    operator engine::synth::Tone() const { return tone; }
};

}  // namespace slowshot
