/*
 * Checks the pose an AnimationState writes to a skeleton: how fades and stacked tracks are
 * weighed, and what happens to properties that no animation keys. The tests step the two-bone rig
 * to a chosen time and read the arm, the slots or the world transform. Update moves the time and
 * Apply writes the pose, so some tests call Apply alone to tell the two apart.
 */
#include <gtest/gtest.h>

#include "anim_fixtures.h"
#include "engine/anim/curve.h"

namespace engine {
namespace {

using anim_test::Rig;

TEST(AnimationStatePose, CrossfadeWeighsByTheMixAlpha) {
    struct Case {
        const char* name;
        float into;  // seconds into a 0.2 s fade from rest to reach
        float rotation;
        float y;
    };
    // The weight is the time into the fade over 0.2, held at 1 once past it: 0.05 s gives 0.25, so
    // a rotation of 0.25 * 90 = 22.5 and a height of 0.25.
    const Case cases[] = {
        {"start", 0.0f, 0.0f, 0.0f}, {"a quarter", 0.05f, 22.5f, 0.25f}, {"half", 0.1f, 45.0f, 0.5f},
        {"done", 0.2f, 90.0f, 1.0f}, {"past", 0.3f, 90.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.state.SetAnimation(0, "rest", true);
        // rest has to be posed once; replaced before that, it would end at once and leave nothing
        // to fade from.
        rig.Step(0.1f);
        rig.state.SetAnimation(0, "reach", true)->SetMixDuration(0.2f);
        rig.Step(c.into);
        EXPECT_NEAR(rig.arm().localRotation(), c.rotation, 1e-4f);
        // rest does not key the arm's position: that part fades in from the setup pose.
        EXPECT_NEAR(rig.arm().localPosition().y, c.y, 1e-5f);
    }
}

TEST(AnimationStatePose, HigherTracksPoseOverLowerOnesAndFadeBackToThem) {
    Rig rig;
    rig.state.SetAnimation(0, "rest", true);
    rig.state.SetAnimation(1, "reach", true);
    rig.Step(0.1f);
    EXPECT_FLOAT_EQ(rig.arm().localRotation(), 90.0f);
    rig.state.SetEmptyAnimation(1, 0.2f);
    rig.Step(0.1f);
    // Halfway through the 0.2 s fade to empty, the upper track's 90 counts for half over the 0
    // that rest holds below. The height falls back towards the setup pose, as rest does not key
    // it.
    EXPECT_NEAR(rig.arm().localRotation(), 45.0f, 1e-4f);
    EXPECT_NEAR(rig.arm().localPosition().y, 0.5f, 1e-5f);
    rig.Step(0.1f);
    EXPECT_NEAR(rig.arm().localRotation(), 0.0f, 1e-4f);
    EXPECT_NEAR(rig.arm().localPosition().y, 0.0f, 1e-5f);
}

TEST(AnimationStatePose, PropertiesNoAnimationKeysKeepWhatCodeSet) {
    Rig rig;
    rig.state.SetAnimation(0, "aim", false);
    Bone& root = *rig.skeleton.FindBone("root");
    root.SetLocalPosition({3, 4});
    rig.arm().SetLocalRotation(-30.0f);
    rig.Step(0.5f);
    EXPECT_EQ(root.localPosition(), (Vec2{3, 4}));
    EXPECT_NEAR(rig.arm().localRotation(), 45.0f, 1e-4f);  // keyed: the animation wins
}

TEST(AnimationStatePose, ApplyPosesWithoutAdvancing) {
    Rig rig;
    auto aim = rig.state.SetAnimation(0, "aim", false);
    rig.Step(0.5f);
    rig.arm().SetLocalRotation(10.0f);
    rig.state.Apply(rig.skeleton);
    // Applying twice shows that a pose replaces the last one and does not add to it.
    rig.state.Apply(rig.skeleton);
    EXPECT_NEAR(rig.arm().localRotation(), 45.0f, 1e-4f);
    EXPECT_FLOAT_EQ(aim->trackTime(), 0.5f);
    EXPECT_EQ(rig.Count("complete aim"), 0);
}

TEST(AnimationStatePose, ApplyBringsBackKeyedAttachmentsAfterASkinChange) {
    Rig rig;
    rig.state.SetAnimation(0, "draw", true);
    rig.Step(0.1f);
    ASSERT_EQ(rig.skeleton.FindSlot("gun")->attachmentName(), "rifle");
    ASSERT_TRUE(rig.skeleton.SetSkin("red"));
    // This puts the gun back to its setup attachment, so the rifle seen below can come from Apply
    // alone. The track still stands at 0.1 s, ahead of the key at 0.5 that empties the slot.
    rig.skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(rig.skeleton.FindSlot("gun")->attachmentName(), "pistol");
    rig.state.Apply(rig.skeleton);
    EXPECT_EQ(rig.skeleton.FindSlot("gun")->attachmentName(), "rifle");
    EXPECT_EQ(rig.skeleton.FindSlot("body")->attachment()->shape, AttachmentShape::Circle);
}

TEST(AnimationStatePose, AttachmentAndColourTimelines) {
    Rig rig;
    rig.state.SetAnimation(0, "draw", false);
    rig.Step(0.25f);
    Slot& gun = *rig.skeleton.FindSlot("gun");
    EXPECT_EQ(gun.attachment()->name, "rifle");
    const Rgba body = rig.skeleton.FindSlot("body")->color();
    // 0.25 s is halfway from white to black. Both keys have full alpha, so alpha stays at 1.
    EXPECT_NEAR(body.r, 0.5f, 1e-5f);
    EXPECT_NEAR(body.a, 1.0f, 1e-5f);
    EXPECT_NEAR(gun.color().a, 128 / 255.0f, 1e-5f);  // not keyed: the setup tint
    rig.Step(0.25f);
    // The track is at 0.5 s, the exact time of the null key, which already counts.
    EXPECT_EQ(gun.attachment(), nullptr);
    EXPECT_EQ(gun.attachmentName(), "");
}

TEST(AnimationStatePose, AnAttachmentFadingOutGivesWayHalfwayThroughTheMix) {
    Rig rig;
    rig.state.SetAnimation(0, "draw", true);
    rig.Step(0.1f);
    rig.state.SetAnimation(0, "rest", true)->SetMixDuration(0.2f);
    rig.Step(0.05f);
    EXPECT_EQ(rig.skeleton.FindSlot("gun")->attachmentName(), "rifle");
    // The fade goes from a weight of 0.25 to 0.75, past the halfway switch. draw itself has only
    // reached 0.25 s, where it still keys the rifle, so the change comes from the mix and not from
    // the null key.
    rig.Step(0.1f);
    EXPECT_EQ(rig.skeleton.FindSlot("gun")->attachmentName(), "pistol");
}

TEST(AnimationStatePose, BezierKeysEaseTheBone) {
    Rig rig;
    rig.state.SetAnimation(0, "ease", false);
    rig.Step(0.25f);
    EXPECT_NEAR(rig.arm().localRotation(), 100.0f * EvaluateBezier(0.25f, 0.0f, 0.75f, 1.0f, 0.25f), 1e-3f);
    EXPECT_LT(rig.arm().localRotation(), 25.0f);  // eased in: slower than linear
    rig.Step(0.25f);
    // The curve's control points, (0.25, 0) and (0.75, 1), mirror each other about the middle, so
    // at half time it meets the straight line.
    EXPECT_NEAR(rig.arm().localRotation(), 50.0f, 1e-3f);
}

TEST(AnimationStatePose, TheWorldTransformFollowsEveryApply) {
    Rig rig;
    // reach keys only the arm, so this turn of the root survives the step.
    rig.skeleton.FindBone("root")->SetLocalRotation(90.0f);
    rig.state.SetAnimation(0, "reach", true);
    rig.Step(0.1f);
    // Root turned up; the arm (1 right, raised 1) sits at (-1, 1) and points left.
    EXPECT_NEAR(rig.arm().skeletonPosition().x, -1.0f, 1e-5f);
    EXPECT_NEAR(rig.arm().skeletonPosition().y, 1.0f, 1e-5f);
    // The root's 90 and the arm's own 90 add up to 180 degrees, which turns (1, 0) into (-1, 0).
    const Vec2 axis = rig.arm().skeletonTransform().ApplyVector({1, 0});
    EXPECT_NEAR(axis.x, -1.0f, 1e-5f);
    EXPECT_NEAR(axis.y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
