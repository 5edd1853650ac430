/*
 * Checks revolute joints under gravity: holding a distance, keeping within angle limits, and
 * coming apart or being remade as the connected body goes and returns. The tests build bodies with
 * MakeLimb, add the joint from a definition, then step the world and read both the joint and the
 * transforms.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/revolute_joint_2d.h"
#include "physics_test_support.h"

namespace physics_test {
namespace {

using engine::RevoluteJoint2D;
using engine::RevoluteJoint2DDef;

class JointTest : public PhysicsTest {
protected:
    JointTest() { world->SetGravity({0, -10}); }

    GameObject& MakeLimb(const std::string& name, Vec2 position, Vec2 size) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<BoxCollider2D>(size);
        return o;
    }
};

TEST_F(JointTest, APinnedPendulumKeepsItsDistanceToTheAnchor) {
    GameObject& bob = MakeLimb("bob", {2, 0}, {0.2f, 0.2f});
    RevoluteJoint2DDef def;
    // The anchor is relative to the bob, so 2 - 2 puts the pivot at x 0 and the bob swings on a
    // circle of radius 2.
    def.anchor = {-2, 0};  // the world origin: no connected body pins it to the world
    auto& hinge = bob.AddComponent<RevoluteJoint2D>(def);
    EXPECT_TRUE(hinge.isConnected());
    float lowest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        StepFixed();
        const Vec2 p = bob.transform().position().xy();
        EXPECT_NEAR(p.Length(), 2.0f, 0.02f);
        lowest = std::min(lowest, p.y);
    }
    EXPECT_LT(lowest, -1.9f) << "it swung down";
    EXPECT_NEAR(hinge.anchorWorld().Length(), 0.0f, 0.02f);
}

TEST_F(JointTest, LimitsHoldALimbWithinItsAngles) {
    GameObject& base = MakeLimb("base", {0, 0}, {1, 1});
    base.GetComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Static);
    GameObject& arm = MakeLimb("arm", {1.5f, 0}, {2, 0.2f});
    RevoluteJoint2DDef def;
    def.connectedBody = base.GetComponent<Rigidbody2D>();
    // The arm is 2 long and centred at 1.5, so this pivot is its left end, at x 0.5 on the base's
    // right face.
    def.anchor = {-1, 0};
    def.enableLimit = true;
    def.lowerAngle = -20;
    def.upperAngle = 10;
    auto& hinge = arm.AddComponent<RevoluteJoint2D>(def);
    StepFixed(100);
    EXPECT_NEAR(hinge.jointAngle(), -20.0f, 1.0f) << "gravity pulls it onto the lower limit";
    EXPECT_NEAR(arm.transform().rotation(), -20.0f, 1.0f);
    // The arm rests near -20, outside the new range, so the joint has to push it back up against
    // gravity.
    hinge.SetLimits(true, -5, 5);
    StepFixed(50);
    // A limit tightened past the limb is corrected up to Box2D's angular slop (2 degrees).
    EXPECT_NEAR(hinge.jointAngle(), -5.0f, 2.5f);
    EXPECT_GT(hinge.jointAngle(), -10.0f);
}

TEST_F(JointTest, ALostConnectedBodyUnmakesTheJointWithoutPinningIt) {
    GameObject& upper = MakeLimb("upper", {0, 0}, {1, 1});
    upper.GetComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Static);
    GameObject& lower = MakeLimb("lower", {0, -1.5f}, {0.5f, 1});
    RevoluteJoint2DDef def;
    def.connectedBody = upper.GetComponent<Rigidbody2D>();
    def.anchor = {0, 0.75f};
    auto& hinge = lower.AddComponent<RevoluteJoint2D>(def);
    StepFixed(10);
    ASSERT_TRUE(hinge.isConnected());
    EXPECT_NEAR(lower.transform().position().y, -1.5f, 0.05f);

    upper.GetComponent<Rigidbody2D>()->SetEnabled(false);
    StepFixed();
    EXPECT_FALSE(hinge.isConnected());
    upper.GetComponent<Rigidbody2D>()->SetEnabled(true);
    // Checked without a step in between: enabling the body remakes the joint at once.
    EXPECT_TRUE(hinge.isConnected()) << "made again when the body comes back";

    engine::Destroy(upper);
    // A joint with no connected body is pinned to the world, so losing the body must not turn into
    // that case. If it did, the limb would hang near -1.5 instead of falling past -3.5.
    StepFixed(40);
    EXPECT_FALSE(hinge.isConnected());
    EXPECT_LT(lower.transform().position().y, -3.5f) << "falls freely";
}

TEST_F(JointTest, AJointWithoutABodyOnItsObjectSaysSoOnce) {
    engine::ScopedLogCapture capture;
    GameObject& o = MakeBox("bare", {0, 0});
    auto& hinge = o.AddComponent<RevoluteJoint2D>();
    // Several steps are run so that a message repeated per step would push the line count above
    // one.
    StepFixed(3);
    EXPECT_FALSE(hinge.isConnected());
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("'bare' has no Rigidbody2D"));
}

}  // namespace
}  // namespace physics_test
