// Transforms and boxes that are kept between reads must read as if computed afresh every time.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "anim_fixtures.h"
#include "engine/anim/animation.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_bounds.h"

namespace engine {
namespace {

std::array<uint32_t, 6> Bits(const Affine2& m) { return std::bit_cast<std::array<uint32_t, 6>>(m); }

// Every bone's transform from scratch, parents first: what the skeleton kept must match it bit
// for bit.
void ExpectTransformsAsIfFresh(const Skeleton& skeleton) {
    std::vector<Affine2> fresh(skeleton.bones().size());
    for (const Bone& b : skeleton.bones()) {
        const Affine2& parent = b.parent() ? fresh[b.parent()->index()] : skeleton.rootTransform();
        fresh[b.index()] = parent * Affine2::TRS(b.localPosition(), b.localRotation(), b.localScale());
        EXPECT_EQ(Bits(b.skeletonTransform()), Bits(fresh[b.index()])) << b.name();
    }
}

TEST(PoseCacheTest, BoneTransformsFollowEveryWriteInAnyOrderOfReads) {
    Skeleton skeleton{anim_test::MakeTwoBoneSkeleton()};
    Bone& root = *skeleton.FindBone("root");
    Bone& arm = *skeleton.FindBone("arm");
    // Writes and reads interleaved as code that aims and ragdolls does: a child read between two
    // writes to its parent, a parent written after its child was read, a flip in the middle.
    arm.SetLocalRotation(30.0f);
    EXPECT_NEAR(arm.skeletonRotation(), 30.0f, 1e-4f);
    root.SetLocalRotation(90.0f);
    root.SetLocalPosition({2.0f, 0.0f});
    EXPECT_NEAR(arm.skeletonPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(arm.skeletonPosition().y, 1.0f, 1e-5f);
    ExpectTransformsAsIfFresh(skeleton);
    skeleton.SetFlipX(true);
    EXPECT_NEAR(root.skeletonPosition().x, -2.0f, 1e-5f);
    arm.SetSkeletonRotation(45.0f);
    EXPECT_NEAR(arm.skeletonRotation(), 45.0f, 1e-4f);
    root.SetLocalScale({2.0f, 0.5f});
    ExpectTransformsAsIfFresh(skeleton);
    // A rotation of -0 turns nothing, but mirrors the sign of the zeros a flipped bone reports.
    arm.SetLocalRotation(0.0f);
    root.SetLocalRotation(-0.0f);
    ExpectTransformsAsIfFresh(skeleton);
    skeleton.SetBonesToSetupPose();
    ExpectTransformsAsIfFresh(skeleton);
}

TEST(PoseCacheTest, PoseVersionMovesWithWhatTheSkeletonShows) {
    Skeleton skeleton{anim_test::MakeTwoBoneSkeleton()};
    struct Case {
        const char* change;
        void (*apply)(Skeleton&);
        bool changes;
    };
    const Case cases[] = {
        {"a bone turns", [](Skeleton& s) { s.FindBone("arm")->SetLocalRotation(10.0f); }, true},
        {"the flip", [](Skeleton& s) { s.SetFlipX(true); }, true},
        {"the same flip again", [](Skeleton& s) { s.SetFlipX(true); }, false},
        {"the same scale", [](Skeleton& s) { s.SetScale(s.scale()); }, false},
        {"another attachment", [](Skeleton& s) { s.SetAttachment("gun", "rifle"); }, true},
        {"the same attachment", [](Skeleton& s) { s.SetAttachment("gun", "rifle"); }, false},
        {"a skin that swaps the box", [](Skeleton& s) { s.SetSkin("red"); }, true},
        {"a tint",
         [](Skeleton& s) {
             s.SetColor({1, 0, 0, 1});
         },
         false},
    };
    for (const Case& c : cases) {
        const uint64_t before = skeleton.poseVersion();
        c.apply(skeleton);
        EXPECT_EQ(skeleton.poseVersion() != before, c.changes) << c.change;
    }
}

// The box grown one point after the other, as the drawn attachments are met.
Bounds2D BoundsPointByPoint(const Skeleton& skeleton, const Affine2& placement) {
    Bounds2D b;
    for (const Slot* slot : skeleton.drawOrder()) {
        const Attachment* a = slot->attachment();
        if (!a) continue;
        const Affine2 m = placement * slot->bone().skeletonTransform();
        switch (a->shape) {
            case AttachmentShape::Polygon:
            case AttachmentShape::Rect:
                for (Vec2 p : a->points) b.Encapsulate(m.Apply(p));
                break;
            case AttachmentShape::Circle: {
                const Vec2 c = m.Apply(a->offset);
                const float r = a->radius * std::sqrt(std::fabs(m.Determinant()));
                b.Encapsulate(c - Vec2{r, r});
                b.Encapsulate(c + Vec2{r, r});
                break;
            }
            case AttachmentShape::Sprite: {
                const Vec2 hx = Rotate({a->width * 0.5f, 0.0f}, a->rotation);
                const Vec2 hy = Rotate({0.0f, a->height * 0.5f}, a->rotation);
                for (Vec2 corner :
                     {a->offset - hx - hy, a->offset + hx - hy, a->offset + hx + hy, a->offset - hx + hy})
                    b.Encapsulate(m.Apply(corner));
                break;
            }
        }
    }
    return b;
}

TEST(PoseCacheTest, SkeletonBoundsMatchPointByPointToTheBit) {
    Skeleton skeleton{anim_test::MakeTwoBoneSkeleton()};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vec2 place;
        float placeRotation;
        const char* bone;
        float rotation;
        const char* gun;
        bool flip;
    };
    const Case cases[] = {
        {"setup pose", {0.0f, 0.0f}, 15.0f, "arm", 0.0f, "pistol", false},
        {"away from the origin", {12.5f, -3.25f}, 15.0f, "arm", 33.0f, "pistol", false},
        {"box edges on zero (their sign depends on order)", {0.5f, 1.0f}, 0.0f, "arm", 0.0f, "pistol", false},
        {"flipped, with the sprite", {-4.0f, 2.0f}, 15.0f, "arm", -120.0f, "rifle", true},
        {"nothing in the gun slot", {3.0f, 3.0f}, 15.0f, "arm", 10.0f, "", false},
        {"a NaN in the last slot", {1.0f, 1.0f}, 15.0f, "arm", nan, "pistol", false},
        // The first point met is NaN: one after the other, the box stays NaN.
        {"a NaN in the first slot", {1.0f, 1.0f}, 15.0f, "root", nan, "pistol", false},
    };
    for (const Case& c : cases) {
        skeleton.SetFlipX(c.flip);
        skeleton.SetBonesToSetupPose();
        skeleton.FindBone(c.bone)->SetLocalRotation(c.rotation);
        ASSERT_TRUE(skeleton.SetAttachment("gun", c.gun)) << c.name;
        const Affine2 placement = Affine2::TRS(c.place, c.placeRotation, {1.0f, 1.0f});
        const Bounds2D want = BoundsPointByPoint(skeleton, placement);
        const Bounds2D got = ComputeSkeletonBounds(skeleton, placement);
        EXPECT_EQ(got.empty, want.empty) << c.name;
        EXPECT_EQ(std::bit_cast<uint64_t>(got.min), std::bit_cast<uint64_t>(want.min)) << c.name;
        EXPECT_EQ(std::bit_cast<uint64_t>(got.max), std::bit_cast<uint64_t>(want.max)) << c.name;
    }
}

TEST(PoseCacheTest, KeyCursorFindsTheSameKeyWhereverTimeJumps) {
    const std::vector<float> times{0.0f, 0.25f, 0.5f, 1.0f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int cursor = -1;
    // Forward in small steps, past the end, back to the start, before the first key, NaN.
    for (float t : {0.0f, 0.1f, 0.25f, 0.3f, 0.6f, 0.99f, 1.0f, 5.0f, 0.0f, 0.7f, -1.0f, 0.26f, nan, 0.5f})
        EXPECT_EQ(KeyAtOrBefore(times, t, cursor), KeyAtOrBefore(times, t)) << "at " << t;
    int stale = 17;  // a cursor from a longer timeline
    EXPECT_EQ(KeyAtOrBefore(times, 0.3f, stale), 1);
    int none = 0;
    EXPECT_EQ(KeyAtOrBefore({}, 0.3f, none), -1);
}

}  // namespace
}  // namespace engine
