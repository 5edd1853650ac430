/*
 * Checks how a skeleton's pose is computed and how its slots choose what they show. The two-bone
 * skeleton has an arm one unit along x from its root, so most expected values can be worked out by
 * hand. Tests change the root, the flip or the scale and read the arm straight away, with no
 * update call between, so a change must reach the children at once. The later tests cover
 * attachments, skins and the way back to the setup pose, and check that refused names leave the
 * state as it was.
 */
#include "engine/anim/skeleton.h"

#include <gtest/gtest.h>

#include "anim_fixtures.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The bones are references into the skeleton, so it has to be declared first: members are
// initialized in the order of their declaration.
struct SkeletonTest : ::testing::Test {
    Skeleton skeleton{anim_test::MakeTwoBoneSkeleton()};
    Bone& root = *skeleton.FindBone("root");
    Bone& arm = *skeleton.FindBone("arm");
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// The calls are doubled because a toggle would undo itself on the second one.
TEST_F(SkeletonTest, FlipIsSetNotToggled) {
    skeleton.SetFlipX(true);
    skeleton.SetFlipX(true);
    EXPECT_TRUE(skeleton.flipX());
    EXPECT_EQ(skeleton.scale().x, -1.0f);
    skeleton.SetFlipX(false);
    skeleton.SetFlipX(false);
    EXPECT_EQ(skeleton.scale().x, 1.0f);
    // A scale of -2 already counts as flipped, so asking for the flip must leave it alone;
    // multiplying by -1 would turn it back to 2.
    skeleton.SetScale({-2.0f, 1.0f});
    skeleton.SetFlipX(true);
    EXPECT_EQ(skeleton.scale().x, -2.0f);  // the size is kept, only the sign follows
}

// The flip comes after the root's rotation: at 45 degrees the arm is at (0.707, 0.707), and
// mirroring negates x alone. The root's scale stretches the arm's offset and its axis alike, so
// (2, 3) puts both at (2, 0).
TEST_F(SkeletonTest, BoneTransformsComposeParentRotationScaleAndFlip) {
    struct Case {
        const char* name;
        float rootRotation;
        Vec2 rootScale;
        bool flip;
        Vec2 armAt;
        Vec2 armAxis;  // where the arm's x axis points
    };
    const Case cases[] = {
        {"setup", 0, {1, 1}, false, {1, 0}, {1, 0}},
        {"root turned", 90, {1, 1}, false, {0, 1}, {0, 1}},
        {"root turned 45", 45, {1, 1}, false, {0.70710678f, 0.70710678f}, {0.70710678f, 0.70710678f}},
        {"flipped", 0, {1, 1}, true, {-1, 0}, {-1, 0}},
        {"flipped and turned", 45, {1, 1}, true, {-0.70710678f, 0.70710678f}, {-0.70710678f, 0.70710678f}},
        {"root scaled", 0, {2, 3}, false, {2, 0}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one skeleton, so each starts from the setup pose and sets its own flip;
        // otherwise a case would inherit the rotation or scale of the one before.
        skeleton.SetToSetupPose();
        skeleton.SetFlipX(c.flip);
        root.SetLocalRotation(c.rootRotation);
        root.SetLocalScale(c.rootScale);
        ExpectNear(arm.skeletonPosition(), c.armAt);
        ExpectNear(arm.skeletonTransform().ApplyVector({1, 0}), c.armAxis);
    }
}

TEST_F(SkeletonTest, FlippedBonesReportMirroredRotations) {
    root.SetLocalRotation(30.0f);
    EXPECT_NEAR(arm.skeletonRotation(), 30.0f, 1e-4f);
    skeleton.SetFlipX(true);
    // Mirrored across the vertical axis, a direction of 30 degrees points to 180 - 30 = 150.
    EXPECT_NEAR(arm.skeletonRotation(), 150.0f, 1e-4f);
}

// The setters take skeleton space values and have to undo the parent's rotation and the flip to
// find the local ones. Both checks come after both setters, so turning the bone must not move it.
TEST_F(SkeletonTest, BonesPlacedInSkeletonSpaceLandThere) {
    struct Case {
        const char* name;
        float rootRotation;
        bool flip;
    };
    const Case cases[] = {
        {"plain", 0, false}, {"turned root", 60, false}, {"flipped", 0, true}, {"both", -40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skeleton.SetToSetupPose();
        skeleton.SetFlipX(c.flip);
        root.SetLocalRotation(c.rootRotation);
        arm.SetSkeletonPosition({0.3f, -2.0f});
        arm.SetSkeletonRotation(200.0f);
        ExpectNear(arm.skeletonPosition(), {0.3f, -2.0f});
        // Compares directions instead of angles, because 200 and -160 degrees are the same
        // rotation.
        ExpectNear(arm.skeletonTransform().ApplyVector({1, 0}), Rotate({1, 0}, 200.0f));
    }
}

TEST_F(SkeletonTest, MovingAParentMovesItsChildrenAtOnce) {
    root.SetLocalPosition({0, 5});
    ExpectNear(arm.skeletonPosition(), {1, 5});
    EXPECT_EQ(arm.localPosition(), (Vec2{1, 0}));
}

TEST_F(SkeletonTest, WorldPositionsGoThroughTheObjectTransform) {
    Engine engine;
    GameObject& obj = GameObject::Create("hero");
    obj.transform().SetPosition(Vec2{10, 2});
    obj.transform().SetLocalScale({-1, 1});
    // The object's mirror applies first, then its position: 10 - 1 = 9.
    ExpectNear(arm.GetWorldPosition(obj.transform()), {9, 2});
    // A half turn may be reported as 180 or -180, hence the absolute value.
    EXPECT_NEAR(std::fabs(arm.GetWorldRotation(obj.transform())), 180.0f, 1e-3f);
    arm.SetWorldPosition(obj.transform(), {7, 3});
    // The way back from the world: (7 - 10) / -1 = 3 and 3 - 2 = 1.
    ExpectNear(arm.skeletonPosition(), {3, 1});
}

TEST_F(SkeletonTest, AttachmentsAreSetByNameAndUnknownNamesChangeNothing) {
    Slot& gun = *skeleton.FindSlot("gun");
    EXPECT_EQ(gun.attachment()->name, "pistol");
    EXPECT_TRUE(skeleton.SetAttachment("gun", "rifle"));
    EXPECT_EQ(gun.attachment()->shape, AttachmentShape::Sprite);

    ScopedLogCapture logs;
    EXPECT_FALSE(skeleton.SetAttachment("gun", "cannon"));
    EXPECT_TRUE(logs.Contains("slot 'gun' has no attachment 'cannon'"));
    EXPECT_FALSE(skeleton.SetAttachment("hat", "rifle"));
    EXPECT_TRUE(logs.Contains("no slot 'hat'"));
    EXPECT_FALSE(skeleton.SetAttachment("gun", "box"));  // another slot's
    EXPECT_EQ(gun.attachmentName(), "rifle");

    EXPECT_TRUE(skeleton.SetAttachment("gun", ""));
    EXPECT_EQ(gun.attachment(), nullptr);
}

// A slot keeps the name of its attachment and the skin decides what that name stands for. The red
// skin gives the body a circle; the gun is still found in the default skin. An unknown skin leaves
// the red one on.
TEST_F(SkeletonTest, SkinsSwapAttachmentsOfTheSameName) {
    const Slot& body = *skeleton.FindSlot("body");
    EXPECT_EQ(body.attachment()->shape, AttachmentShape::Rect);
    EXPECT_TRUE(skeleton.SetSkin("red"));
    EXPECT_EQ(body.attachment()->shape, AttachmentShape::Circle);
    EXPECT_EQ(skeleton.FindSlot("gun")->attachment()->name, "pistol");  // from the default skin

    ScopedLogCapture logs;
    EXPECT_FALSE(skeleton.SetSkin("gold"));
    EXPECT_TRUE(logs.Contains("no skin 'gold'"));
    EXPECT_EQ(skeleton.skin()->name, "red");
    EXPECT_TRUE(skeleton.SetSkin(""));
    EXPECT_EQ(body.attachment()->shape, AttachmentShape::Rect);
}

TEST_F(SkeletonTest, SetupPoseRestoresBonesAndSlotsSeparately) {
    arm.SetLocalRotation(77.0f);
    root.SetLocalScale({2, 2});
    Slot& gun = *skeleton.FindSlot("gun");
    skeleton.SetAttachment("gun", "rifle");
    // Differs from the setup color in both green and alpha, so the checks further down can tell
    // that the color came back.
    gun.SetColor({1, 0, 0, 1});

    skeleton.SetBonesToSetupPose();
    EXPECT_EQ(arm.localRotation(), 0.0f);
    ExpectNear(arm.skeletonPosition(), {1, 0});
    // Resetting the bones must leave the slots alone, so the rifle is still there.
    EXPECT_EQ(gun.attachmentName(), "rifle");

    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(gun.attachmentName(), "pistol");
    EXPECT_NEAR(gun.color().a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(gun.color().g, 1.0f);

    arm.SetLocalRotation(5.0f);
    skeleton.SetAttachment("gun", "");
    skeleton.SetToSetupPose();
    EXPECT_EQ(arm.localRotation(), 0.0f);
    EXPECT_EQ(gun.attachmentName(), "pistol");
}

}  // namespace
}  // namespace engine
