/*
 * Renders single tones and measures the samples instead of comparing them with stored audio. Zero
 * crossings stand for pitch, the average jump between samples for brightness, and peak and RMS for
 * loudness. The tone tests change one or a few settings of a plain held tone and look for the
 * effect in those measures. The mix tests at the end work on tiny buffers whose results can be
 * computed by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "engine/audio/synth.h"

namespace {

namespace synth = engine::synth;
using synth::Tone;
using synth::Wave;

constexpr int kRate = synth::kSampleRate;

// Attack and release last 1 ms and the level between them is flat, so the envelope hardly disturbs
// what is measured.
Tone Held(Wave wave, float hz, float seconds) {
    Tone t;
    t.wave = wave;
    t.frequency = hz;
    t.held = seconds;
    t.envelope = {0.001f, 0.0f, 1.0f, 0.001f};
    return t;
}

// Upward zero crossings in [from, to) seconds: the frequency for a clean tone.
int Crossings(const std::vector<float>& s, float from, float to) {
    int n = 0;
    const size_t a = static_cast<size_t>(from * kRate),
                 b = std::min(s.size(), static_cast<size_t>(to * kRate));
    // Starts one past `a` because each sample is compared with the one before it.
    for (size_t i = a + 1; i < b; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

// The mean jump from one sample to the next: high frequencies move further between samples, so
// filtering them out lowers it.
float Roughness(const std::vector<float>& s) {
    double sum = 0;
    for (size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    return static_cast<float>(sum / static_cast<double>(s.size()));
}

// `from` lets a caller leave out the first samples, where a filter is still settling.
float Rms(const std::vector<float>& s, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < s.size(); ++i) sum += s[i] * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - from)));
}

TEST(SynthToneTest, EveryWaveStaysInRangeWithoutNaN) {
    struct Case {
        const char* name;
        Wave wave;
        float hz;
    };
    const Case cases[] = {{"sine", Wave::Sine, 440},
                          {"square", Wave::Square, 3000},
                          {"saw", Wave::Saw, 5000},
                          {"triangle", Wave::Triangle, 220},
                          {"noise", Wave::Noise, 0},
                          {"grainy noise", Wave::Noise, 800},
                          {"sweep to silence", Wave::Square, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tone t = Held(c.wave, c.hz, 0.5f);
        t.frequencyEnd = c.hz > 0 ? c.hz * 0.1f : 0;
        t.vibratoHz = 6;
        t.vibratoDepth = 1;
        const auto s = synth::RenderTones({t});
        // Also catches NaN, because Peak returns infinity when a sample is not a number.
        EXPECT_LE(synth::Peak(s), 1.0f);
        EXPECT_GT(synth::Peak(s), 0.5f);
        // A one-pole high-pass may overshoot a step, but never beyond twice the input.
        t.lowPass = 400;
        t.highPass = 100;
        EXPECT_LE(synth::Peak(synth::RenderTones({t})), 2.0f);
    }
}

TEST(SynthToneTest, LengthIsStartPlusHoldPlusRelease) {
    Tone t = Held(Wave::Sine, 440, 0.25f);
    t.envelope.release = 0.05f;
    t.start = 0.5f;
    const auto s = synth::RenderTones({t});
    // The start is rounded down and the tone's own 0.25 + 0.05 s is rounded up, each by itself;
    // rounding the sum instead could be one sample off.
    EXPECT_EQ(s.size(), static_cast<size_t>(0.5f * kRate) + static_cast<size_t>(std::ceil(0.3f * kRate)));
    for (size_t i = 0; i < static_cast<size_t>(0.5f * kRate); ++i) ASSERT_EQ(s[i], 0.0f);
    // The start offset is not part of length(), although it is part of the rendered buffer.
    EXPECT_NEAR(t.length(), 0.3f, 1e-6f);
}

TEST(SynthToneTest, GainSetsThePeakAndPitchTheCycles) {
    Tone t = Held(Wave::Sine, 440, 1.0f);
    t.gain = 0.5f;
    const auto s = synth::RenderTones({t});
    EXPECT_NEAR(synth::Peak(s), 0.5f, 0.005f);
    EXPECT_NEAR(Crossings(s, 0, 1), 440, 2);
}

TEST(SynthToneTest, PitchSweepsFromStartToEnd) {
    Tone t = Held(Wave::Sine, 800, 1.0f);
    t.frequencyEnd = 200;
    t.sweep = 0.5f;
    const auto s = synth::RenderTones({t});
    // More than 60 cycles in 0.1 s means an average above 600 Hz. In the next check, 200 Hz over
    // 0.3 s makes 60 cycles.
    EXPECT_GT(Crossings(s, 0.0f, 0.1f), 60);       // ~ 750 Hz near the start
    EXPECT_NEAR(Crossings(s, 0.6f, 0.9f), 60, 2);  // 200 Hz once the sweep is over
}

TEST(SynthToneTest, NoiseRepeatsWithItsSeedAndDiffersWithAnother) {
    Tone t = Held(Wave::Noise, 0, 0.1f);
    const auto a = synth::RenderTones({t});
    const auto b = synth::RenderTones({t});
    t.seed = 99;
    const auto c = synth::RenderTones({t});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // A mean near 0 shows that the noise has no constant offset.
    const double mean = std::accumulate(a.begin(), a.end(), 0.0) / static_cast<double>(a.size());
    EXPECT_NEAR(mean, 0.0, 0.05);
}

TEST(SynthToneTest, LowPassSmoothsAndHighPassRemovesTheLows) {
    Tone noise = Held(Wave::Noise, 0, 0.5f);
    const float raw = Roughness(synth::RenderTones({noise}));
    noise.lowPass = 300;
    EXPECT_LT(Roughness(synth::RenderTones({noise})), raw / 5);

    Tone low = Held(Wave::Sine, 50, 0.5f);
    // 50 Hz lies far below the 3000 Hz cutoff, so a one-pole filter leaves roughly a sixtieth of
    // it, well under the tenth allowed. Both measurements skip the same 2000 samples.
    const float before = Rms(synth::RenderTones({low}), 2000);
    low.highPass = 3000;
    EXPECT_LT(Rms(synth::RenderTones({low}), 2000), before / 10);
}

TEST(SynthToneTest, CutoffGlidesOverTheTone) {
    Tone t = Held(Wave::Noise, 0, 1.0f);
    t.lowPass = 8000;
    t.lowPassEnd = 200;
    const auto s = synth::RenderTones({t});
    // The first and last tenth of a second, where the cutoff is near 8000 and near 200.
    const std::vector<float> head(s.begin(), s.begin() + kRate / 10), tail(s.end() - kRate / 10, s.end());
    EXPECT_GT(Roughness(head), 4 * Roughness(tail));
}

TEST(SynthToneTest, WrappedToneFoldsOntoTheStart) {
    Tone t = Held(Wave::Sine, 440, 0.2f);
    // 0.9 + 0.2 = 1.1 s in a loop of one second, so about 0.1 s wraps to the front. The checks
    // expect sound in the first 0.05 s and nothing from 0.2 s to 0.5 s.
    t.start = 0.9f;
    std::vector<float> loop(kRate, 0.0f);  // one second
    synth::Render(t, loop, kRate, /*wrap=*/true);
    EXPECT_EQ(loop.size(), static_cast<size_t>(kRate));
    EXPECT_GT(synth::Peak({loop.begin(), loop.begin() + kRate / 20}), 0.5f);
    EXPECT_EQ(synth::Peak({loop.begin() + kRate / 5, loop.begin() + kRate / 2}), 0.0f);
}

