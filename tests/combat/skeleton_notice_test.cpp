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
    SkeletonNoticeTest() : spine(MakeSkeletonObject("hero")) {}
    engine::SkeletonAnimation& anim() { return *spine.skeletonAnimation; }
    void Steps(const std::vector<float>& steps) {
        for (float s : steps) anim().Step(s);
    }
    static std::vector<float> Repeat(int count, float seconds) { return std::vector<float>(count, seconds); }

    LoggingSkeleton& spine;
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
    const Case cases[] = {
        {"1 s loop, 3.5 s in quarter steps", kIdle, true, Repeat(14, 0.25f), "complete idle", 3},
        {"1 s loop, 3.5 s in one step", kIdle, true, {3.5f}, "complete idle", 3},
        {"0.5 s loop, 1.5 s in one step", kRun, true, {1.5f}, "complete run", 3},
        {"0.5 s loop ending exactly on a cycle", kRun, true, Repeat(4, 0.25f), "complete run", 2},
        {"a one-shot completes once in one long step", kShot, false, {2.0f}, "complete shot", 1},
        {"a one-shot completes once in small steps", kShot, false, Repeat(8, 0.25f), "complete shot", 1},
    };
    spine.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spine.ClearTracks();
        spine.notices.lines.clear();
        spine.PlayAnim(c.id, 0, c.loop);
        Steps(c.steps);
        EXPECT_EQ(spine.notices.Count(c.line), c.expected);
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
    spine.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spine.ClearTracks();
        spine.notices.lines.clear();
        spine.SetTimeScale(c.timeScale);
        spine.PlayAnim(c.id, 0, c.loop);
        Steps(c.steps);
        for (const auto& [line, count] : c.expected) EXPECT_EQ(spine.notices.Count(line), count) << line;
    }
}

TEST_F(SkeletonNoticeTest, InitTwiceStillDeliversEachNoticeOnce) {
    LoggingSkeletonGraphic& graphic = MakeSkeletonGraphicObject("shop piece");
    auto* graphicSkeleton = graphic.gameObject().GetComponent<engine::SkeletonGraphic>();
    spine.Init();
    spine.Init();
    graphic.Init();
    graphic.Init();

    spine.PlayAnim(kShot, 0, false);
    graphic.PlayAnim(kShot, 0, false);
    anim().Step(1.0f);
    graphicSkeleton->Step(1.0f);
    for (const NoticeLog* log : {&spine.notices, &graphic.notices}) {
        EXPECT_EQ(log->Count("event one"), 1);
        EXPECT_EQ(log->Count("event off"), 1);
        EXPECT_EQ(log->Count("complete shot"), 1);
    }
}

// A rebuilt skeleton has a new state whose listener ids start over: dropping the old
// subscription by id must not remove someone else's listener on the new state.
TEST_F(SkeletonNoticeTest, InitAfterARebuildKeepsOtherListeners) {
    spine.Init();
    ASSERT_TRUE(anim().Initialize(true));
    int others = 0;
    anim().state()->AddEventListener([&](engine::TrackEntry&, const engine::Event&) { ++others; });
    spine.Init();

    spine.PlayAnim(kShot, 0, false);
    anim().Step(1.0f);
    EXPECT_EQ(others, 2);
    EXPECT_EQ(spine.notices.Count("event one"), 1);
}

TEST_F(SkeletonNoticeTest, HandlersMayPlayAndClearWhileNoticesAreDelivered) {
    spine.Init();

    // A completion that starts the next animation on its own track.
    spine.notices.onComplete = [&](engine::TrackEntry& entry) {
        if (entry.animationName() == "shot") spine.PlayAnim(kIdle, entry.trackIndex(), true);
    };
    spine.PlayAnim(kShot, 1, false);
    anim().Step(2.0f);
    EXPECT_EQ(CurrentName(spine.state(), 1), "idle");
    EXPECT_EQ(spine.notices.Count("complete shot"), 1);
    anim().Step(0.6f);
    EXPECT_EQ(spine.notices.Count("event step"), 1);

    // An event that clears its track: what that entry still had to say is dropped.
    spine.ClearTracks();
    spine.notices = {};
    spine.notices.onEvent = [&](engine::TrackEntry& entry, const engine::Event& e) {
        if (e.name == "one") spine.ClearTrack(entry.trackIndex());
    };
    spine.PlayAnim(kShot, 2, false);
    anim().Step(2.0f);
    EXPECT_EQ(spine.notices.lines, std::vector<std::string>{"event one"});
    EXPECT_EQ(CurrentName(spine.state(), 2), "");
}

TEST_F(SkeletonNoticeTest, InitFromInsideAHandlerKeepsOneSubscription) {
    spine.Init();
    int shots = 0;
    spine.notices.onComplete = [&](engine::TrackEntry& entry) {
        if (entry.animationName() != "shot" || ++shots > 1) return;
        spine.Init();  // a reborn re-initialises from inside the notice
        spine.PlayAnim(kShot, 0, false);
    };
    spine.PlayAnim(kShot, 0, false);
    anim().Step(1.0f);
    anim().Step(1.0f);
    EXPECT_EQ(spine.notices.Count("complete shot"), 2);
    EXPECT_EQ(spine.notices.Count("event one"), 2);
}

TEST_F(SkeletonNoticeTest, ADestroyedWrapperHearsNothingMore) {
    int heard = 0;
    spine.Init();
    spine.notices.onEvent = [&](engine::TrackEntry&, const engine::Event&) { ++heard; };
    engine::SkeletonAnimation* skeleton = &anim();
    engine::Destroy(spine);
    Step();  // destruction happens at the end of the frame

    skeleton->state()->SetAnimation(0, "shot", false);
    skeleton->Step(1.0f);
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace combat_test
