/*
 * Checks when routines start, resume and stop. Host supplies routines that note the frame they
 * resumed in or count their resumptions, and the tests start them on a component, step the engine
 * and compare frame numbers. Tests that run several cases replace the engine for each one, so the
 * frame count starts afresh and equals the number of frames waited.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using engine::Routine;

class Host : public engine::Component {
public:
    std::vector<std::string> log;
    // Stays -1 until the wait is over, which also serves as the expected value for a wait that
    // never ends.
    int64_t resumedAt = -1;

    Routine WaitScaled(float s) {
        co_await engine::Seconds{s};
        resumedAt = engine::Time::frameCount();
    }
    Routine WaitReal(float s) {
        co_await engine::RealSeconds{s};
        resumedAt = engine::Time::frameCount();
    }
    // Counts before it waits, so starting it already adds one. The counter belongs to the caller
    // and must outlive the routine.
    Routine Counter(int* counter) {
        for (;;) {
            ++*counter;
            co_await engine::NextFrame{};
        }
    }
};

class RoutineTest : public testing_support::EngineTest {
protected:
    // Lives in the engine that the base class has already built. A test that replaces the engine
    // must create its own host, because this reference then dangles.
    Host& host = engine::GameObject::Create("host").AddComponent<Host>();
};

TEST_F(RoutineTest, ScaledSecondsFollowTheTimeScale) {
    struct Case {
        const char* name;
        float timeScale;
        int64_t expectedFrame;  // -1: never within the run
    };
    // One second at 1/64 s per frame: 64 frames at scale 1, 320 at 0.2, never at 0.
    const Case cases[] = {{"scale 1", 1.0f, 64}, {"scale 0.2", 0.2f, 320}, {"scale 0", 0.0f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine = nullptr;
        engine = std::make_unique<engine::Engine>();
        auto& h = engine::GameObject::Create("host").AddComponent<Host>();
        engine::Time::SetTimeScale(c.timeScale);
        h.StartCoroutine(h.WaitScaled(1.0f));
        Step(400);
        EXPECT_EQ(h.resumedAt, c.expectedFrame);
    }
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
    for (float scale : {1.0f, 0.2f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine = nullptr;
        engine = std::make_unique<engine::Engine>();
        auto& h = engine::GameObject::Create("host").AddComponent<Host>();
        engine::Time::SetTimeScale(scale);
        h.StartCoroutine(h.WaitReal(0.5f));
        Step(100);
        // Half a second at 1/64 s per frame is 32 frames, the same at every scale, even with
        // scaled time standing still.
        EXPECT_EQ(h.resumedAt, 32);
    }
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    int counter = 0;
    host.StartCoroutine(host.Counter(&counter));
    EXPECT_EQ(counter, 1);
    Step(3);
    // One from the start itself and one for each of the three frames.
    EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, UntilResumesInTheFirstLaterFrameThePredicateHolds) {
    bool flag = true;  // already true: still waits for a later frame
    int64_t resumed = -1;
    // The captures of a coroutine lambda live in the lambda object and not in the coroutine, so
    // wait must stay alive until the routines it started are done.
    auto wait = [&]() -> Routine {
        co_await engine::Until{[&] { return flag; }};
        resumed = engine::Time::frameCount();
    };
    host.StartCoroutine(wait());
    EXPECT_EQ(resumed, -1);
    Step();
    EXPECT_EQ(resumed, 1);

    flag = false;
    resumed = -1;
    host.StartCoroutine(wait());
    Step(5);
    EXPECT_EQ(resumed, -1);
    flag = true;
    Step();
    // One frame from the first part, five with the flag down and one after it is raised: 1 + 5 + 1
    // = 7.
    EXPECT_EQ(resumed, 7);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    std::vector<std::string> order;
    auto child = [&]() -> Routine {
        order.push_back("child start");
        co_await engine::NextFrame{};
        order.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        order.push_back("parent start");
        // The child starts inside this await, without a frame in between, and the parent goes on
        // in the same frame in which the child ends.
        co_await child();
        order.push_back("parent end");
    };
    host.StartCoroutine(parent());
    EXPECT_EQ(order, (std::vector<std::string>{"parent start", "child start"}));
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, StoppedWithItsOwner) {
    struct Case {
        const char* name;
        void (*stop)(Host&);
    };
    const Case cases[] = {
        {"component disabled", [](Host& h) { h.SetEnabled(false); }},
        {"object deactivated", [](Host& h) { h.gameObject().SetActive(false); }},
        {"object destroyed", [](Host& h) { engine::Destroy(h.gameObject()); }},
        {"stop all", [](Host& h) { h.StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine = nullptr;
        engine = std::make_unique<engine::Engine>();
        auto& h = engine::GameObject::Create("host").AddComponent<Host>();
        int counter = 0;
        h.StartCoroutine(h.Counter(&counter));
        Step();
        c.stop(h);
        Step();  // a destroyed owner is gone at the end of this frame
        // Read after the extra step, since a destroyed owner may still run its routine once in its
        // last frame. From here on the count must stand still.
        const int after = counter;
        Step(3);
        EXPECT_EQ(counter, after);
        // The routine has been removed, not merely paused.
        EXPECT_EQ(engine->routines().count(), 0u);
    }
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
    auto selfDestroy = [&]() -> Routine {
        co_await engine::NextFrame{};
        // Only queues the destruction, so the routine runs on to its next wait and must not come
        // back from it.
        engine::Destroy(host.gameObject());
        co_await engine::NextFrame{};
        ADD_FAILURE() << "resumed after its owner was destroyed";
    };
    engine::Handle<Host> handle(&host);
    host.StartCoroutine(selfDestroy());
    Step(3);
    EXPECT_FALSE(handle);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
    int counter = 0;
    host.gameObject().SetActive(false);
    // An id of 0 means refused. The body does not run even up to its first wait, where an active
    // owner would already have counted one.
    EXPECT_EQ(host.StartCoroutine(host.Counter(&counter)), 0u);
    EXPECT_EQ(counter, 0);
}

}  // namespace
