// The follower: clock, distance, completion only from its own step, end-of-path rules.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map_test_support.h"

namespace {

using slowshot::EndOfPathInstruction;
using slowshot::PathCurve;
using slowshot::PathFollow;

// Holds one scene, one input manager and one completion counter per test. Time passes only when a
// test writes deltaTime and calls OnUpdate through StepFollower, so every expected position is
// speed times the seconds fed in.
class PathFollowTest : public testing_support::EngineTest {
protected:
    // The input manager has to be in the scene before a follower is stepped, because StepFollower
    // passes its seconds through input->deltaTime and the follower is given this scene.
    PathFollowTest() {
        input = &engine::GameObject::Create("InputManager").AddComponent<slowshot::InputManager>();
        scene->input = input;
    }

    /// A follower on a straight path of length 10 from (0, 1) to (10, 1), counting its completions.
    PathFollow& MakeFollower(EndOfPathInstruction end = EndOfPathInstruction::Stop) {
        // Curve and follower sit on the same object, so moving that object also places the path. A
        // second call in one test overwrites curve and adds another follower counting into the
        // same completions.
        auto& o = engine::GameObject::Create("Mover");
        curve = &o.AddComponent<PathCurve>(engine::BezierPath::Line({0, 1, 0}, {10, 1, 0}));
        auto& f = o.AddComponent<PathFollow>();
        f.SetScene(scene);
        f.pathCurve = curve;
        f.endOfPathInstruction = end;
        f.eventComplete.Add([this] { ++completions; });
        f.Init(5.0f, 0.0f);
        return f;
    }
    // Sets the frame time first and then runs exactly one update, since the follower reads the
    // value during OnUpdate. The value stays set until the next call.
    void StepFollower(PathFollow& f, float seconds) {
        input->deltaTime = seconds;
        f.OnUpdate();
    }

