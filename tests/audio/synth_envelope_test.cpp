/*
 * Checks the loudness curve of a note as a function of time and of how long the note is held. One
 * test walks several envelopes in small steps and checks the shape that all must share: up to a
 * peak, never up again, then silence. The other checks exact levels of a single envelope.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth.h"

namespace {

using engine::synth::Envelope;

struct Case {
    const char* name;
    Envelope envelope;
    float held;
};

// The values are attack, decay, sustain level and release, all but the level in seconds.
const Case kCases[] = {
    {"pluck", {0.01f, 0.2f, 0.0f, 0.05f}, 0.21f},
    {"held note", {0.05f, 0.1f, 0.6f, 0.3f}, 1.0f},
    {"released during the attack", {0.2f, 0.1f, 0.5f, 0.1f}, 0.1f},
    {"no attack", {0.0f, 0.1f, 0.4f, 0.1f}, 0.5f},
};

// Samples the envelope finely enough to see its shape.
std::vector<float> Trace(const Envelope& e, float held, float until, float step = 0.0005f) {
    std::vector<float> out;
    for (float t = 0; t <= until; t += step) out.push_back(e.Level(t, held));
    return out;
}

TEST(SynthEnvelopeTest, RisesDecaysHoldsAndReleasesToSilence) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Envelope& e = c.envelope;
        const float peakAt = std::min(e.attack, c.held);
        // A note let go during its attack never gets to full level: held 0.1 s of a 0.2 s attack,
        // it peaks at 0.5. Zero attack is handled apart to avoid dividing by it.
        const float expectedPeak = e.attack > 0 ? std::min(1.0f, c.held / e.attack) : 1.0f;
        float peak = 0;
        // Runs 0.1 s past the end, so the range check covers the silence as well.
        for (float v : Trace(e, c.held, e.Length(c.held) + 0.1f)) {
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            peak = std::max(peak, v);
        }
        EXPECT_NEAR(peak, expectedPeak, 0.01f);
        // Up to the peak it only rises; after it it only falls (the sustain is flat).
        float last = -1;
        for (float t = 0; t <= peakAt; t += 0.0005f) {
            const float v = e.Level(t, c.held);
            EXPECT_GE(v, last) << "at " << t;
            last = v;
        }
        last = e.Level(peakAt, c.held);
        for (float t = peakAt + 0.001f; t <= e.Length(c.held); t += 0.0005f) {
            const float v = e.Level(t, c.held);
            // The small allowance is for float rounding on the flat sustain.
            EXPECT_LE(v, last + 1e-6f) << "at " << t;
            last = v;
        }
        EXPECT_EQ(e.Level(e.Length(c.held), c.held), 0.0f);
        EXPECT_EQ(e.Level(e.Length(c.held) + 1.0f, c.held), 0.0f);
        EXPECT_EQ(e.Level(-0.1f, c.held), 0.0f);
    }
}

// Attack and decay are over at 0.15 s, so 0.2 s and 0.99 s both lie on the sustain. 1.15 s is
// halfway through the release, which ends at 1.0 + 0.3 = 1.3 s.
TEST(SynthEnvelopeTest, SustainHoldsUntilTheRelease) {
    const Envelope e{0.05f, 0.1f, 0.6f, 0.3f};
    EXPECT_NEAR(e.Level(0.05f, 1.0f), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(e.Level(0.2f, 1.0f), 0.6f);
    EXPECT_FLOAT_EQ(e.Level(0.99f, 1.0f), 0.6f);
    EXPECT_LT(e.Level(1.15f, 1.0f), 0.6f);
    EXPECT_GT(e.Level(1.15f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(e.Length(1.0f), 1.3f);
}

}  // namespace
