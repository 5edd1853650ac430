/*
 * Turns tone descriptions into mono float samples and offers the buffer operations that finish a
 * sound. Render places a tone with SpanOf, fills an envelope buffer, then picks the RenderWave
 * instance for the waveform, which runs oscillator, filters and gain sample by sample and adds the
 * result to the output. RenderedFrames and EchoTail use the same SpanOf and ShapeOf as the
 * rendering code, so a change to either helper moves predicted and produced sizes together.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Rounds the corners of square and saw waves, which would otherwise alias into a harsh buzz.
float PolyBlep(float phase, float step) {
    // Just after the jump the correction runs from -1 to 0 within one step, so a square that has
    // jumped to 1 starts at 0 instead. With a step of 0 neither branch is taken, so nothing is
    // divided by zero.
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

// sin(2 pi x) for x in [0, 1) from a table; the error (below 1e-5) is far under 16-bit noise.
float FastSin(float x) {
    constexpr int kSize = 4096;
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i)
            t[static_cast<size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
        return t;
    }();
    x -= std::floor(x);
    const float at = x * kSize;
    // A tiny negative x can round to exactly 1 once its floor is subtracted; `at` is then 4096,
    // and the cap gives index 4095 with frac 1, which is the last entry.
    const size_t i = std::min(static_cast<size_t>(at), static_cast<size_t>(kSize - 1));
    const float frac = at - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// One-pole coefficient for a cutoff.
float PoleFor(float cutoff, int sampleRate) {
    const float c = std::clamp(cutoff, 1.0f, 0.49f * static_cast<float>(sampleRate));
    return 1.0f - std::exp(-kTwoPi * c / static_cast<float>(sampleRate));
}

// Xorshift generator: a nonzero state never becomes 0, but a state of 0 would stay 0, so it must
// be seeded with something else.
uint32_t NextNoise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

namespace {

// The envelope of `count` samples, segment by segment, which costs far less than asking
// Envelope::Level for every sample. The result matches Level to rounding.
void FillEnvelope(const Envelope& e, float held, float sr, std::vector<float>& env) {
    const size_t count = env.size();
    size_t i = 0;
    auto until = [&](float seconds) {
        return std::min(count, static_cast<size_t>(std::max(seconds, 0.0f) * sr));
    };
    // No stage outlasts the hold. With the default envelope held 0.1 s at 44100 Hz, the attack
    // ends at sample 220, the decay would end near 4630 but is cut at 4410, and the release starts
    // from about 0.0025.
    const size_t heldEnd = until(held);
    const size_t attackEnd = std::min(heldEnd, until(e.attack));
    const size_t decayEnd = std::min(heldEnd, until(e.attack + e.decay));
    for (; i < attackEnd; ++i) env[i] = static_cast<float>(i) / sr / e.attack;
    for (; i < decayEnd; ++i) {
        const float x = 1.0f - (static_cast<float>(i) / sr - e.attack) / e.decay;
        env[i] = e.sustain + (1.0f - e.sustain) * x * x;
    }
    for (; i < heldEnd; ++i) env[i] = e.sustain;
    const float from = e.LevelWhileHeld(std::max(held, 0.0f));  // where the release starts
    for (; i < count; ++i) {
        const float r = static_cast<float>(i) / sr - held;
        const float x = e.release > 0.0f ? std::max(1.0f - r / e.release, 0.0f) : 0.0f;
        env[i] = from * x * x;
    }
}

struct VoiceState {
    float phase = 0.0f;
    uint32_t noise = 1;
    float noiseValue = 0.0f;
};

template <Wave kWave>
float Oscillate(VoiceState& v, float step, float duty, bool first) {
    float s = 0.0f;
    if constexpr (kWave == Wave::Sine) {
        s = FastSin(v.phase);
    } else if constexpr (kWave == Wave::Square) {
        // The falling edge lies at `duty`, so the phase is shifted to put that edge at 0: with
        // duty 0.25, phase 0.3 becomes 0.05. The two corrections have opposite signs because one
        // edge rises and the other falls.
        float falling = v.phase + 1.0f - duty;
        if (falling >= 1.0f) falling -= 1.0f;
        s = (v.phase < duty ? 1.0f : -1.0f) + PolyBlep(v.phase, step) - PolyBlep(falling, step);
    } else if constexpr (kWave == Wave::Saw) {
        s = 2.0f * v.phase - 1.0f - PolyBlep(v.phase, step);
    } else if constexpr (kWave == Wave::Triangle) {
        s = 1.0f - 4.0f * std::abs(v.phase - 0.5f);
    } else {
        // A value is held for one period: at 441 Hz and 44100 samples per second, about 100
        // samples. Dropping the low 8 bits leaves 24, which a float holds exactly, and the scaling
        // maps them to [-1, 1].
        if (first || step <= 0.0f || v.phase + step >= 1.0f)
            v.noiseValue = static_cast<float>(NextNoise(v.noise) >> 8) / 8388607.5f - 1.0f;
        s = v.noiseValue;
    }
    v.phase += step;
    if (v.phase >= 1.0f) v.phase -= 1.0f;
    return s;
}

// Produces one sample per envelope entry. The waveform is a template argument, so it is chosen at
// compile time and not per sample. Without `wrap`, `out` must already hold at + env.size()
// samples.
template <Wave kWave>
void RenderWave(const Tone& tone, const std::vector<float>& env, std::vector<float>& out, size_t at,
                bool wrap, int sampleRate) {
    const float sr = static_cast<float>(sampleRate);
    const float invSr = 1.0f / sr;
    const size_t count = env.size();
    const float length = tone.length();

    // The pitch sweep is exponential: one multiplication per sample until it is over.
    float f = std::max(tone.frequency, 0.0f);
    const bool sweeping = tone.frequencyEnd > 0.0f && f > 0.0f;
    const size_t sweepSamples =
        sweeping ? std::max<size_t>(1, static_cast<size_t>((tone.sweep > 0.0f ? tone.sweep : length) * sr))
                 : 0;
    // The factor that gives the whole ratio after sweepSamples multiplications: from 440 to 880 Hz
    // in 0.1 s at 44100 Hz it is 2^(1/4410), about 1.000157.
    const float sweepStep =
        sweeping ? std::pow(tone.frequencyEnd / f, 1.0f / static_cast<float>(sweepSamples)) : 1.0f;
    const bool vibrato = tone.vibratoDepth != 0.0f && tone.vibratoHz > 0.0f;
    float vibratoFactor = 1.0f;
    const bool lowPass = tone.lowPass > 0.0f;
    const bool cutoffGlides = lowPass && tone.lowPassEnd > 0.0f;
    const float cutoffRatio = cutoffGlides ? tone.lowPassEnd / tone.lowPass : 1.0f;
    float lpPole = lowPass ? PoleFor(tone.lowPass, sampleRate) : 1.0f;
    const bool highPass = tone.highPass > 0.0f;
    const float hpPole = highPass ? PoleFor(tone.highPass, sampleRate) : 0.0f;

    VoiceState v;
    v.noise = tone.seed ? tone.seed : 1u;
    float lp = 0.0f;
    float hpLow = 0.0f;
    const size_t outSize = out.size();
    const float gain = tone.gain;

    for (size_t i = 0; i < count; ++i) {
        // Updated on every eighth sample, as exp2 is costly. Dividing by 12 turns semitones into
        // octaves, so a depth of 1 raises the pitch by a factor of up to 1.0595.
        if (vibrato && (i & 7u) == 0)
            vibratoFactor = std::exp2(tone.vibratoDepth / 12.0f *
                                      FastSin(tone.vibratoHz * static_cast<float>(i) * invSr));
        // The cap at 1 lets Oscillate bring the phase back below 1 with a single subtraction.
        const float step = std::min(f * vibratoFactor * invSr, 1.0f);
        if (i < sweepSamples) f *= sweepStep;
        float s = Oscillate<kWave>(v, step, tone.duty, i == 0);
        if (lowPass) {
            // The glide is geometric over the tone's full length: from 4000 to 1000 Hz, the cutoff
            // is 2000 halfway. The pole needs pow and exp, so it is refreshed every 32 samples.
            if (cutoffGlides && (i & 31u) == 0)
                lpPole = PoleFor(tone.lowPass * std::pow(cutoffRatio, static_cast<float>(i) * invSr / length),
                                 sampleRate);
            lp += lpPole * (s - lp);
            s = lp;
        }
        if (highPass) {
            // The high-pass is the signal minus its own low-passed copy.
            hpLow += hpPole * (s - hpLow);
            s -= hpLow;
        }
        out[at] += s * gain * env[i];
        if (++at == outSize && wrap) at = 0;
    }
}

// Where a tone's samples go: `count` of them from sample `first`.
struct ToneSpan {
    size_t first = 0;
    size_t count = 0;
};

ToneSpan SpanOf(const Tone& tone, int sampleRate) {
    if (sampleRate <= 0) return {};
    const float sr = static_cast<float>(sampleRate);
    // Nothing is rendered once the envelope has fallen silent for good.
    return {static_cast<size_t>(std::max(tone.start, 0.0f) * sr),
            static_cast<size_t>(std::ceil(std::max(tone.envelope.AudibleLength(tone.held), 0.0f) * sr))};
}

// What an echo does: every `delay` samples `feedback` of the last; inactive when it changes nothing.
struct EchoShape {
    size_t delay = 0;
    float feedback = 0.0f;
    bool active = false;
};

EchoShape ShapeOf(size_t frames, float delaySeconds, float feedback, float wet, int sampleRate) {
    EchoShape e;
    e.delay = static_cast<size_t>(std::max(delaySeconds, 0.0f) * static_cast<float>(sampleRate));
    // The cap below 1 makes the repeats die out, and zero feedback counts as inactive, so
    // RepeatsToSilence works with a finite, negative logarithm.
    e.feedback = std::clamp(feedback, 0.0f, 0.95f);
    e.active = e.delay != 0 && frames != 0 && e.feedback > 0.0f && wet != 0.0f;
    return e;
}

// Repeats until the echoes fall below 1/1000.
float RepeatsToSilence(float feedback) { return std::log(0.001f) / std::log(feedback); }

}  // namespace

void Render(const Tone& tone, std::vector<float>& out, int sampleRate, bool wrap) {
    const auto [first, count] = SpanOf(tone, sampleRate);
    if (count == 0 || (wrap && out.empty())) return;
    const float sr = static_cast<float>(sampleRate);
    if (!wrap && out.size() < first + count) out.resize(first + count, 0.0f);

    // Kept between calls to save allocations; old levels left in it do not matter, because
    // FillEnvelope writes every entry.
    thread_local std::vector<float> env;
    env.resize(count);
    FillEnvelope(tone.envelope, tone.held, sr, env);
    // A start beyond the loop's end comes round: sample 2300 in a loop of 1000 lands on 300.
    const size_t at = wrap ? first % out.size() : first;
    switch (tone.wave) {
        case Wave::Sine:
            RenderWave<Wave::Sine>(tone, env, out, at, wrap, sampleRate);
            break;
        case Wave::Square:
            RenderWave<Wave::Square>(tone, env, out, at, wrap, sampleRate);
            break;
        case Wave::Saw:
            RenderWave<Wave::Saw>(tone, env, out, at, wrap, sampleRate);
            break;
        case Wave::Triangle:
            RenderWave<Wave::Triangle>(tone, env, out, at, wrap, sampleRate);
            break;
        case Wave::Noise:
            RenderWave<Wave::Noise>(tone, env, out, at, wrap, sampleRate);
            break;
    }
}

std::vector<float> RenderTones(const std::vector<Tone>& tones, int sampleRate) {
    std::vector<float> out;
    out.reserve(RenderedFrames(tones, sampleRate));
    for (const Tone& t : tones) Render(t, out, sampleRate);
    return out;
}

size_t RenderedFrames(const std::vector<Tone>& tones, int sampleRate) {
    size_t frames = 0;
    for (const Tone& t : tones)
        if (const ToneSpan span = SpanOf(t, sampleRate); span.count > 0)
            frames = std::max(frames, span.first + span.count);
    return frames;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        // std::max would keep `peak` when compared with NaN and so hide it. The infinity returned
        // here makes Normalize leave the buffer alone.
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
    const size_t n = samples.size();
    const EchoShape shape = ShapeOf(n, delaySeconds, feedback, wet, sampleRate);
    if (!shape.active) return;
    const size_t delay = shape.delay;
    feedback = shape.feedback;
    if (!wrap) {
        std::vector<float> echo(n + EchoTail(n, delaySeconds, feedback, wet, sampleRate), 0.0f);
        // Each echo sample takes `feedback` of the input and of the echo one delay earlier, so a
        // click at feedback 0.5 returns as 0.5, 0.25, 0.125. It has its own buffer because the dry
        // samples must stay unchanged until it is done.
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
    // Enough passes to cover the decay, plus one: with n 1000, delay 300 and feedback 0.5, 9.97 x
    // 300 / 1000 rounds up to 3, so there are 4 laps.
    const size_t laps =
        std::max<size_t>(2, static_cast<size_t>(std::ceil(RepeatsToSilence(feedback) * delay / n)) + 1);
    for (size_t lap = 0; lap < laps; ++lap)
        for (size_t i = 0; i < n; ++i) {
            // Adding n first keeps the unsigned index from going below 0, and the modulo allows a
            // delay longer than the loop: i 100, n 1000 and delay 1300 give 800.
            const size_t from = (i + n - delay % n) % n;
            echo[i] = feedback * (samples[from] + echo[from]);
        }
    for (size_t i = 0; i < n; ++i) samples[i] += wet * echo[i];
}

// A delay of 0.25 s at 44100 Hz with feedback 0.5 takes 10 repeats, so 110250 samples. Echo sizes
// its own buffer with this.
size_t EchoTail(size_t frames, float delaySeconds, float feedback, float wet, int sampleRate) {
    const EchoShape shape = ShapeOf(frames, delaySeconds, feedback, wet, sampleRate);
    if (!shape.active) return 0;
    return shape.delay * static_cast<size_t>(std::ceil(RepeatsToSilence(shape.feedback)));
}

}  // namespace engine::synth
