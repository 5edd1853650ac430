/*
 * Checks that a skeleton wrapper hears each animation event and completion exactly as often as it
 * happens, whatever the step size, time scale or number of Init calls. A test plays an animation
 * through the wrapper and steps the engine's skeleton by hand; the state then calls the wrapper's
 * handlers, which write lines to its notice log and run the test's hooks. The later tests change
 * tracks, initialise again or destroy the wrapper around that delivery, where a lost or doubled
 * subscription would show up as a wrong count.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "skeleton_fixtures.h"
#include "support/engine_fixture.h"

namespace combat_test {
namespace {

class SkeletonNoticeTest : public testing_support::EngineTest {
protected:
    // The wrapper is created but not initialised, so a test has to call Init before it can play
    // through it.
    SkeletonNoticeTest() : wrapper(MakeSkeletonObject("hero")) {}
    engine::SkeletonAnimation& anim() { return *wrapper.skeletonAnimation; }
    void Steps(const std::vector<float>& steps) {
        for (float s : steps) anim().Step(s);
    }
    // The round brackets matter: they ask for count copies, where braces would be read as a list
    // of two elements.
    static std::vector<float> Repeat(int count, float seconds) { return std::vector<float>(count, seconds); }

    LoggingSkeleton& wrapper;
};

TEST_F(SkeletonNoticeTest, CompletionComesOncePerLoopCycle) {
    struct Case {
        const char* name;
        int id;
        bool loop;
        std::vector<float> steps;
        const char* line;
        int expected;
    };
    // Expected counts are whole cycles passed: 14 x 0.25 = 3.5 s of a 1 s loop is 3, and 4 x 0.25
    // = 1 s of a 0.5 s loop is 2, the cycle that ends exactly on the last step included.
    const Case cases[] = {
        {"1 s loop, 3.5 s in quarter steps", kIdle, true, Repeat(14, 0.25f), "complete idle", 3},
        {"1 s loop, 3.5 s in one step", kIdle, true, {3.5f}, "complete idle", 3},
        {"0.5 s loop, 1.5 s in one step", kRun, true, {1.5f}, "complete run", 3},
        {"0.5 s loop ending exactly on a cycle", kRun, true, Repeat(4, 0.25f), "complete run", 2},
        {"a one-shot completes once in one long step", kShot, false, {2.0f}, "complete shot", 1},
        {"a one-shot completes once in small steps", kShot, false, Repeat(8, 0.25f), "complete shot", 1},
    };
    wrapper.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wrapper.ClearTracks();
        wrapper.notices.lines.clear();
        wrapper.PlayAnim(c.id, 0, c.loop);
        Steps(c.steps);
        EXPECT_EQ(wrapper.notices.Count(c.line), c.expected);
    }
}

TEST_F(SkeletonNoticeTest, EventsArriveOnceHoweverLargeTheStep) {
    struct Case {
        const char* name;
        int id;
        bool loop;
        float timeScale;
        std::vector<float> steps;
        std::map<std::string, int> expected;
    };
    // Shot has its events at 0.1 and 0.4. At time scale 8 a 0.1 s step covers 0.8 s and passes
    // both. Run fires at 0.25 and 0.75 within 1 s; idle fires at 0.5 and 1.5 within 2.4 s, the
    // next being due at 2.5.
    const Case cases[] = {
        {"one-shot in one 5 s step", kShot, false, 1.0f, {5.0f}, {{"event one", 1}, {"event off", 1}}},
        {"one-shot in 100 small steps",
         kShot,
         false,
         1.0f,
         Repeat(100, 0.01f),
         {{"event one", 1}, {"event off", 1}}},
        {"one-shot at time scale 8", kShot, false, 8.0f, {0.1f}, {{"event one", 1}, {"event off", 1}}},
        {"step to just before an event", kShot, false, 1.0f, {0.099f}, {{"event one", 0}, {"event off", 0}}},
        {"0.5 s loop over 1 s fires each cycle's event", kRun, true, 1.0f, {1.0f}, {{"event bui", 2}}},
        {"1 s loop over 2.4 s in one step", kIdle, true, 1.0f, {2.4f}, {{"event step", 2}}},
    };
    wrapper.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wrapper.ClearTracks();
        wrapper.notices.lines.clear();
        // Set for every row, or the 8 of one row would still speed up the rows after it.
        wrapper.SetTimeScale(c.timeScale);
        wrapper.PlayAnim(c.id, 0, c.loop);
        Steps(c.steps);
        for (const auto& [line, count] : c.expected) EXPECT_EQ(wrapper.notices.Count(line), count) << line;
    }
}

// A second subscription left by the repeated Init would turn each of these counts into 2.
TEST_F(SkeletonNoticeTest, InitTwiceStillDeliversEachNoticeOnce) {
    LoggingSkeletonGraphic& graphic = MakeSkeletonGraphicObject("shop piece");
    auto* graphicSkeleton = graphic.gameObject().GetComponent<engine::SkeletonGraphic>();
    wrapper.Init();
    wrapper.Init();
    graphic.Init();
    graphic.Init();

    wrapper.PlayAnim(kShot, 0, false);
    graphic.PlayAnim(kShot, 0, false);
    anim().Step(1.0f);
    graphicSkeleton->Step(1.0f);
    for (const NoticeLog* log : {&wrapper.notices, &graphic.notices}) {
        EXPECT_EQ(log->Count("event one"), 1);
        EXPECT_EQ(log->Count("event off"), 1);
        EXPECT_EQ(log->Count("complete shot"), 1);
    }
}

// A rebuilt skeleton has a new state whose listener ids start over: dropping the old
// subscription by id must not remove someone else's listener on the new state.
TEST_F(SkeletonNoticeTest, InitAfterARebuildKeepsOtherListeners) {
    wrapper.Init();
    ASSERT_TRUE(anim().Initialize(true));
    int others = 0;
    // Added between the rebuild and the second Init, when the wrapper still holds an id from the
    // old state. It must hear both of shot's events, hence the 2 below.
    anim().state()->AddEventListener([&](engine::TrackEntry&, const engine::Event&) { ++others; });
    wrapper.Init();

    wrapper.PlayAnim(kShot, 0, false);
    anim().Step(1.0f);
    EXPECT_EQ(others, 2);
    EXPECT_EQ(wrapper.notices.Count("event one"), 1);
}

TEST_F(SkeletonNoticeTest, HandlersMayPlayAndClearWhileNoticesAreDelivered) {
    wrapper.Init();

    // A completion that starts the next animation on its own track.
    wrapper.notices.onComplete = [&](engine::TrackEntry& entry) {
        if (entry.animationName() == "shot") wrapper.PlayAnim(kIdle, entry.trackIndex(), true);
    };
    wrapper.PlayAnim(kShot, 1, false);
    anim().Step(2.0f);
    EXPECT_EQ(CurrentName(wrapper.state(), 1), "idle");
    EXPECT_EQ(wrapper.notices.Count("complete shot"), 1);
    // Idle has its event at 0.5, so 0.6 s from its start passes it once.
    anim().Step(0.6f);
    EXPECT_EQ(wrapper.notices.Count("event step"), 1);

    // An event that clears its track: what that entry still had to say is dropped.
    wrapper.ClearTracks();
    // Replaces the whole log, hooks included; otherwise the completion hook above would stay in
    // force for the next part.
    wrapper.notices = {};
    wrapper.notices.onEvent = [&](engine::TrackEntry& entry, const engine::Event& e) {
        if (e.name == "one") wrapper.ClearTrack(entry.trackIndex());
    };
    wrapper.PlayAnim(kShot, 2, false);
    anim().Step(2.0f);
    // The 2 s step also covers "off" at 0.4 and the completion at 0.5, yet neither may follow once
    // the track is cleared.
    EXPECT_EQ(wrapper.notices.lines, std::vector<std::string>{"event one"});
    EXPECT_EQ(CurrentName(wrapper.state(), 2), "");
}

TEST_F(SkeletonNoticeTest, InitFromInsideAHandlerKeepsOneSubscription) {
    wrapper.Init();
    int shots = 0;
    wrapper.notices.onComplete = [&](engine::TrackEntry& entry) {
        // The counter rises only for shot, because the name is tested first. The first completion
        // plays shot again and the second returns here, which ends the chain after two plays.
        if (entry.animationName() != "shot" || ++shots > 1) return;
        wrapper.Init();  // a reborn re-initialises from inside the notice
        wrapper.PlayAnim(kShot, 0, false);
    };
    wrapper.PlayAnim(kShot, 0, false);
    anim().Step(1.0f);
    anim().Step(1.0f);
    EXPECT_EQ(wrapper.notices.Count("complete shot"), 2);
    // One per play. A subscription doubled by the inner Init would make it 3: one from the first
    // play and two from the second.
    EXPECT_EQ(wrapper.notices.Count("event one"), 2);
}

TEST_F(SkeletonNoticeTest, ADestroyedWrapperHearsNothingMore) {
    int heard = 0;
    wrapper.Init();
    wrapper.notices.onEvent = [&](engine::TrackEntry&, const engine::Event&) { ++heard; };
    // Fetched beforehand, since anim() goes through the wrapper, which is gone after the step
    // below. The skeleton outlives it and is then played directly.
    engine::SkeletonAnimation* skeleton = &anim();
    engine::Destroy(wrapper);
    Step();  // destruction happens at the end of the frame

    skeleton->state()->SetAnimation(0, "shot", false);
    skeleton->Step(1.0f);
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace combat_test
