// Counts heap allocations made while warm emitters simulate and draw, through a replaced global
// operator new (this test program only).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "engine/fx/animation_clip.h"
#include "engine/fx/clip_animation.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/render_list.h"
#include "particle_test_support.h"
#include "support/allocation_counter.h"

namespace {

using particles_test::EmitterTest;

// Two emitters and a clip player run side by side so that the simulation, circle and square
// particles, text and circle shapes and event callbacks are all covered by one count.
TEST_F(EmitterTest, WarmEmittersAllocateNothingPerFrame) {
    // The settings keep the pool full. The rate gives 900 a second and the two bursts add 100 per
    // half-second cycle, so about 1100 are due each second; with a mean life of 0.6 s some 660
    // would be alive, above the capacity of 500.
    engine::ParticleEmitterDef def;
    def.capacity = 500;
    def.looping = true;
    def.duration = 0.5f;
    def.rateOverTime = 900.0f;  // more than the pool holds: emission keeps hitting the cap
    def.bursts = {{0.0f, 50}, {0.25f, 50}};
    def.lifetime = {0.4f, 0.8f};
    def.speed = {1.0f, 3.0f};
    def.spread = 120.0f;
    def.gravity = {0.0f, -9.8f};
    def.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.1f}};
    def.colorOverLife = {{0.0f, {255, 255, 255, 255}}, {1.0f, {255, 255, 255, 0}}};
    auto& circles = MakeEmitter(def, "circles");
    // MakeEmitter takes its definition by value, so this change reaches the second emitter and
    // leaves the first as it was.
    def.look = engine::ParticleEmitterDef::Look::Square;
    auto& squares = MakeEmitter(def, "squares");

    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Show";
    clip->loop = true;
    clip->interpolate = true;
    clip->frames.resize(2);
    clip->frames[0].shapes = {engine::Shape::MakeText("HEAD SHOT", 24.0f)};
    clip->frames[0].offset = {0.0f, 0.5f};
    clip->frames[0].scale = 1.5f;
    clip->frames[1].shapes = {engine::Shape::MakeCircle({}, 0.5f)};
    clip->events = {{0.05f, "Tick"}};
    auto& player = engine::GameObject::Create("badge").AddComponent<engine::ClipAnimation>();
    player.clips = {clip};
    int ticks = 0;
    // The callback holds a reference to the local counter, so ticks has to stay alive as long as
    // the player is advanced.
    player.onEvent = [&ticks](std::string_view) { ++ticks; };

    circles.Play();
    squares.Play();
    ASSERT_TRUE(player.Play("Show"));
    engine::RenderList list;
    // The list is cleared before drawing because Draw appends; without that it would keep growing
    // and allocate even when warm.
    auto frame = [&] {
        circles.Simulate(kDelta);
        squares.Simulate(kDelta);
        player.Advance(kDelta);
        list.Clear();
        circles.Draw(list);
        squares.Draw(list);
        player.Draw(list);
    };
    for (int i = 0; i < 120; ++i) frame();  // warm: the pools and the render list have grown
    // Confirms the pool is at its cap before counting starts; otherwise growth could fall into the
    // measured frames or be missed.
    ASSERT_EQ(circles.particleCount(), 500u);

    // The counter is zeroed before counting is switched on, and switched off again before the
    // expectations, so allocations made by the checks themselves stay out of the result.
    testing_support::g_allocationCount = 0;
    testing_support::g_countAllocations = true;
    for (int i = 0; i < 300; ++i) frame();
    testing_support::g_countAllocations = false;
    EXPECT_EQ(testing_support::g_allocationCount, 0);
    // Guards against an idle player: the looping clip must have fired its event many times for the
    // zero above to mean anything.
    EXPECT_GT(ticks, 30);
    EXPECT_EQ(circles.poolSize(), 500u);
    EXPECT_LE(circles.particleCount(), 500u);
    EXPECT_LE(squares.particleCount(), 500u);
}

}  // namespace
