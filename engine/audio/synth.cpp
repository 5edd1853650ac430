#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Rounds the corners of square and saw waves, which would otherwise alias into a harsh buzz.
float PolyBlep(float phase, float step) {
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Curve(float x) { return (1.0f - x) * (1.0f - x); }

// One-pole coefficient for a cutoff.
float PoleFor(float cutoff, int sampleRate) {
    const float c = std::clamp(cutoff, 1.0f, 0.49f * static_cast<float>(sampleRate));
    return 1.0f - std::exp(-kTwoPi * c / static_cast<float>(sampleRate));
}

uint32_t NextNoise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

float Envelope::Level(float t, float held) const {
    auto heldLevel = [this](float u) {
        if (u < attack) return attack > 0.0f ? u / attack : 1.0f;
        const float d = u - attack;
        if (decay > 0.0f && d < decay) return sustain + (1.0f - sustain) * Curve(d / decay);
        return sustain;
    };
    if (!(t >= 0.0f) || t >= Length(held)) return 0.0f;
    if (t < held) return heldLevel(t);
    const float r = t - held;
    if (r >= release) return 0.0f;
    return heldLevel(std::max(held, 0.0f)) * Curve(r / release);
}

float Envelope::Length(float held) const { return std::max(held, 0.0f) + std::max(release, 0.0f); }

void Render(const Tone& tone, std::vector<float>& out, int sampleRate, bool wrap) {
    if (sampleRate <= 0) return;
    const float sr = static_cast<float>(sampleRate);
    const float length = tone.length();
    const size_t count = static_cast<size_t>(std::ceil(std::max(length, 0.0f) * sr));
    const size_t first = static_cast<size_t>(std::max(tone.start, 0.0f) * sr);
    if (count == 0 || (wrap && out.empty())) return;
    if (!wrap && out.size() < first + count) out.resize(first + count, 0.0f);

    const float f0 = std::max(tone.frequency, 0.0f);
    const bool sweeping = tone.frequencyEnd > 0.0f && f0 > 0.0f;
    const float sweepTime = tone.sweep > 0.0f ? tone.sweep : length;
    const float sweepRatio = sweeping ? tone.frequencyEnd / f0 : 1.0f;
    const bool lowPass = tone.lowPass > 0.0f;
    const bool cutoffGlides = lowPass && tone.lowPassEnd > 0.0f;
    const float cutoffRatio = cutoffGlides ? tone.lowPassEnd / tone.lowPass : 1.0f;
    float lpPole = lowPass ? PoleFor(tone.lowPass, sampleRate) : 1.0f;
    const float hpPole = tone.highPass > 0.0f ? PoleFor(tone.highPass, sampleRate) : 0.0f;

    float phase = 0.0f;
    float lp = 0.0f;
    float hpLow = 0.0f;
    uint32_t noiseState = tone.seed ? tone.seed : 1u;
    float noiseValue = 0.0f;
    const size_t outSize = out.size();

    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sr;
        float f = f0;
        if (sweeping) f *= std::pow(sweepRatio, std::min(t / sweepTime, 1.0f));
        if (tone.vibratoDepth != 0.0f && tone.vibratoHz > 0.0f)
            f *= std::exp2(tone.vibratoDepth / 12.0f * std::sin(kTwoPi * tone.vibratoHz * t));
        const float step = std::min(f / sr, 1.0f);

        float s = 0.0f;
        switch (tone.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                s = (phase < tone.duty ? 1.0f : -1.0f) + PolyBlep(phase, step) -
                    PolyBlep(std::fmod(phase + 1.0f - tone.duty, 1.0f), step);
                break;
            case Wave::Saw:
                s = 2.0f * phase - 1.0f - PolyBlep(phase, step);
                break;
            case Wave::Triangle:
                s = 1.0f - 4.0f * std::abs(phase - 0.5f);
                break;
            case Wave::Noise:
                if (i == 0 || step <= 0.0f || phase + step >= 1.0f)
                    noiseValue = static_cast<float>(NextNoise(noiseState) >> 8) / 8388607.5f - 1.0f;
                s = noiseValue;
                break;
        }
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;

        if (lowPass) {
            if (cutoffGlides && (i & 31u) == 0)
                lpPole = PoleFor(tone.lowPass * std::pow(cutoffRatio, t / length), sampleRate);
            lp += lpPole * (s - lp);
            s = lp;
        }
        if (hpPole > 0.0f) {
            hpLow += hpPole * (s - hpLow);
            s -= hpLow;
        }
        const float v = s * tone.gain * tone.envelope.Level(t, tone.held);
        size_t at = first + i;
        if (wrap) at %= outSize;
        out[at] += v;
    }
}

std::vector<float> RenderTones(const std::vector<Tone>& tones, int sampleRate) {
    std::vector<float> out;
    for (const Tone& t : tones) Render(t, out, sampleRate);
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        if (std::isnan(s)) return INFINITY;
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

void Normalize(std::vector<float>& samples, float peak) {
    const float current = Peak(samples);
    if (current <= 0.0f || !std::isfinite(current)) return;
    const float scale = peak / current;
    for (float& s : samples) s *= scale;
}

void Mix(std::vector<float>& dst, const std::vector<float>& src, float gain, size_t offset) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void Echo(std::vector<float>& samples, float delaySeconds, float feedback, float wet, int sampleRate,
          bool wrap) {
    const size_t delay = static_cast<size_t>(std::max(delaySeconds, 0.0f) * static_cast<float>(sampleRate));
    feedback = std::clamp(feedback, 0.0f, 0.95f);
    if (delay == 0 || samples.empty() || feedback <= 0.0f || wet == 0.0f) return;
    const size_t n = samples.size();
    if (!wrap) {
        // Long enough for the echoes to fall below 1/1000.
        const size_t repeats = static_cast<size_t>(std::ceil(std::log(0.001f) / std::log(feedback)));
        std::vector<float> echo(n + delay * repeats, 0.0f);
        for (size_t i = delay; i < echo.size(); ++i) {
            const float dry = i - delay < n ? samples[i - delay] : 0.0f;
            echo[i] = feedback * (dry + echo[i - delay]);
        }
        samples.resize(echo.size(), 0.0f);
        for (size_t i = 0; i < echo.size(); ++i) samples[i] += wet * echo[i];
        return;
    }
    // A loop: go round until the feedback has died away, so the start hears the end's echoes.
    std::vector<float> echo(n, 0.0f);
    const size_t laps = std::max<size_t>(
        2, static_cast<size_t>(std::ceil(std::log(0.001f) / std::log(feedback) * delay / n)) + 1);
    for (size_t lap = 0; lap < laps; ++lap)
        for (size_t i = 0; i < n; ++i) {
            const size_t from = (i + n - delay % n) % n;
            echo[i] = feedback * (samples[from] + echo[from]);
        }
    for (size_t i = 0; i < n; ++i) samples[i] += wet * echo[i];
}

}  // namespace engine::synth