TEST(SynthMixTest, NormalizeMixAndPeak) {
    std::vector<float> s = {0.1f, -0.4f, 0.2f};
    // The peak counts by size, not sign: -0.4 has to reach 0.8, so everything is doubled and 0.1
    // becomes 0.2.
    synth::Normalize(s, 0.8f);
    EXPECT_FLOAT_EQ(synth::Peak(s), 0.8f);
    EXPECT_FLOAT_EQ(s[0], 0.2f);

    std::vector<float> silence(10, 0.0f);
    // Silence has no peak to scale from; dividing by it would fill the buffer with NaN, which Peak
    // would report as infinity.
    synth::Normalize(silence, 1.0f);
    EXPECT_EQ(synth::Peak(silence), 0.0f);

    std::vector<float> dst = {1.0f};
    // Mixing two samples from index 1 at half gain makes the one-sample buffer grow to three and
    // leaves the first sample alone.
    synth::Mix(dst, {1.0f, 1.0f}, 0.5f, 1);
    EXPECT_EQ(dst, (std::vector<float>{1.0f, 0.5f, 0.5f}));

    // A maximum found by comparing could pass over NaN; infinity makes any upper limit on the peak
    // fail.
    EXPECT_TRUE(std::isinf(synth::Peak({0.0f, NAN})));
}

TEST(SynthMixTest, EchoRepeatsAnImpulse) {
    std::vector<float> s(1000, 0.0f);
    s[0] = 1.0f;
    // The delay is 100 samples and each repeat is half the one before: 0.5 at 100, 0.25 at 200.
    // Without wrap the buffer grows to hold the tail.
    synth::Echo(s, 100.0f / kRate, 0.5f, 1.0f, kRate);
    ASSERT_GT(s.size(), 1000u);
    EXPECT_FLOAT_EQ(s[100], 0.5f);
    EXPECT_FLOAT_EQ(s[200], 0.25f);
    EXPECT_EQ(s[50], 0.0f);

    std::vector<float> loop(1000, 0.0f);
    loop[950] = 1.0f;
    // With wrap the length is fixed, so the echo due at 950 + 100 = 1050 lands on 50.
    synth::Echo(loop, 100.0f / kRate, 0.5f, 1.0f, kRate, /*wrap=*/true);
    EXPECT_EQ(loop.size(), 1000u);
    EXPECT_NEAR(loop[50], 0.5f, 1e-3f);  // the end's echo comes round
}

}  // namespace
