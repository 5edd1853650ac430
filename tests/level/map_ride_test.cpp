// Riding a map's chain of segments: only the current follower advances, the last one wins.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "map_test_support.h"

namespace {

using map_test::MakeTinyMap;
using map_test::MapTest;
using State = slowshot::GameManager::GameState;

// At speed 5 a segment of length 10 takes 2 s, which is eight of RideFor's default 0.25 s steps,
// so the ride times here land exactly on segment ends. The second segment gets 0.25 + 1.75 s and
// the third 1.75 + 0.25 s; the last step is taken apart so that the state just before the end, x =
// 28.75, can be checked too.
TEST_F(MapTest, ThreeSegmentsWinOnlyOnTheThird) {
    slowshot::Map& map = MakeTinyMap();
    ASSERT_TRUE(map.Init(5.0f));
    SetRunning();
    RideFor(map, 2.0f);  // end of segment 1
    EXPECT_EQ(map.currentPath(), 1);
    EXPECT_FALSE(Won());
    Ride(map, 0.25f);
    EXPECT_NEAR(map.currentPos().x, 11.25f, 1e-3f) << "the next segment starts from its own clock, at 0";
    RideFor(map, 1.75f);
    EXPECT_EQ(map.currentPath(), 2);
    EXPECT_FALSE(Won());
    RideFor(map, 1.75f);
    EXPECT_FALSE(Won());
    Ride(map, 0.25f);
    EXPECT_TRUE(Won());
    EXPECT_EQ(map.currentPath(), 2);
    EXPECT_NEAR(map.currentPos().x, 30.0f, 1e-3f);
}

// The finished map is poked in two ways: by riding on for another second, and by calling the
// completion callback directly. If either entered Win again, the last state would no longer be
// Running.
TEST_F(MapTest, ACompletionAfterWinChangesNothing) {
    slowshot::Map& map = MakeTinyMap({{{0, 0}, {10, 0}}});
    ASSERT_TRUE(map.Init(5.0f));
    SetRunning();
    RideFor(map, 2.0f);
    ASSERT_TRUE(Won());
    RideFor(map, 1.0f);
    map.OnTweenPathComplete();
    EXPECT_EQ(gm->State(), State::Win);
    EXPECT_EQ(gm->lastState(), State::Running) << "Win was entered once";
    EXPECT_EQ(map.currentPath(), 0);
}

TEST_F(MapTest, TheRouteEndNeverWinsABossMapWhileItsBossStands) {
    slowshot::Map& map = MakeTinyMap({{{0, 0}, {10, 0}}});
    map.SetBossMap(true);
    // A bare UpdateMonoBeha is enough to stand for the boss, since the map holds it through a
    // handle of that type. Nothing destroys it during the ride, so it still stands when the route
    // ends at 2 s, half a second before riding stops.
    auto& boss = engine::GameObject::Create("Boss").AddComponent<slowshot::UpdateMonoBeha>();
    map.SetBoss(engine::Handle<slowshot::UpdateMonoBeha>(&boss));
    ASSERT_TRUE(map.Init(5.0f));
    SetRunning();
    RideFor(map, 2.5f);
    EXPECT_FALSE(Won());
    EXPECT_EQ(gm->State(), State::Lose);
    EXPECT_EQ(gm->lossCause(), slowshot::LossCause::BossSurvived);
}

TEST_F(MapTest, LookAheadNeitherChangesSegmentNorWins) {
    slowshot::Map& map = MakeTinyMap({{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}});
    ASSERT_TRUE(map.Init(5.0f));
    SetRunning();
    RideFor(map, 1.5f);  // x = 7.5 on segment 1
    // An enemy leads its shot far past the end of the segment, then of the map.
    EXPECT_NEAR(map.NextPos(1.0f).x, 10.0f, 1e-3f);
    EXPECT_NEAR(map.NextPos(50.0f).x, 10.0f, 1e-3f);
    EXPECT_EQ(map.currentPath(), 0);
    RideFor(map, 0.5f);
    ASSERT_EQ(map.currentPath(), 1);
    EXPECT_NEAR(map.NextPos(10.0f).x, 20.0f, 1e-3f);
    (void)map.startPos();
    (void)map.GetStartPointOfPath(1);
    EXPECT_FALSE(Won()) << "a look-ahead past the last segment's end must not win the level";
    EXPECT_EQ(map.currentPath(), 1);
}

TEST_F(MapTest, PositionsOfTheMap) {
    // The middle segment slopes and the last lies at y = 5, so an end position taken from the
    // wrong segment shows in x or y.
    slowshot::Map& map = MakeTinyMap({{{0, 0}, {10, 0}}, {{10, 0}, {20, 5}}, {{20, 5}, {30, 5}}});
    ASSERT_TRUE(map.Init(5.0f));
    EXPECT_NEAR(map.startPos().x, 0.0f, 1e-4f);
    EXPECT_NEAR(map.endPos().x, 30.0f, 1e-4f) << "the end of the map is the end of its last segment";
    EXPECT_NEAR(map.endPos().y, 5.0f, 1e-4f);
    RideFor(map, 1.0f);
    // Progress is the share of the current segment, not of the whole route: 1 s at speed 5 covers
    // 5 of 10 units.
    EXPECT_NEAR(map.Progress(), 0.5f, 1e-3f);
    EXPECT_NEAR(map.GetStartPointOfPath(1).x, 10.0f, 1e-4f);
    EXPECT_NEAR(map.GetStartPointOfPath(7).x, map.startPos().x, 1e-4f)
        << "an index out of range reads the start";
    // One second finishes segment 1 and the other goes into segment 2, whose length is about 11.18
    // and needs about 2.24 s, so the ride is still inside it.
    RideFor(map, 2.0f);
    ASSERT_EQ(map.currentPath(), 1);
    EXPECT_NEAR(map.startPos().x, 0.0f, 1e-4f) << "the start stays the start while later segments are ridden";
}

TEST_F(MapTest, ResetMapRewindsEverySegment) {
    slowshot::Map& map = MakeTinyMap();
    ASSERT_TRUE(map.Init(5.0f));
    SetRunning();
    // Three seconds leave segment 1 complete and segment 2 half ridden, so the reset has to rewind
    // a finished follower as well as a running one.
    RideFor(map, 3.0f);
    ASSERT_EQ(map.currentPath(), 1);
    map.ResetMap();
    EXPECT_EQ(map.currentPath(), 0);
    for (const auto& f : map.pathFollows) EXPECT_FLOAT_EQ(f->MoveTime(), 0.0f);
    EXPECT_NEAR(map.currentPos().x, 0.0f, 1e-4f);
    EXPECT_NEAR(map.startPos().x, 0.0f, 1e-4f);
}

TEST_F(MapTest, TotalCheckPointCountsTheEndAsTheLast) {
    struct Case {
        const char* name;
        int checkPoints;
        int expected;
    };
    const Case cases[] = {{"none", 0, 1}, {"one", 1, 2}, {"four", 4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::Map& map = MakeTinyMap();
        EXPECT_EQ(map.totalCheckPoint(), 1) << "before Init";
        // The builder just parents checkpoint objects under the map and does not touch its list,
        // so the size checked after Init shows that they were picked up from the hierarchy.
        for (int i = 1; i <= c.checkPoints; ++i)
            map_test::AddCheckPoint(map, i, {5.0f * i, 0}, {5.0f * i, 0});
        ASSERT_TRUE(map.Init(5.0f));
        EXPECT_EQ(map.totalCheckPoint(), c.expected);
        EXPECT_EQ(map.checkPoints.size(), static_cast<size_t>(c.checkPoints));
    }
}

TEST_F(MapTest, InitRefusesWhatItCannotRide) {
    struct Case {
        const char* name;
        float speed;
        bool zeroLength;
        bool noPath;
        const char* field;
    };
    const Case cases[] = {
        {"speed 0", 0.0f, false, false, "speed"},
        {"negative speed", -3.0f, false, false, "speed"},
        {"speed not a number", std::numeric_limits<float>::quiet_NaN(), false, false, "speed"},
        {"a path of length 0", 5.0f, true, false, "points"},
        {"a follower without a path", 5.0f, false, true, "points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::Map& map =
            MakeTinyMap(c.zeroLength ? std::vector<map_test::Line>{{{0, 0}, {10, 0}}, {{3, 3}, {3, 3}}}
                                     : std::vector<map_test::Line>{{{0, 0}, {10, 0}}});
        if (c.noPath) map.pathFollows[0]->pathCurve.Reset();
        engine::ScopedLogCapture capture;
        EXPECT_FALSE(map.Init(c.speed));
        EXPECT_FALSE(map.isInit());
        EXPECT_TRUE(capture.Contains("Maps/Test/Map_1.json")) << "the error names the file";
        EXPECT_TRUE(capture.Contains(std::string(": ") + c.field + ":")) << "and the field";
        SetRunning();
        RideFor(map, 1.0f);
        EXPECT_FALSE(Won());
        for (const auto& f : map.pathFollows)
            EXPECT_FLOAT_EQ(f->MoveTime(), 0.0f) << "a refused map does not ride";
    }
}

TEST_F(MapTest, ACompletionOfASegmentNotRiddenIsIgnored) {
    slowshot::Map& map = MakeTinyMap();
    ASSERT_TRUE(map.Init(5.0f));
    SetRunning();
    // Something else steps the last follower to its end (say a tool): the map stays on segment 1.
    input->deltaTime = 5.0f;
    map.pathFollows[2]->OnUpdate();
    EXPECT_EQ(map.currentPath(), 0);
    EXPECT_FALSE(Won());
}

}  // namespace
