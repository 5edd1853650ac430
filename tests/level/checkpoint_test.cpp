// Checkpoints: passing one through the physics, and the revive point on the checkpoint's own segment.

#include <gtest/gtest.h>

#include <algorithm>

#include "map_test_support.h"

namespace {

using map_test::AddCheckPoint;
using map_test::FakeRegistry;
using map_test::MakeTinyMap;
using map_test::MapTest;

// Adds a fake map registry to the tiny-map fixture, so that a test can read which checkpoint ids
// the map reported as passed.
class CheckPointTest : public MapTest {
protected:
    // The default path is a straight line of three segments of 10 units each. At the speed of 5
    // that the tests give to Init, each takes 2 s, so a ride time converts directly into a segment
    // index and a clock. Calling this again builds a new map and points registry at the new fake.
    slowshot::Map& MapWithRegistry(std::vector<map_test::Line> lines = {
                                       {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{20, 0}, {30, 0}}}) {
        slowshot::Map& map = MakeTinyMap(std::move(lines));
        registry = &engine::GameObject::Create("MapManager").AddComponent<FakeRegistry>();
        map.registry = engine::Handle<slowshot::IMapRegistrySeam>(registry, *registry);
        return map;
    }
    FakeRegistry* registry = nullptr;
};

TEST_F(CheckPointTest, PassingRecordsOnceRaisesTheFlagAndTurnsTheColliderOff) {
    slowshot::Map& map = MapWithRegistry();
    slowshot::CheckPoint& cp = AddCheckPoint(map, 1, {12, 0}, {12, 0});
    ASSERT_TRUE(map.Init(5.0f));
    // Starts the probe 4 units before the checkpoint, so that the checks below see the flag in its
    // state before passing.
    MakeProbe({8, 0});
    Step(3);
    EXPECT_EQ(cp.flagAnimation, "check1");
    EXPECT_TRUE(registry->passed.empty());

    MoveProbe({12, 0});
    EXPECT_EQ(registry->passed, std::vector<int>{1});
    EXPECT_EQ(std::count(fakes.sounds.begin(), fakes.sounds.end(), "Check_Point"), 1);
    EXPECT_EQ(cp.flagAnimation, "check3");
    ASSERT_TRUE(cp.collider2D);
    // Turning the collider off is what makes passing a one-time event: the probe's return further
    // down meets no active collider.
    EXPECT_FALSE(cp.collider2D->enabled());

    // Leaving and coming back (a revive flies the player back over it) passes nothing again.
    MoveProbe({8, 0});
    MoveProbe({12, 0});
    EXPECT_EQ(registry->passed, std::vector<int>{1});
}

TEST_F(CheckPointTest, ReviveProjectsOnTheCheckPointsOwnSegment) {
    // Segment 2 doubles back over segment 1 a little higher up: the revive point (5, 0.4) lies
    // nearer segment 2, but the checkpoint belongs to segment 1.
    slowshot::Map& map = MapWithRegistry({{{0, 0}, {10, 0}}, {{10, 0.6f}, {0, 0.6f}}, {{0, 0.6f}, {0, 10}}});
    AddCheckPoint(map, 1, {5, 0}, {5, 0.4f}, 0);
    ASSERT_TRUE(map.Init(5.0f));
    SetRunning();
    // Two segments of 10 units take 2 s each, so 4.5 s ends half a second into the third, index 2.
    RideFor(map, 4.5f);  // died on the third segment
    ASSERT_EQ(map.currentPath(), 2);
    fakes.savedCheckpoint = 1;

    // Passing true both returns the revive point and moves the map's ride there; passing false
    // just looks the point up.
    const engine::Vec3 p = map.GetCheckPointPos(true);
    EXPECT_NEAR(p.x, 5.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f) << "projected on segment 1, not on the nearer segment 2";
    EXPECT_EQ(map.currentPath(), 0) << "the checkpoint's segment becomes current";
    // x = 5 is 5 units along the first segment, which at speed 5 is a clock of 1 s.
    EXPECT_NEAR(map.pathFollows[0]->MoveTime(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(map.pathFollows[1]->MoveTime(), 0.0f) << "the segments after it start again from 0";
    EXPECT_FLOAT_EQ(map.pathFollows[2]->MoveTime(), 0.0f);
    EXPECT_NEAR(map.currentPos().x, 5.0f, 1e-3f);

    // One more second completes the 2 s of the first segment, and the next 0.2 s covers 1 unit of
    // the second, which runs leftward from x = 10, giving x = 9. A clock left over from the
    // earlier ride would put the position elsewhere.
    RideFor(map, 1.0f);
    EXPECT_EQ(map.currentPath(), 1) << "the ride continues from the checkpoint";
    Ride(map, 0.2f);
    EXPECT_NEAR(map.currentPos().x, 9.0f, 1e-3f) << "on segment 2 from its own start";
}

TEST_F(CheckPointTest, ReviveFindsTheNearestSegmentWhenNoneIsGiven) {
    slowshot::Map& map = MapWithRegistry();
    AddCheckPoint(map, 1, {14, 0}, {14, 0.5f});
    // The second checkpoint lies on the segment where the ride ends. It is there to show that the
    // saved id picks the checkpoint, not the closeness to the current position.
    AddCheckPoint(map, 2, {26, 0}, {26, 0.5f});
    ASSERT_TRUE(map.Init(5.0f));
    SetRunning();
    // 5.75 s at speed 5 is 28.75 units, on the third segment.
    RideFor(map, 5.75f);
    ASSERT_EQ(map.currentPath(), 2);
    fakes.savedCheckpoint = 1;
    const engine::Vec3 p = map.GetCheckPointPos(true);
    EXPECT_NEAR(p.x, 14.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    EXPECT_EQ(map.currentPath(), 1);
    // x = 14 is 4 units into the second segment, and 4 / 5 = 0.8 s.
    EXPECT_NEAR(map.pathFollows[1]->MoveTime(), 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(map.pathFollows[2]->MoveTime(), 0.0f);
}

TEST_F(CheckPointTest, LookingUpTheRevivePointMovesNothing) {
    slowshot::Map& map = MapWithRegistry();
    AddCheckPoint(map, 1, {14, 0}, {14, 0});
    ASSERT_TRUE(map.Init(5.0f));
    SetRunning();
    RideFor(map, 5.0f);
    fakes.savedCheckpoint = 1;
    // Taken before the look-up, so that the comparison below shows the clock of the current
    // segment has not been touched.
    const float clock = map.pathFollows[2]->MoveTime();
    EXPECT_NEAR(map.GetCheckPointPos(false).x, 14.0f, 1e-3f);
    EXPECT_EQ(map.currentPath(), 2);
    EXPECT_FLOAT_EQ(map.pathFollows[2]->MoveTime(), clock);
}

TEST_F(CheckPointTest, WithoutAMatchingCheckPointTheReviveIsFromTheStart) {
    struct Case {
        const char* name;
        int saved;
    };
    // Level 2 revives with no checkpoint passed; a saved id the map does not carry reads the same.
    const Case cases[] = {{"nothing saved", 0}, {"an id the map lacks", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::Map& map = MapWithRegistry();
        AddCheckPoint(map, 1, {14, 0}, {14, 0});
        ASSERT_TRUE(map.Init(5.0f));
        SetRunning();
        // 3 s is 15 units, one second into the second segment, so both the index and the clock
        // have something to lose when the map starts again.
        RideFor(map, 3.0f);
        fakes.savedCheckpoint = c.saved;

        const float clock = map.pathFollows[1]->MoveTime();
        EXPECT_NEAR(map.GetCheckPointPos(false).x, 0.0f, 1e-3f);
        EXPECT_EQ(map.currentPath(), 1) << "the look-up alone moves nothing";
        EXPECT_FLOAT_EQ(map.pathFollows[1]->MoveTime(), clock);

        // The same fallback to x = 0, but now the ride is moved too: the index and the clock of
        // every segment go back to zero.
        EXPECT_NEAR(map.GetCheckPointPos(true).x, 0.0f, 1e-3f);
        EXPECT_EQ(map.currentPath(), 0) << "the map starts again, where the player is flown to";
        for (const auto& f : map.pathFollows) EXPECT_FLOAT_EQ(f->MoveTime(), 0.0f);
        EXPECT_NEAR(map.currentPos().x, 0.0f, 1e-3f);
    }
}

TEST_F(CheckPointTest, ShowCheckPointRaisesTheSavedFlagOnly) {
    slowshot::Map& map = MapWithRegistry();
    slowshot::CheckPoint& one = AddCheckPoint(map, 1, {14, 0}, {14, 0});
    slowshot::CheckPoint& two = AddCheckPoint(map, 2, {24, 0}, {24, 0});
    ASSERT_TRUE(map.Init(5.0f));
    Step();
    // No probe is created in this test, so a raised flag can come from the saved id and not from a
    // collision. The first checkpoint stays at "check1" although the ride would pass it before the
    // saved one.
    fakes.savedCheckpoint = 2;
    map.ShowCheckPoint();
    EXPECT_EQ(one.flagAnimation, "check1");
    EXPECT_EQ(two.flagAnimation, "check3");
}

}  // namespace
