// The game's per-frame rules stop a Debug or sanitizer build at the call that breaks them, and say
// what to do instead. Built without NDEBUG only.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/pool_manager.h"
#include "common/scene_component.h"
#include "common/time_scale.h"
#include "common/update_mono_beha.h"
#include "engine/core/engine.h"
#include "game/game_manager.h"
#include "support/engine_fixture.h"

#ifndef NDEBUG
namespace {

// Each broken rule must end the process with a message that says what to do, while the permitted
// uses next to it must pass.
class GameRulesDeathTest : public testing_support::EngineTest {
protected:
    // The threadsafe style runs the test binary again for each death check instead of only
    // forking, so the child does not depend on threads the parent may have started.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Every call makes a separate context, so two calls always stand for two different scenes.
std::shared_ptr<slowshot::SceneContext> NewScene() { return std::make_shared<slowshot::SceneContext>(); }

TEST_F(GameRulesDeathTest, BrokenRulesStopWithWhatToDoInstead) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing: each one builds the
        // objects it needs inside itself.
        void (*breakRule)();
        // A regular expression searched for in what the dying process writes to its error output;
        // the .* skips the wording between the rule and the advice.
        const char* says;
    };
    const Case cases[] = {
        {"a started object moved to another scene",
         [] {
             auto& o = engine::GameObject::Create("enemy").AddComponent<slowshot::UpdateMonoBeha>();
             o.SetScene(NewScene());
             // One frame lets the object start. The rule concerns started objects, so without this
             // frame the second SetScene would not be the case under test.
             engine::Engine::Get().Frame(1.0f / 64);  // Start
             o.SetScene(NewScene());
         },
         "SetScene with another scene after the object started: .*give the scene to its builder"},
        {"a negative slow-motion target",
         [] {
             slowshot::TimeScale t;
             t.SetTarget(-0.2f);
         },
         "a time scale target below 0 or not a number: .*TimeScale::Pause or Freeze"},
        {"a target that is not a number",
         [] {
             // Every ordered comparison with NaN is false, so a check written only as target < 0
             // would let this value through.
             slowshot::TimeScale t;
             t.SetTarget(std::nanf(""));
         },
         "a time scale target below 0 or not a number"},
        {"a plain component stored in the pool",
         [] {
             auto& pool = engine::GameObject::Create("pool").AddComponent<slowshot::PoolManager>();
             pool.Store(engine::GameObject::Create("plain").AddComponent<slowshot::UpdateMonoBeha>());
         },
         "PoolManager::Store of a component that is no IPoolable: .*implement IPoolable"},
        {"an object of another scene in the update list",
         [] {
             auto& gm = engine::GameObject::Create("gm").AddComponent<slowshot::GameManager>();
             gm.SetScene(NewScene());
             auto& stranger = engine::GameObject::Create("stranger").AddComponent<slowshot::UpdateMonoBeha>();
             // Both objects have a scene here, and the scenes differ; an object with no scene at
             // all is accepted, as the next test shows.
             stranger.SetScene(NewScene());
             gm.UpdateList(&stranger);
         },
         "an object of another scene joined the update list: .*build it in this scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda runs in a child process, so the loop goes on after each death and the objects
        // a case made do not reach the next one.
        EXPECT_DEATH(c.breakRule(), c.says);
    }
}

TEST_F(GameRulesDeathTest, TheSameSceneAgainAndAnUnsetSceneAreFine) {
    auto scene = NewScene();
    auto& o = engine::GameObject::Create("bullet").AddComponent<slowshot::UpdateMonoBeha>();
    o.SetScene(scene);
    // After this frame the object has started, so the repeated SetScene below is accepted because
    // the scene is the same, not because it comes early.
    Step();
    o.SetScene(scene);  // a pooled copy taken out again
    EXPECT_EQ(o.sceneRef(), scene);
    auto& gm = engine::GameObject::Create("gm").AddComponent<slowshot::GameManager>();
    gm.SetScene(scene);
    auto& loose = engine::GameObject::Create("loose").AddComponent<slowshot::UpdateMonoBeha>();
    gm.UpdateList(&loose);  // no scene of its own: a test's or a tool's object
    gm.UpdateList(&o);
    EXPECT_EQ(gm.updateList().size(), 2u);
}

}  // namespace
#endif
