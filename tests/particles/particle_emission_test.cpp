/*
 * Drives emitters through small fixed steps and checks how many particles live, where they are and
 * what gets drawn. Most tests take a long-lived definition, change the settings of interest, call
 * Play, and then advance that one emitter with Run. The first step after Play emits what is due at
 * time 0 with age 0, so many tests run one step alone and count the time of flight from there.
 * Tests about time scale and activation use Step instead, which moves the engine along. The random
 * source is seeded in the fixture, so random draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/time.h"
#include "engine/fx/particle_emitter.h"
#include "particle_test_support.h"

namespace {

using engine::ParticleBurst;
using engine::ParticleEmitterDef;
using particles_test::EmitterTest;

// Steps are 1/64 s, so 16 steps are a quarter second exactly.
TEST_F(EmitterTest, EmitsBurstsAndRateAtTheirTimes) {
    struct Check {
        int steps;  // counted from Play
        size_t alive;
    };
    // A change to the long-lived definition, with the living particles expected at several
    // moments. As those particles live 100 s, the count equals what has been emitted, up to the
    // capacity.
    struct Case {
        const char* name;
        std::function<void(ParticleEmitterDef&)> setup;
        std::vector<Check> checks;
    };
    const Case cases[] = {
        {"a burst at 0 comes on the first step",
         [](ParticleEmitterDef& d) {
             // Nothing is emitted by Play itself, so the count is still 0 before any step.
             d.bursts = {{0.0f, 12}};
         },
         {{0, 0}, {1, 12}, {64, 12}}},
        {"a later burst waits for its time",
         [](ParticleEmitterDef& d) {
             // 0.5 s is 32 steps. Step 31 ends at 0.484 s with 5 alive, and step 32 reaches 0.5
             // exactly and adds the 7, so a burst fires on the step that ends at its time.
             d.bursts = {{0.0f, 5}, {0.5f, 7}};
         },
         {{1, 5}, {31, 5}, {32, 12}, {100, 12}}},
        {"a burst after the cycle's end never comes",
         [](ParticleEmitterDef& d) {
             // The cycle ends at 0.25 s and does not loop, so its clock never gets to 0.5.
             d.duration = 0.25f;
             d.bursts = {{0.5f, 7}};
         },
         {{64, 0}}},
        {"a steady rate spreads over the cycle, then stops",
         [](ParticleEmitterDef& d) { d.rateOverTime = 10.0f; },
         {{32, 5}, {64, 10}, {128, 10}}},
        {"a looping rate keeps on",
         [](ParticleEmitterDef& d) {
             // The steady case above stopped at 10 after one second; looping carries the rate into
             // the next second and reaches 20.
             d.rateOverTime = 10.0f;
             d.looping = true;
         },
         {{64, 10}, {128, 20}}},
        {"a looping burst fires once per cycle",
         [](ParticleEmitterDef& d) {
             // A cycle is 16 steps. The burst at time 0 belongs to the first step of a cycle, so
             // it comes on steps 1, 17, 33, 49 and 65: step 16 still shows 3, step 17 shows 6,
             // step 64 shows 12 and step 65 shows 15.
             d.duration = 0.25f;
             d.looping = true;
             d.bursts = {{0.0f, 3}};
         },
         {{16, 3}, {17, 6}, {64, 12}, {65, 15}}},
        {"bursts and rate add up",
         [](ParticleEmitterDef& d) {
             // One second at 4 a second gives 4, and the burst adds 2.
             d.rateOverTime = 4.0f;
             d.bursts = {{0.0f, 2}};
         },
         {{64, 6}}},
        {"the capacity caps what lives",
         [](ParticleEmitterDef& d) {
             // The 12 particles that do not fit are dropped; the burst is cut to the 8 free
             // places.
             d.capacity = 8;
             d.bursts = {{0.0f, 20}};
         },
         {{1, 8}}},
        {"a zero-length cycle still fires its burst at 0",
         [](ParticleEmitterDef& d) {
             // With no length, the cycle is over at once. The burst still fires, but once: the
             // count stays 4 through step 10.
             d.duration = 0.0f;
             d.bursts = {{0.0f, 4}};
         },
         {{1, 4}, {10, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEmitterDef def = LongLived();
        c.setup(def);
        auto& e = MakeEmitter(def);
        e.Play();
        // Check.steps counts from Play, so the loop runs just the difference to the previous
        // check: 1, 31, 32, 100 becomes 1, 30, 1 and 68 steps. The checks have to be in rising
        // order, since Run does nothing for a negative count.
        int done = 0;
        for (const Check& check : c.checks) {
            Run(e, check.steps - done);
            done = check.steps;
            EXPECT_EQ(e.particleCount(), check.alive) << "after " << check.steps << " steps";
        }
    }
}

// The life is counted from the step that emits. After 31 more steps the age is 31/64 = 0.484 s,
// below 0.5; the next step makes it exactly 0.5, and a particle whose age reaches its lifetime is
// removed.
TEST_F(EmitterTest, ParticlesExpireAtTheEndOfTheirLives) {
    ParticleEmitterDef def = LongLived();
    def.duration = 0.1f;
    def.lifetime = {0.5f, 0.5f};
    def.bursts = {{0.0f, 10}};
    auto& e = MakeEmitter(def);
    e.Play();
    EXPECT_TRUE(e.isPlaying());
    Run(e, 1);  // emitted, age 0
    Run(e, 31);
    EXPECT_EQ(e.particleCount(), 10u);
    // The cycle of 0.1 s ended during the seventh step, long before the particles do.
    EXPECT_FALSE(e.isEmitting());
    EXPECT_TRUE(e.isPlaying()) << "the emitter plays on while its particles live";
    Run(e, 1);
    EXPECT_EQ(e.particleCount(), 0u);
    // Once nothing is emitted and nothing lives, the emitter stops by itself.
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(EmitterTest, LifetimesAreDrawnWithinTheirRange) {
    ParticleEmitterDef def = LongLived();
    def.lifetime = {0.25f, 0.5f};
    // The burst equals the capacity set by LongLived, so it fits whole and the counts below can be
    // exact.
    def.bursts = {{0.0f, 100}};
    auto& e = MakeEmitter(def);
    e.Play();
    Run(e, 1);
    for (size_t i = 0; i < e.particleCount(); ++i) {
        // Both ends of the range are allowed values.
        EXPECT_GE(e.particle(i).lifetime, 0.25f);
        EXPECT_LE(e.particle(i).lifetime, 0.5f);
    }
    Run(e, 15);  // 0.234 s of age: nobody is due yet
    EXPECT_EQ(e.particleCount(), 100u);
    Run(e, 17);  // 0.5 s: everybody is gone
    EXPECT_EQ(e.particleCount(), 0u);
}

TEST_F(EmitterTest, StopEndsEmissionAndClearDropsTheParticles) {
    ParticleEmitterDef def = LongLived();
    // 64 a second at 64 steps a second is about one particle per step, so a Stop that failed to
    // end emission would show up at once.
    def.rateOverTime = 64.0f;
    auto& e = MakeEmitter(def);
    e.Play();
    Run(e, 8);
    const size_t before = e.particleCount();
    ASSERT_GT(before, 0u);
    e.Stop();
    Run(e, 8);
    EXPECT_EQ(e.particleCount(), before);
    EXPECT_TRUE(e.isPlaying());
    // With true, Stop also removes the living particles, and with none left the emitter no longer
    // plays.
    e.Stop(true);
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(EmitterTest, ParticlesFlyAlongTheUpAxisAndFall) {
    ParticleEmitterDef def = LongLived();
    def.speed = {2.0f, 2.0f};
    def.bursts = {{0.0f, 1}};
    auto& e = MakeEmitter(def);
    e.transform().SetPosition(engine::Vec2{1.0f, 1.0f});
    e.transform().SetRotation(-90.0f);  // up is +x
    e.Play();
    // This step emits the particle at age 0; the flight starts with the next one, so the 64 steps
    // below are exactly one second.
    Run(e, 1);
    Run(e, 64);
    // From x = 1 at speed 2 for one second gives 3, and y stays at 1.
    EXPECT_NEAR(e.particle(0).position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(e.particle(0).position.y, 1.0f, 1e-4f);

    ParticleEmitterDef falling = LongLived();
    falling.gravity = {0.0f, -8.0f};
    falling.bursts = {{0.0f, 1}};
    auto& f = MakeEmitter(falling, "falling");
    f.Play();
    Run(f, 1);
    Run(f, 32);
    // 32 steps are 0.5 s, and 8 x 0.5 = 4 downward. The exact fall is 8 x 0.25 / 2 = 1; adding up
    // motion in steps of 1/64 s can miss that by about 0.03, hence the wider tolerance for the
    // position.
    EXPECT_NEAR(f.particle(0).velocity.y, -4.0f, 1e-4f);
    EXPECT_NEAR(f.particle(0).position.y, -1.0f, 0.05f) << "half a second falling at 8 per second squared";
}

TEST_F(EmitterTest, SpreadFansDirectionsEvenlyAroundUp) {
    ParticleEmitterDef def = LongLived();
    // Raised from the 100 of LongLived, which would cut the burst to a quarter.
    def.capacity = 400;
    def.speed = {1.0f, 1.0f};
    def.spread = 90.0f;
    def.bursts = {{0.0f, 400}};
    auto& e = MakeEmitter(def);
    e.Play();
    Run(e, 1);
    int left = 0, right = 0;
    for (size_t i = 0; i < e.particleCount(); ++i) {
        // Angles count from the +x axis, so up is 90 degrees. The spread is the full width of the
        // fan: 90 degrees means at most 45 to either side, and a negative difference leans right.
        const float fromUp = engine::AngleDeg(e.particle(i).velocity) - 90.0f;
        EXPECT_LE(std::fabs(fromUp), 45.0f + 1e-3f);
        (fromUp < 0.0f ? right : left)++;
    }
    // Each side should get about 200 of the 400, with a usual scatter near 10, so 150 catches a
    // lopsided fan without depending on the exact draws.
    EXPECT_GT(left, 150);
    EXPECT_GT(right, 150);
}

TEST_F(EmitterTest, SizeAndColourFollowTheirKeysOverLife) {
    struct Case {
        const char* name;
        float t;
        float size;
        engine::Color color;
    };
    const std::vector<engine::FloatKey> sizes = {{0.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}};
    const std::vector<engine::ColorKey> colors = {{0.25f, {255, 0, 0, 255}}, {0.75f, {0, 0, 255, 0}}};
    // Values are blended linearly between neighbouring keys and held flat outside them. At 0.5 the
    // colour is half-way from 0.25 to 0.75, so 255 and 0 meet at 127.5, which rounds to 128. At
    // 0.25 the size is half-way from 1 to 0.5, so 0.75.
    const Case cases[] = {
        {"before the first key", 0.0f, 1.0f, {255, 0, 0, 255}},
        {"between keys", 0.5f, 0.5f, {128, 0, 128, 128}},
        {"at a key", 0.25f, 0.75f, {255, 0, 0, 255}},
        {"after the last key", 1.0f, 0.0f, {0, 0, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(engine::Evaluate(sizes, c.t), c.size);
        EXPECT_EQ(engine::Evaluate(colors, c.t), c.color);
    }
    // An empty key list leaves the size factor at 1, so an emitter without size keys keeps its
    // particles at full size; colours fall back to a default Color.
    EXPECT_FLOAT_EQ(engine::Evaluate(std::span<const engine::FloatKey>{}, 0.3f), 1.0f);
    EXPECT_EQ(engine::Evaluate(std::span<const engine::ColorKey>{}, 0.3f), engine::Color{});
}

TEST_F(EmitterTest, DrawShowsEachParticleAtItsAgeWithoutAdvancingIt) {
    ParticleEmitterDef def = LongLived();
    def.lifetime = {1.0f, 1.0f};
    def.size = {0.4f, 0.4f};
    def.startColor = {200, 100, 50, 255};
    def.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    def.colorOverLife = {{0.0f, {255, 255, 255, 255}}, {1.0f, {255, 255, 255, 0}}};
    def.bursts = {{0.0f, 3}};
    auto& e = MakeEmitter(def);
    e.Play();
    Run(e, 1);
    Run(e, 32);  // half-way through life
    engine::RenderList list;
    // Drawing twice into the same list without clearing gives 3 + 3 commands. Equal values in both
    // halves, and the unchanged age at the end, show that Draw does not move time on.
    e.Draw(list);
    e.Draw(list);
    ASSERT_EQ(list.commands().size(), 6u);
    for (const auto& c : list.commands()) {
        EXPECT_EQ(c.kind, engine::DrawCommand::Kind::Circle);
        EXPECT_FLOAT_EQ(c.width, 0.1f);  // radius: half of 0.4 x 0.5
        // The start colour is multiplied by the key colour at half life, (255, 255, 255, 128), so
        // red, green and blue stay and the alpha drops to 128.
        EXPECT_EQ(c.color, (engine::Color{200, 100, 50, 128}));
    }
    EXPECT_FLOAT_EQ(e.particle(0).age, 0.5f);
}

TEST_F(EmitterTest, ScaledEmittersHoldStillWhileTimeIsStoppedAndUnscaledOnesGoOn) {
    ParticleEmitterDef def = LongLived();
    def.lifetime = {0.25f, 0.25f};
    def.rateOverTime = 64.0f;
    auto& scaled = MakeEmitter(def, "scaled");
    // The first emitter already has its own copy of the definition, so this affects the second
    // alone.
    def.useUnscaledTime = true;
    auto& unscaled = MakeEmitter(def, "unscaled");
    scaled.Play();
    unscaled.Play();
    engine::Time::SetTimeScale(0.0f);
    // Step goes through the engine, where the time scale applies. Run would hand kDelta straight
    // to one emitter and bypass it.
    Step(32);
    EXPECT_EQ(scaled.particleCount(), 0u);
    EXPECT_FLOAT_EQ(scaled.cycleTime(), 0.0f);
    EXPECT_EQ(unscaled.particleCount(), 16u) << "a quarter second of life at 64 per second";
    engine::Time::SetTimeScale(1.0f);
    Step(16);
    // With the scale back at 1, the scaled emitter starts from its untouched cycle: 16 steps at
    // one particle per step give 16, none of them yet at the end of its quarter second.
    EXPECT_EQ(scaled.particleCount(), 16u);
}

TEST_F(EmitterTest, PlayOnAwakeStartsWhenEnabledAndCopiesStartStopped) {
    ParticleEmitterDef def = LongLived();
    def.playOnAwake = true;
    def.bursts = {{0.0f, 2}};
    auto& go = engine::GameObject::Create("auto");
    // The object is switched off before the component is added, so that the start can be observed
    // at the later SetActive(true) rather than inside AddComponent.
    go.SetActive(false);
    auto& e = go.AddComponent<engine::ParticleEmitter>(def);
    EXPECT_FALSE(e.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(e.isPlaying());
    Step();
    EXPECT_EQ(e.particleCount(), 2u);

    // Turned off before copying, because a copy with playOnAwake set would start by itself and
    // hide whether playing state was copied.
    def.playOnAwake = false;
    e.SetDef(def);
    auto& copy = engine::GameObject::Instantiate(go);
    auto* copied = copy.GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(copied, nullptr);
    // The settings are copied; the live particles and the playing state are not.
    EXPECT_EQ(copied->def(), def);
    EXPECT_EQ(copied->particleCount(), 0u);
    EXPECT_FALSE(copied->isPlaying());
}

}  // namespace
