/*
 * Runs one scene twice, with a backend that records drawing and with the null backend, and
 * requires the same result after every frame. RunScene builds a new engine with a particle emitter
 * and a two-frame clip, steps it through 120 frames and notes the state after each. The random
 * source is seeded again on each run, so a difference between the two lists has to come from the
 * backend.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/fx/animation_clip.h"
#include "engine/fx/clip_animation.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/backend_null.h"
#include "particle_test_support.h"

namespace {

// The state compared for one frame. The defaulted comparison is exact, also for the position,
// which suits two runs that should do identical arithmetic.
struct FrameRecord {
    size_t particles = 0;
    engine::Vec2 first;
    int clipFrame = -1;
    int completions = 0;
    bool operator==(const FrameRecord&) const = default;
};

/// The same scene and seed, stepped 120 frames through `backend`; what each frame ended with.
std::vector<FrameRecord> RunScene(engine::IRenderBackend& backend) {
    // Reseeding here, and not once in the test, matters: otherwise the second run would continue
    // the number sequence of the first.
    engine::Random::SetSource(std::make_unique<engine::SeededRandomSource>(42));
    engine::Engine e;
    // The engine is given a pointer, so the backend has to outlive it; the caller keeps both
    // backends for the whole test.
    e.SetRenderBackend(&backend);

    engine::ParticleEmitterDef def;
    // The burst of 20 and half a second at 60 a second make about 50 particles, so the cap of 80
    // is not reached.
    def.capacity = 80;
    def.duration = 0.5f;
    def.rateOverTime = 60.0f;
    def.bursts = {{0.0f, 20}};
    def.lifetime = {0.2f, 0.9f};
    def.speed = {1.0f, 4.0f};
    def.spread = 180.0f;
    def.gravity = {0.0f, -6.0f};
    auto& emitter = engine::GameObject::Create("emitter").AddComponent<engine::ParticleEmitter>(def);
    emitter.Play();

    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Show";
    clip->frames.resize(2);
    // The frames last 0.3 + 0.4 = 0.7 s, so the clip finishes within the 2 s of the run and its
    // completion can be counted.
    clip->frames[0].duration = 0.3f;
    clip->frames[0].shapes = {engine::Shape::MakeCircle({}, 1.0f)};
    clip->frames[1].duration = 0.4f;
    clip->frames[1].shapes = {engine::Shape::MakeCircle({}, 2.0f)};
    auto& player = engine::GameObject::Create("clip").AddComponent<engine::ClipAnimation>();
    player.clips = {clip};
    int completions = 0;
    player.onComplete = [&](std::string_view) { ++completions; };
    player.Play("Show");

    std::vector<FrameRecord> records;
    for (int i = 0; i < 120; ++i) {
        e.Frame(1.0f / 60.0f);
        FrameRecord r;
        r.particles = emitter.particleCount();
        // There is no particle 0 when none live, so the position then keeps its default.
        if (r.particles > 0) r.first = emitter.particle(0).position;
        r.clipFrame = player.frameIndex();
        r.completions = completions;
        records.push_back(r);
    }
    return records;
}

TEST(ParticleTiming, HeadlessRunsKeepTheTimingOfDrawnOnes) {
    particles_test::RecordingBackend drawing;
    engine::NullRenderBackend headless;
    const std::vector<FrameRecord> drawn = RunScene(drawing);
    const std::vector<FrameRecord> unseen = RunScene(headless);

    // The drawn run really drew, and something happened worth comparing.
    EXPECT_EQ(drawing.presented, 120);
    EXPECT_GT(drawing.commands, 1000u);
    ASSERT_EQ(drawn.size(), 120u);
    EXPECT_GT(drawn[10].particles, 0u);
    // The last particles are emitted near 0.5 s and live at most 0.9 s, so they are gone by 1.4 s,
    // before the run ends at 2 s.
    EXPECT_EQ(drawn.back().particles, 0u);
    EXPECT_EQ(drawn.back().completions, 1);

    // Going frame by frame makes a failure name the first frame where the runs part.
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(drawn[i], unseen[i]);
    }
}

}  // namespace
