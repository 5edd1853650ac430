/*
 * Covers the ways a tween can end before or apart from its normal finish: its owner dies, it is
 * killed by handle or by owner, its scene unloads, its own setter kills it, or its engine goes
 * away. Each test starts tweens, steps part of the way, ends some of them, then steps past the
 * point where they would have finished. Values show what the setters wrote, and counters show
 * which completion callbacks ran. Several tests also use old handles after their tween is gone,
 * since these must not reach whatever runs later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "tween_test_support.h"

namespace {

using engine::Tween;
using engine::Tweens;
using tween_test::Holder;
using tween_test::TweenTest;

TEST_F(TweenTest, DestroyedOwnerEndsItsTweensSilently) {
    struct Case {
        const char* name;
        bool destroyComponentOnly;
    };
    for (const Case c : {Case{"object destroyed", false}, Case{"component destroyed", true}}) {
        SCOPED_TRACE(c.name);
        // The old engine is destroyed first. Assigning the new one directly would build it while
        // the old one still lived, because the right side is evaluated before the pointer lets go.
        engine = nullptr;
        engine = std::make_unique<engine::Engine>();
        Holder& h = MakeHolder();
        Holder* p = &h;
        int callbacks = 0;
        // The setter and the callback both touch the owner: a call after its death is a use after free.
        LinearTween(h, 10.0f, 1.0f).OnComplete([&callbacks, p] {
            ++callbacks;
            p->value = -1.0f;
        });
        Tweens::DelayedCall(
            h, 0.5f,
            [&callbacks, p] {
                ++callbacks;
                p->value = -1.0f;
            },
            false);
        // Ten frames are about 0.16 s, so both the 1 s tween and the 0.5 s call are still pending
        // when the owner dies. The 100 frames afterwards run past both.
        Step(10);
        if (c.destroyComponentOnly) {
            // The game object lives on in this case: the tweens belong to the component that was
            // passed as owner, not to its object.
            engine::Destroy(h);
        } else {
            engine::Destroy(h.gameObject());
        }
        Step(100);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(Active(), 0u);
    }
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    Holder& a = MakeHolder("a");
    Holder& b = MakeHolder("b");
    int aCalls = 0, bCalls = 0;
    Tween ta = LinearTween(a, 10.0f, 1.0f).OnComplete([&] { ++aCalls; });
    Tween tb = LinearTween(b, 10.0f, 1.0f).OnComplete([&] { ++bCalls; });
    Step(16);
    // A plain Kill leaves the value where the last step put it, 16/64 of 10, and skips the
    // callback. Kill(true) writes the end value and runs the callback once.
    ta.Kill();
    tb.Kill(true);
    EXPECT_FLOAT_EQ(a.value, 2.5f);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(b.value, 10.0f);
    EXPECT_EQ(bCalls, 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    // Dead handles are harmless, even after their slots are reused.
    Holder& c = MakeHolder("c");
    // This tween may land in a slot that a or b has just given up, so the stale calls below could
    // hit it if a handle were only a slot number.
    Tween tc = LinearTween(c, 1.0f, 1.0f);
    tb.Kill(true);
    // Had the delay reached the new tween, c would still be waiting after 64 frames and its value
    // would be 0, not 1.
    ta.SetDelay(5.0f).SetEase(engine::Ease::InBack).OnComplete([&] { ++aCalls; });
    Step(64);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(c.value, 1.0f);
    EXPECT_FALSE(tc.IsActive());
}

TEST_F(TweenTest, KillCompletingDuringTheDelayJumpsToTheEnd) {
    Holder& h = MakeHolder();
    h.value = 3.0f;
    int calls = 0;
    Tween t = LinearTween(h, 10.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++calls; });
    // Five frames are well inside the 2 s delay, so the move has not begun; completing still jumps
    // from 3 to the end value and runs the callback.
    Step(5);
    t.Kill(true);
    EXPECT_EQ(h.value, 10.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillAllStopsOnlyThatOwnersTweens) {
    Holder& a = MakeHolder("a");
    Holder& b = MakeHolder("b");
    int aCalls = 0, followUps = 0;
    LinearTween(a, 10.0f, 1.0f).OnComplete([&] {
        ++aCalls;
        // A follow-up started by the completion is not killed by the same call.
        LinearTween(a, 0.0f, 1.0f).OnComplete([&] { ++followUps; });
    });
    Tweens::DelayedCall(
        a, 0.5f, [&] { ++aCalls; }, false);
    LinearTween(b, 10.0f, 1.0f);
    Step(16);
    // Counts a's move and a's delayed call. The follow-up is created while this call is running
    // and is neither counted nor ended, which is why a.value below is still 10 and not 0.
    EXPECT_EQ(Tweens::KillAll(a, true), 2);
    EXPECT_EQ(aCalls, 2);
    EXPECT_EQ(a.value, 10.0f);
    EXPECT_EQ(Active(), 2u);  // b's tween and the follow-up
    Step(64);
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(b.value, 10.0f);
    // b's tween finished by itself during the 80 frames, so nothing is left to kill.
    EXPECT_EQ(Tweens::KillAll(b), 0);
}

TEST_F(TweenTest, TweensStartedFromACompletionRunFromTheNextFrame) {
    Holder& h = MakeHolder("h");
    Holder& other = MakeHolder("other");
    int64_t secondDone = -1;
    LinearTween(h, 10.0f, 1.0f).OnComplete([&] {
        LinearTween(h, 20.0f, 1.0f).OnComplete([&] { secondDone = engine::Time::frameCount(); });
        LinearTween(other, 5.0f, 1.0f);
    });
    // Free slots after the first one, for the new tweens to land in during the pass.
    Tween spare1 = LinearTween(other, 1.0f, 1.0f);
    Tween spare2 = LinearTween(other, 1.0f, 1.0f);
    spare1.Kill();
    spare2.Kill();
    Step(64);
    // Neither new tween moved in the step that made it.
    EXPECT_EQ(h.value, 10.0f);
    EXPECT_EQ(other.value, 0.0f);
    Step();
    // The second tween read its start, 10, on its first step and has covered one frame of the 10
    // units to 20.
    EXPECT_FLOAT_EQ(h.value, 10.0f + 10.0f / 64);
    EXPECT_FLOAT_EQ(other.value, 5.0f / 64);
    // The first tween ends on frame 64 and the second moves on frames 65 to 128, so no frame is
    // lost or counted twice between them.
    EXPECT_EQ(StepUntil([&] { return secondDone >= 0; }), 128);
    EXPECT_EQ(h.value, 20.0f);
}

TEST_F(TweenTest, ASetterMayKillItsOwnTween) {
    Holder& h = MakeHolder();
    Holder* p = &h;
    int calls = 0;
    // The setter needs the handle, but the handle exists only once the whole chain has returned. A
    // shared box is captured empty and filled by the assignment, before any step calls the setter.
    auto handle = std::make_shared<Tween>();
    *handle = Tweens::To<float>(
                  h, [p] { return p->value; },
                  [p, handle](float v) {
                      p->value = v;
                      // Reached at frame 32, when v is 5. Completing writes 10 through this same
                      // setter, so the condition holds again and a second Kill(true) is asked for;
                      // the single callback shows that it changes nothing.
                      if (v >= 5.0f) handle->Kill(true);
                  },
                  10.0f, 1.0f)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([&] { ++calls; });
    Step(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.value, 10.0f);
    EXPECT_FALSE(handle->IsActive());
}

TEST_F(TweenTest, SceneUnloadDropsThatScenesTweens) {
    engine->RegisterScene("a", [](engine::Scene&) {});
    engine->RegisterScene("b", [](engine::Scene&) {});
    // Loaded before any holder is made, so that the holders start out in scene a and its unloading
    // concerns them.
    ASSERT_TRUE(engine->LoadSceneNow("a"));
    Holder& inScene = MakeHolder("in scene");
    Holder& survivor = MakeHolder("survivor");
    engine->DontDestroyOnLoad(survivor.gameObject());
    engine::Object plainOwner;  // no scene: outlives any load
    int sceneCalls = 0, survivorCalls = 0, plainCalls = 0;
    LinearTween(inScene, 10.0f, 1.0f).OnComplete([&] { ++sceneCalls; });
    LinearTween(survivor, 10.0f, 1.0f).OnComplete([&] { ++survivorCalls; });
    Tweens::DelayedCall(
        plainOwner, 1.0f, [&] { ++plainCalls; }, false);
    Step(10);
    engine->LoadScene("b");
    Step();  // the load happens at the end of this frame
    // The survivor's tween and the plain owner's call remain; the tween of the holder left in
    // scene a is gone.
    EXPECT_EQ(Active(), 2u);
    // Makes 75 frames in all, past the 64 that each one-second tween needs.
    Step(64);
    EXPECT_EQ(sceneCalls, 0);
    EXPECT_EQ(survivorCalls, 1);
    EXPECT_EQ(plainCalls, 1);
}

// A plain TEST, because it creates and ends its engines itself and the fixture would hold one of
// its own.
TEST(TweenAcrossEngines, AHandleFromAnEarlierEngineNamesNothing) {
    Tween old;
    {
        engine::Engine first;
        auto& h = engine::GameObject::Create("h").AddComponent<Holder>();
        old = Tweens::DelayedCall(
            h, 1.0f, [] {}, false);
        EXPECT_TRUE(old.IsActive());
    }
    engine::Engine second;
    EXPECT_FALSE(old.IsActive());
    auto& h = engine::GameObject::Create("h").AddComponent<Holder>();
    int calls = 0;
    // The new engine may give this call the same slot that the old handle names. Killing through
    // the old handle must leave it alone, and its zero delay makes it run in the single frame
    // below.
    Tween fresh = Tweens::DelayedCall(
        h, 0.0f, [&] { ++calls; }, false);
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
    second.Frame(1.0f / 64);
    EXPECT_EQ(calls, 1);
}

}  // namespace