    std::shared_ptr<slowshot::SceneContext> scene = std::make_shared<slowshot::SceneContext>();
    slowshot::InputManager* input = nullptr;
    PathCurve* curve = nullptr;
    int completions = 0;
};

TEST_F(PathFollowTest, EndOfPathRulesAtTheFollower) {
    struct Case {
        const char* name;
        EndOfPathInstruction end;
        float seconds;  // of clock at speed 5 on a path of length 10
        float expectedX;
        int expectedCompletions;
    };
    const Case cases[] = {
        {"stop inside the path", EndOfPathInstruction::Stop, 1.0f, 5.0f, 0},
        {"stop exactly at the end", EndOfPathInstruction::Stop, 2.0f, 10.0f, 1},
        {"stop past the end clamps", EndOfPathInstruction::Stop, 2.4f, 10.0f, 1},
        {"loop wraps 12 to 2", EndOfPathInstruction::Loop, 2.4f, 2.0f, 0},
        {"reverse comes back from 12 to 8", EndOfPathInstruction::Reverse, 2.4f, 8.0f, 0},
        {"reverse at the end is the end", EndOfPathInstruction::Reverse, 2.0f, 10.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and outlives the loop pass, so it must be zeroed or a
        // completion from an earlier case would leak into this one.
        completions = 0;
        PathFollow& f = MakeFollower(c.end);
        StepFollower(f, c.seconds);
        EXPECT_NEAR(f.position().x, c.expectedX, 1e-3f);
        EXPECT_NEAR(f.position().y, 1.0f, 1e-4f);
        // The travelled distance is kept raw and only the position obeys the end rule: after 2.4 s
        // it is 12 for Stop, Loop and Reverse alike, while x is 10, 2 and 8.
        EXPECT_NEAR(f.distanceTravelled, 5.0f * c.seconds, 1e-4f);
        EXPECT_EQ(completions, c.expectedCompletions);
    }
}

TEST_F(PathFollowTest, ReachesTheEndAfterTwoSecondsThenCompletesOncePerStep) {
    PathFollow& f = MakeFollower();
    // Seven steps give 1.75 s and a distance of 8.75, still short of 10; the eighth reaches
    // exactly 2 s. A quarter second is exact in binary, so the sum has no rounding error that
    // could miss the end.
    for (int i = 0; i < 7; ++i) StepFollower(f, 0.25f);  // 1.75 s
    EXPECT_EQ(completions, 0);
    StepFollower(f, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(f.position().x, 10.0f, 1e-4f);
    StepFollower(f, 0.25f);
    // Even a step of zero seconds raises the event while the clock stands at the end, so listeners
    // must cope with being called repeatedly.
    StepFollower(f, 0.0f);
    EXPECT_EQ(completions, 3) << "staying at the end completes in every step";
}

TEST_F(PathFollowTest, LookAheadAndGettersNeverComplete) {
    PathFollow& f = MakeFollower();
    StepFollower(f, 1.6f);  // distance 8
    ASSERT_EQ(completions, 0);
    // The argument is time, not distance: 1 s at speed 5 leads from 8 to 13, which Stop holds at
    // 10. A distance of 1 would have given 9.
    const engine::Vec3 ahead = f.NextPosition(1.0f);
    EXPECT_NEAR(ahead.x, 10.0f, 1e-4f) << "past the end of a Stop path the look-ahead is the end point";
    EXPECT_NEAR(f.NextPosition(100.0f).x, 10.0f, 1e-4f);
    // Moving the clock to 5 s (distance 25) does not move the follower. startPosition reads the
    // clock and so answers the end point, while Progress still comes from the distance of the last
    // step, 8 of 10.
    f.SetMoveTime(5.0f);  // a clock past the end, read by the getter
    EXPECT_NEAR(f.startPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(f.endPos().x, 10.0f, 1e-4f);
    EXPECT_NEAR(f.Progress(), 0.8f, 1e-3f);
    EXPECT_EQ(completions, 0) << "only the follower's own step may raise the completion";
    EXPECT_NEAR(f.position().x, 8.0f, 1e-4f) << "queries leave the follower where it is";
}

TEST_F(PathFollowTest, TimeScaleZeroDoesNotAdvance) {
    PathFollow& f = MakeFollower();
    StepFollower(f, 0.5f);
    // A frame time of zero stands for a paused game: the clock stays at 0.5 s and x at 0.5 * 5 =
    // 2.5.
    StepFollower(f, 0.0f);
    StepFollower(f, 0.0f);
    EXPECT_FLOAT_EQ(f.MoveTime(), 0.5f);
    EXPECT_NEAR(f.position().x, 2.5f, 1e-4f);
}

TEST_F(PathFollowTest, StartPositionFollowsTheClock) {
    PathFollow& f = MakeFollower();
    StepFollower(f, 1.0f);
    EXPECT_NEAR(f.startPosition().x, 5.0f, 1e-4f);
    // Clear resets clock and distance and also puts the follower back at the start of the path at
    // once, without waiting for a step.
    f.Clear();
    EXPECT_NEAR(f.startPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(f.position().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(f.distanceTravelled, 0.0f);
}

TEST_F(PathFollowTest, WithoutAPathNothingHappens) {
    // Neither a scene nor a path is set here. The update must leave clock and position alone, and
    // the look-ahead falls back to the follower's own position.
    auto& f = engine::GameObject::Create("Lost").AddComponent<PathFollow>();
    f.eventComplete.Add([this] { ++completions; });
    f.Init(5.0f, 0.0f);
    f.SetPosition({3, 4, 0});
    StepFollower(f, 1.0f);
    EXPECT_FLOAT_EQ(f.MoveTime(), 0.0f);
    EXPECT_EQ(f.position(), (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(f.NextPosition(1.0f), (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(completions, 0);
}

TEST_F(PathFollowTest, PlacingSetsTheClockAndNeverDividesByZeroSpeed) {
    PathFollow& f = MakeFollower();
    // PlaceAt takes the nearest point of the path, so (6, 3) lands on (6, 1). The clock is then
    // derived from the distance, 6 / 5 = 1.2 s, and a further 0.2 s gives 1.4 * 5 = 7.
    const engine::Vec3 placed = f.PlaceAt({6, 3, 0});
    EXPECT_NEAR(placed.x, 6.0f, 1e-4f);
    EXPECT_NEAR(placed.y, 1.0f, 1e-4f);
    EXPECT_NEAR(f.MoveTime(), 6.0f / 5.0f, 1e-4f);
    StepFollower(f, 0.2f);
    EXPECT_NEAR(f.position().x, 7.0f, 1e-3f) << "the next step continues from the placed point";

    PathFollow& still = MakeFollower();
    // With speed 0 the clock cannot be derived as distance / speed; 6 / 0 would be infinite and
    // spoil later positions. It stays at 0 instead.
    still.Init(0.0f, 0.0f);
    still.PlaceAt({6, 1, 0});
    EXPECT_FLOAT_EQ(still.MoveTime(), 0.0f);
    EXPECT_TRUE(std::isfinite(still.position().x));
}

TEST_F(PathFollowTest, RepeatedInitListensToTheShapeOnce) {
    PathFollow& f = MakeFollower();
    f.Init(5.0f, 0.0f);
    f.Init(5.0f, 0.0f);
    // MakeFollower has already called Init, so this is the third call. A listener per call would
    // make one change of shape be handled three times.
    EXPECT_EQ(curve->pathUpdated.size(), 1u);
    StepFollower(f, 1.0f);
    ASSERT_FLOAT_EQ(f.distanceTravelled, 5.0f);
    f.transform().SetPosition(engine::Vec3{4, 0, 0});
    // Replacing the shape makes the follower measure its distance again from where it stands,
    // which is why the 5 from the step above does not survive.
    curve->SetPath(engine::BezierPath::Line({0, 1, 0}, {20, 1, 0}));
    // The path moved with its object: the follower's own point (4, 0) is 0 along the moved path.
    EXPECT_NEAR(f.distanceTravelled, 0.0f, 1e-3f);
}

TEST_F(PathFollowTest, FollowsAPathPlacedWithItsObject) {
    PathFollow& f = MakeFollower();
    f.transform().SetPosition(engine::Vec3{100, 50, 0});
    StepFollower(f, 1.0f);
    EXPECT_NEAR(f.position().x, 105.0f, 1e-3f);
    EXPECT_NEAR(f.position().y, 51.0f, 1e-3f);
    // Read after the step has moved the follower to 105. The end stays at 100 + 10, so the
    // follower's own movement does not drag the path along; otherwise this would be 115.
    EXPECT_NEAR(f.endPos().x, 110.0f, 1e-3f);
}

}  // namespace
