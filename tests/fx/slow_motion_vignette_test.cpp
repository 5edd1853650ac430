/*
 * Checks how strong the slow-motion vignette is and where it draws. Strength is tested on a bare
 * TimeScale, through a table of pauses and freezes, and on a component that finds the time scale
 * through the scene's input manager. Both ways rest on two values that a test sets together: the
 * target kept by TimeScale and the engine's global time scale. No frames are stepped, so the
 * easing stands exactly where a test puts it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/input_manager.h"
#include "common/time_scale.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/render_list.h"
#include "fx/fx_manager.h"
#include "fx/slow_motion_vignette.h"
#include "support/engine_fixture.h"
#include "support/fakes.h"

namespace {

using slowshot::SlowMotionVignette;
using slowshot::TimeScale;

// Joins a vignette to a real input manager through the shared fake scene, so that changing the
// manager's time scale is enough to change what the vignette draws.
class SlowMotionVignetteTest : public testing_support::EngineTest {
protected:
    SlowMotionVignetteTest() {
        input = &engine::GameObject::Create("input").AddComponent<slowshot::InputManager>();
        fakes.scene->input = input;
        vignette = &engine::GameObject::Create("vignette").AddComponent<SlowMotionVignette>();
        vignette->SetScene(fakes.scene);
    }

    /// The slow-motion target, then the engine's scale as the easing left it.
    void SlowMotionAt(float target, float scale) {
        // The scale is written after the target, so the value asked for stands whatever SetTarget
        // does to it.
        input->timeScale().SetTarget(target);
        engine::Time::SetTimeScale(scale);
    }

    /// What the vignette draws this frame.
    engine::RenderList Drawn() const {
        // A new list for each call keeps the commands of an earlier draw out of the result.
        engine::RenderList list;
        vignette->Draw(list);
        return list;
    }

    testing_support::TestScene fakes;
    slowshot::InputManager* input = nullptr;
    SlowMotionVignette* vignette = nullptr;
};

TEST_F(SlowMotionVignetteTest, StrengthFollowsTheScaleSlowMotionStandsAt) {
    using Then = void (*)(TimeScale&);
    struct Case {
        const char* name;
        float target, scale;
        Then then;
        float strength;
    };
    // Lambdas without captures convert to the plain function pointer, so a case can act only on
    // the TimeScale it is handed.
    const Then nothing = [](TimeScale&) {};
    const Case cases[] = {
        {"no slow motion", 1.0f, 1.0f, nothing, 0.0f},
        {"slow motion reached", 0.2f, 0.2f, nothing, 0.8f},
        {"easing in", 0.2f, 0.6f, nothing, 0.4f},
        {"easing out", 1.0f, 0.5f, nothing, 0.5f},
        {"slow motion at a standstill", 0.0f, 0.0f, nothing, 1.0f},
        {"a pause outside slow motion stays clear", 1.0f, 1.0f, [](TimeScale& t) { t.Pause(); }, 0.0f},
        {"a pause in slow motion holds it", 0.2f, 0.2f, [](TimeScale& t) { t.Pause(); }, 0.8f},
        {"a pause while easing out holds where it was", 1.0f, 0.7f, [](TimeScale& t) { t.Pause(); }, 0.3f},
        {"the end of a pause", 0.2f, 0.2f,
         [](TimeScale& t) {
             t.Pause();
             t.Resume();
         },
         0.8f},
        {"a freeze outside slow motion stays clear", 1.0f, 1.0f, [](TimeScale& t) { t.Freeze(); }, 0.0f},
        {"a freeze in slow motion holds it", 0.2f, 0.2f, [](TimeScale& t) { t.Freeze(); }, 0.8f},
        {"a freeze goes on at the target", 0.2f, 0.5f, [](TimeScale& t) { t.Freeze(); }, 0.8f},
        {"a pause over a freeze", 0.2f, 0.2f,
         [](TimeScale& t) {
             t.Freeze();
             t.Pause();
         },
         0.8f},
        {"the end of a freeze", 0.2f, 0.5f,
         [](TimeScale& t) {
             // Ending the freeze does not bring back the interrupted easing at 0.5; the strength
             // stays that of the target, 1 - 0.2.
             t.Freeze();
             t.Unfreeze();
         },
         0.8f},
        {"the end screens reset it", 0.2f, 0.2f,
         [](TimeScale& t) {
             // Reset drops the target as well as the pause, so the strength is 0 although the case
             // began in slow motion.
             t.Pause();
             t.Reset();
         },
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeScale scale;
        scale.SetTarget(c.target);
        // The engine's scale is global and outlives the case's own TimeScale, so it is set every
        // time, and before the action, which must find the scale it is to hold.
        engine::Time::SetTimeScale(c.scale);
        c.then(scale);
        EXPECT_NEAR(SlowMotionVignette::Strength(scale), c.strength, 1e-6f);
    }
}

TEST_F(SlowMotionVignetteTest, DrawsNothingOutsideSlowMotion) {
    SlowMotionAt(1.0f, 1.0f);
    EXPECT_TRUE(Drawn().commands().empty());
    input->timeScale().Pause();
    EXPECT_TRUE(Drawn().commands().empty()) << "a pause is no slow motion: no flash";
}

TEST_F(SlowMotionVignetteTest, DrawsOnTheScreenAboveTheWorldBelowTheInterface) {
    SlowMotionAt(0.2f, 0.2f);
    const engine::RenderList list = Drawn();
    // An empty list would let the loop below pass without checking a command.
    ASSERT_FALSE(list.commands().empty());
    for (const engine::DrawCommand& c : list.commands()) {
        EXPECT_EQ(c.space, engine::DrawSpace::Screen);
        EXPECT_GT(c.order, 100) << "world effects draw at orders up to 100";
        EXPECT_LT(c.order, 900) << "the reward flights and the interface draw above";
    }
}

TEST_F(SlowMotionVignetteTest, DeepensAsSlowMotionEasesIn) {
    // The highest alpha stands for the depth of the whole picture, whatever the number or order of
    // the commands. An empty list yields 0, which the check on the lightest value rules out.
    auto alphaAt = [&](float scale) {
        SlowMotionAt(0.2f, scale);
        const engine::RenderList list = Drawn();
        int most = 0;
        for (const engine::DrawCommand& c : list.commands()) most = std::max<int>(most, c.color.a);
        return most;
    };
    const int light = alphaAt(0.9f);
    const int mid = alphaAt(0.6f);
    const int deep = alphaAt(0.2f);
    EXPECT_GT(light, 0);
    EXPECT_LT(light, mid);
    EXPECT_LT(mid, deep);
}

TEST_F(SlowMotionVignetteTest, WithoutAnInputManagerItStaysClear) {
    auto& lone = engine::GameObject::Create("lone").AddComponent<SlowMotionVignette>();
    // The engine's scale alone would mean a strength of 0.8; with no scene set there is no time
    // scale to ask, and nothing may be drawn.
    engine::Time::SetTimeScale(0.2f);
    engine::RenderList list;
    lone.Draw(list);
    EXPECT_TRUE(list.commands().empty());
}

TEST_F(SlowMotionVignetteTest, TheEffectsManagerCarriesOneInItsScene) {
    auto& fx = engine::GameObject::Create("fx").AddComponent<slowshot::FxManager>();
    fx.SetScene(fakes.scene);
    // The manager must have its vignette without any wiring by the test; the assertion stops the
    // test before a null one is used.
    ASSERT_TRUE(fx.vignette);
    SlowMotionAt(0.2f, 0.2f);
    EXPECT_NEAR(fx.vignette->strength(), 0.8f, 1e-6f);
}

}  // namespace
