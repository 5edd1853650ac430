/*
 * Runs bodies through fixed steps under a gravity of 10 and checks what passes between a
 * Rigidbody2D, its object's transform and the colliders on that object and its children. Moved
 * transforms are taken into the world with a step, and simulated bodies write their result back to
 * the transform. Tests that need a known motion switch gravity off and set a velocity, so that
 * distance is speed times steps times 0.02. OverlapPoint serves as the check of where the shapes
 * really are, apart from what the transforms say.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "physics_test_support.h"

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // The base constructor has already added the world, so it can be used here. A gravity of 10
    // adds 0.2 to the falling speed in each step.
    RigidbodyTest() { world->SetGravity({0, -10}); }

    GameObject& MakeBall(const std::string& name, Vec2 position) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        // A Rigidbody2D made without arguments is dynamic, so the ball falls unless a test turns
        // its gravity off.
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<engine::CircleCollider2D>(0.5f);
        return o;
    }
};

TEST_F(RigidbodyTest, AFallingBodyWritesItsTransformAfterEachStep) {
    GameObject& ball = MakeBall("ball", {3, 10});
    // Physics works in x and y only. The z of 7 is set to see that the write-back leaves depth
    // alone.
    ball.transform().SetPosition(Vec3{3, 10, 7});
    StepFixed(50);
    // Box2D integrates velocity, then position: after n steps y drops by g*dt^2*n(n+1)/2.
    const float drop = 10.0f * kStep * kStep * 50 * 51 / 2;
    // The drop is 10 * 0.0004 * 1275 = 5.1, so the ball ends at 4.9. The 50 steps make one second,
    // which gives the speed of 10 checked below.
    EXPECT_NEAR(ball.transform().position().y, 10.0f - drop, 1e-3f);
    EXPECT_FLOAT_EQ(ball.transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(ball.transform().position().z, 7.0f) << "depth is carried along";
    EXPECT_EQ(ball.transform().position().xy(), ball.GetComponent<Rigidbody2D>()->position());
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().y, -10.0f, 1e-3f);
}

TEST_F(RigidbodyTest, TimeScaleZeroMeansNoStep) {
    GameObject& ball = MakeBall("ball", {0, 10});
    engine::Time::SetTimeScale(0.0f);
    StepFixed(20);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 10.0f);
    engine::Time::SetTimeScale(0.5f);
    StepFixed(2);  // two frames of half time: one step
    // One step from rest adds 0.2 of speed and moves the ball by 0.004. Two whole steps would give
    // 0.012, so the tolerance tells them apart.
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 10.0f * kStep * kStep, 1e-5f);
}

TEST_F(RigidbodyTest, GravityScaleZeroKeepsVelocity) {
    GameObject& ball = MakeBall("ball", {0, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    rb.SetVelocity({2, 0});
    StepFixed(50);
    EXPECT_NEAR(ball.transform().position().x, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 0.0f);
}

TEST_F(RigidbodyTest, KinematicAndStaticBodiesFollowTheirMovedTransform) {
    for (BodyType2D type : {BodyType2D::Kinematic, BodyType2D::Static}) {
        SCOPED_TRACE(static_cast<int>(type));
        GameObject& o = MakeBox("mover", {0, 0});
        o.AddComponent<Rigidbody2D>(type);
        // Lets the body settle at the origin first, so that the move below is a change made to a
        // body already in the world.
        StepFixed();
        o.transform().SetPosition(Vec2{5, 0});
        o.transform().SetRotation(30);
        StepFixed();
        const auto& rb = *o.GetComponent<Rigidbody2D>();
        EXPECT_EQ(rb.position(), (Vec2{5, 0}));
        EXPECT_NEAR(rb.rotation(), 30.0f, 1e-4f);
        EXPECT_FALSE(world->OverlapPoint({5, 0}).empty());
        EXPECT_NEAR(o.transform().rotation(), 30.0f, 1e-4f) << "no write-back drift";
        // Removes the box at (5, 0) before the next body type is tried, as it would otherwise
        // answer that round's overlap check.
        engine::Destroy(o);
        StepFixed();
    }
}

TEST_F(RigidbodyTest, ChildCollidersRideOnTheParentsBody) {
    GameObject& body = MakeBall("body", {0, 10});
    GameObject& arm = GameObject::Create("arm", &body.transform());
    arm.transform().SetLocalPosition({2, 0, 0});
    arm.AddComponent<BoxCollider2D>(Vec2{1, 1});
    GameObject& ground = GameObject::Create("ground");
    ground.AddComponent<engine::EdgeCollider2D>(std::vector<Vec2>{{-10, 0}, {10, 0}});
    // This is three seconds, and a free fall of 10 units takes about 1.4, so the body has time to
    // land.
    StepFixed(150);
    // The body came down on ground, the arm with it; the arm's box is where the arm is.
    EXPECT_LT(body.transform().position().y, 1.0f);
    // The arm's weight is off to one side and the body may tip over, so the place is read from the
    // arm's transform and not worked out from the body's.
    const Vec2 armAt = arm.transform().position().xy();
    const auto hits = world->OverlapPoint(armAt);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], arm.GetComponent<BoxCollider2D>());
    EXPECT_EQ(hits[0]->attachedRigidbody(), body.GetComponent<Rigidbody2D>());
}

TEST_F(RigidbodyTest, MovingAChildColliderOnItsBodyRebuildsItsShape) {
    GameObject& body = MakeBall("body", {0, 0});
    body.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    GameObject& arm = GameObject::Create("arm", &body.transform());
    arm.transform().SetLocalPosition({3, 0, 0});
    auto* box = &arm.AddComponent<BoxCollider2D>(Vec2{1, 1});
    EXPECT_EQ(world->OverlapPoint({3, 0}), std::vector<Collider2D*>{box});
    // Only the child's local place changes; the body stays at the origin. The shape therefore has
    // to be rebuilt at a new offset on the same body, and the old one has to go.
    arm.transform().SetLocalPosition({0, 5, 0});
    StepFixed();
    EXPECT_EQ(world->OverlapPoint({0, 5}), std::vector<Collider2D*>{box});
    EXPECT_TRUE(world->OverlapPoint({3, 0}).empty());
}

TEST_F(RigidbodyTest, AColliderTakenOffItsBodysObjectBecomesStaticWhereItIs) {
    GameObject& body = MakeBall("body", {0, 0});
    body.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    GameObject& arm = GameObject::Create("arm", &body.transform());
    arm.transform().SetLocalPosition({3, 0, 0});
    auto& box = arm.AddComponent<BoxCollider2D>();
    StepFixed();
    ASSERT_EQ(box.attachedRigidbody(), body.GetComponent<Rigidbody2D>());
    // Unparenting keeps the arm at its world position, (3, 0). What changes is that no Rigidbody2D
    // is left above it.
    arm.transform().SetParent(nullptr);
    body.GetComponent<Rigidbody2D>()->SetVelocity({0, 5});
    // The body rises by 5 * 10 * 0.02 = 1 unit. A box still attached to it would rise too, so the
    // checks below show that the link was really cut.
    StepFixed(10);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(world->OverlapPoint({3, 0}), std::vector<Collider2D*>{&box});
}

TEST_F(RigidbodyTest, AddingABodyTakesOverStaticCollidersAndRemovingItLeavesThemStatic) {
    GameObject& box = MakeBox("box", {0, 5});
    GameObject& child = MakeBox("child", {0, 7});
    // The child keeps its world position, 2 above the box. It has no Rigidbody2D of its own, so it
    // comes under the one added to its parent.
    child.transform().SetParent(&box.transform());
    auto& rb = box.AddComponent<Rigidbody2D>();
    // Both colliders change over as soon as the body is added, before any step.
    EXPECT_EQ(box.GetComponent<BoxCollider2D>()->attachedRigidbody(), &rb);
    EXPECT_EQ(child.GetComponent<BoxCollider2D>()->attachedRigidbody(), &rb);
    StepFixed(10);
    const float fallen = box.transform().position().y;
    EXPECT_LT(fallen, 5.0f);

    engine::Destroy(rb);
    StepFixed();  // gone at the end of this frame
    // Read after the frame that removes the body, because that frame still lets it fall a little:
    // left is below fallen. From here on the height must not change.
    const float left = box.transform().position().y;
    StepFixed(10);
    EXPECT_LT(left, fallen);
    EXPECT_FLOAT_EQ(box.transform().position().y, left) << "no body: nothing moves it";
    EXPECT_EQ(box.GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    EXPECT_FALSE(world->OverlapPoint({0, left}).empty()) << "its collider stays, static";
    EXPECT_FALSE(world->OverlapPoint({0, left + 2}).empty()) << "and so does its child's";
}

TEST_F(RigidbodyTest, ADisabledBodyTakesItsCollidersOutUntilEnabled) {
    GameObject& ball = MakeBall("ball", {0, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    rb.SetVelocity({1, 0});
    // Disabling acts at once: the body is no longer simulated and its circle is not found, without
    // a step in between.
    rb.SetEnabled(false);
    EXPECT_FALSE(rb.isSimulated());
    EXPECT_TRUE(world->OverlapPoint({0, 0}).empty());
    StepFixed(5);
    rb.SetEnabled(true);
    EXPECT_FALSE(world->OverlapPoint({0, 0}).empty());
    EXPECT_FLOAT_EQ(rb.velocity().x, 1.0f) << "kept while disabled";
}

TEST_F(RigidbodyTest, SwitchingFromKinematicToDynamicLetsItFall) {
    GameObject& weight = MakeBall("weight", {0, 5});
    auto& rb = *weight.GetComponent<Rigidbody2D>();
    rb.SetBodyType(BodyType2D::Kinematic);
    StepFixed(10);
    EXPECT_FLOAT_EQ(weight.transform().position().y, 5.0f);
    // The change alone must start the fall, with no push or new velocity after ten steps of
    // standing still.
    rb.SetBodyType(BodyType2D::Dynamic);
    StepFixed(10);
    EXPECT_LT(weight.transform().position().y, 5.0f);
}

TEST_F(RigidbodyTest, ImpulsesAndForcesFollowTheMass) {
    GameObject& ball = MakeBall("ball", {0, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    EXPECT_NEAR(rb.mass(), engine::kPi * 0.25f, 1e-4f) << "density 1 over a circle of radius 0.5";
    rb.SetMass(2.0f);
    EXPECT_FLOAT_EQ(rb.mass(), 2.0f);
    // An impulse changes the velocity at once, without a step: 4 / 2 = 2. The plain force after it
    // acts over the next step instead: 100 / 2 * 0.02 = 1.
    rb.AddForce({4, 0}, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-5f);
    rb.AddForce({0, 100});  // over one step: dv = F/m * dt
    StepFixed();
    EXPECT_NEAR(rb.velocity().y, 100.0f / 2.0f * kStep, 1e-4f);
    ball.GetComponent<engine::CircleCollider2D>()->SetRadius(1.0f);
    EXPECT_FLOAT_EQ(rb.mass(), 2.0f) << "the override survives a shape rebuild";
    // Zero does not mean weightless: it drops the override and returns to the mass from density
    // and area, now pi because the radius has become 1.
    rb.SetMass(0.0f);
    EXPECT_NEAR(rb.mass(), engine::kPi, 1e-4f);
}

TEST_F(RigidbodyTest, MovePositionSweepsThereInOneStepAndGivesTheVelocityBack) {
    GameObject& lift = MakeBox("lift", {0, 0});
    auto& rb = lift.AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    // The move is only a request until the next step, which carries the body all the way. The
    // velocity read afterwards is the body's own, here zero, and not the speed of the move.
    rb.MovePosition({1, 0.5f});
    rb.MoveRotation(45);
    StepFixed();
    EXPECT_NEAR(lift.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(lift.transform().position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(lift.transform().rotation(), 45.0f, 1e-3f);
    EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
    StepFixed();
    EXPECT_NEAR(lift.transform().position().x, 1.0f, 1e-5f) << "no drift after the move";
}

TEST_F(RigidbodyTest, SetTransformTeleportsBodyAndObjectNow) {
    GameObject& ball = MakeBall("ball", {0, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    // No step is run in this test: the object's transform and the shape must both be in the new
    // place when the call returns.
    rb.SetTransform({4, 4}, 90);
    EXPECT_EQ(ball.transform().position().xy(), (Vec2{4, 4}));
    EXPECT_FALSE(world->OverlapPoint({4, 4}).empty()) << "queries see a teleport at once";
}

// The hit-zone set-up: a gravity-free trigger body under a character that something else moves.
TEST_F(RigidbodyTest, AGravityFreeChildBodyFollowsItsMovingParent) {
    GameObject& parent = MakeBall("parent", {0, 10});
    GameObject& child = MakeCarrier("child", {0, 0});
    child.transform().SetParent(&parent.transform(), false);
    // Set after parenting, so it counts from the parent: the child hangs 3 to the right and passes
    // through the zone, which covers x 1 to 5. The parent's ball at x 0 stays outside, so only the
    // child appears in the log.
    child.transform().SetLocalPosition({3, 0, 0});
    GameObject& zone = MakeBox("zone", {3, 5}, {4, 1}, true);
    Listen(zone);
    // The parent drops by 0.004 * 1830 = 7.32, to 2.68. That takes the child right through the
    // zone, which covers y 4.5 to 5.5, and so both an enter and an exit are due.
    StepFixed(60);
    const Vec2 p = parent.transform().position().xy();
    EXPECT_LT(p.y, 3.0f);
    EXPECT_EQ(child.transform().position().xy(), (p + Vec2{3, 0}));
    // The child's body is placed at the start of each step, so it trails by the parent's last step.
    EXPECT_NEAR(child.GetComponent<Rigidbody2D>()->position().y, p.y, 10.0f * 60 * kStep * kStep + 1e-3f);
    EXPECT_EQ(log, (std::vector<std::string>{"zone:TriggerEnter:child", "zone:TriggerExit:child"}));
}

TEST_F(RigidbodyTest, CopiesCarrySettingsNotState) {
    GameObject& original = MakeBall("original", {0, 0});
    auto& rb = *original.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    rb.SetVelocity({0, 3});
    original.GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    GameObject& copy = GameObject::Instantiate(original);
    // The copy is moved away from the original, and from then on the two bodies run separately.
    copy.transform().SetPosition(Vec2{10, 0});
    StepFixed(50);
    // A rise of 3 in one second needs both the gravity scale of 0 and the velocity of 3 to have
    // come over to the copy.
    EXPECT_NEAR(copy.transform().position().y, 3.0f, 1e-4f);
    ASSERT_NE(copy.GetComponent<engine::CircleCollider2D>(), nullptr);
    EXPECT_TRUE(copy.GetComponent<engine::CircleCollider2D>()->isTrigger());
    // Each collider has its own id, even when one was made from the other.
    EXPECT_NE(copy.GetComponent<engine::CircleCollider2D>()->id(),
              original.GetComponent<engine::CircleCollider2D>()->id());
}

TEST(PhysicsWorldGet, TheFirstColliderAddsAWorldToTheEngine) {
    // A bare engine instead of the fixture, which would have added a world already.
    engine::Engine e;
    EXPECT_EQ(e.GetSystem<PhysicsWorld>(), nullptr);
    GameObject::Create("box").AddComponent<BoxCollider2D>();
    ASSERT_NE(e.GetSystem<PhysicsWorld>(), nullptr);
    EXPECT_EQ(&PhysicsWorld::Get(), e.GetSystem<PhysicsWorld>());
    EXPECT_EQ(PhysicsWorld::Get().OverlapPoint({0, 0}).size(), 1u);
}

// Bodies of one collision group (the parts of a ragdoll) pass through each other and meet
// everything else; a group set on a live body takes effect at once.
TEST_F(RigidbodyTest, BodiesOfOneCollisionGroupPassThroughEachOther) {
    struct Case {
        const char* name;
        int16_t mover;
        int16_t standing;
        bool setLater;
        bool passes;
    };
    // Zero means no group, so two bodies that both have 0 still collide although the numbers are
    // equal.
    const Case cases[] = {
        {"same group", 3, 3, false, true},    {"same group set on live bodies", 3, 3, true, true},
        {"other groups", 3, 4, false, false}, {"one without a group", 3, 0, false, false},
        {"no groups", 0, 0, false, false},
    };
    // The fixture's gravity would pull the pairs down out of their lanes.
    world->SetGravity({0, 0});
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier pairs are not destroyed, so each case gets a lane of its own, 10 units above the
        // last.
        y += 10;
        auto make = [&](const char* name, Vec2 at, int16_t group) -> Rigidbody2D& {
            GameObject& o = GameObject::Create(name);
            o.transform().SetPosition(at);
            engine::Rigidbody2DDef def;
            // Bodies that get their group later start with none. After the single step below the
            // mover has gone 0.1 of the 1 unit gap, so the group is set before the two meet.
            def.collisionGroup = c.setLater ? 0 : group;
            auto& body = o.AddComponent<Rigidbody2D>(def);
            o.AddComponent<BoxCollider2D>(Vec2{1, 1});
            return body;
        };
        Rigidbody2D& mover = make("mover", {0, y}, c.mover);
        Rigidbody2D& standing = make("standing", {2, y}, c.standing);
        mover.SetVelocity({5, 0});
        StepFixed();
        if (c.setLater) {
            mover.SetCollisionGroup(c.mover);
            standing.SetCollisionGroup(c.standing);
        }
        StepFixed(40);
        // A free mover travels 41 * 0.02 * 5 = 4.1. One that meets the other box at x 1 gives up
        // speed to it and stays short of 3.
        EXPECT_EQ(mover.position().x > 3.0f, c.passes) << mover.position().x;
    }
}

// Box2D's sweep is left out of steps where nothing moves far, never out of one where something
// fast would pass through a thin wall.
TEST_F(RigidbodyTest, AFastSmallBodyStillStopsOnAThinWallAndThenSleeps) {
    GameObject& ground = GameObject::Create("ground");
    ground.AddComponent<engine::EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {5, 0}});
    GameObject& pebble = GameObject::Create("pebble");
    pebble.transform().SetPosition(Vec2{0, 3});
    auto& body = pebble.AddComponent<Rigidbody2D>();
    // The pebble is 0.05 across and an edge has no thickness, so a fast step could take it from
    // above the line to below it without an overlap at either end.
    pebble.AddComponent<BoxCollider2D>(Vec2{0.05f, 0.05f});
    body.SetVelocity({0, -150});  // 3 units a step
    StepFixed(10);
    EXPECT_GT(pebble.transform().position().y, 0.0f) << "went through the ground";
    // Three more seconds let the pebble come to rest. Leaving the sweep out of quiet steps must
    // neither keep it awake nor let it sink through.
    StepFixed(150);
    EXPECT_FALSE(body.IsAwake());
    // The pebble is the only body that can move, and the static ground is not counted as awake.
    EXPECT_EQ(world->stats().awakeBodies, 0);
    EXPECT_GT(pebble.transform().position().y, 0.0f);
}

}  // namespace
}  // namespace physics_test
