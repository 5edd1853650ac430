// The shipped skeletons posed: feet on the ground, the player's aim where the levels need it,
// upper-track animations that leave the body to the body track, ragdolls that hold together.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "common/str_layer.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_ragdoll.h"
#include "engine/anim/skeleton_ragdoll_json.h"
#include "engine/physics/physics_world.h"
#include "skeleton_content.h"
#include "support/engine_fixture.h"

namespace content_test {
namespace {

// Looks up the animation that the skeleton's own list gives for a state. A list that fails to load
// also records a test failure, while an unknown state quietly gives an empty name, so callers that
// need one must check it.
std::string AnimOf(std::string_view path, const engine::SkeletonData& data, std::string_view state) {
    auto list = slowshot::SkeletonAnimList::Load(path, data);
    EXPECT_TRUE(list.ok()) << list.error;
    if (!list.ok()) return "";
    const auto* e = list.value->Find(state);
    return e ? e->animation : "";
}

// Gives the angle of the line from the first gun bone to the second, in degrees from -180 to 180,
// with 0 along positive x. Bones at (0, 0) and (1, 0.1) give about 5.7. Both bones must exist,
// since the lookups are used unchecked.
float AimDegrees(const engine::Skeleton& s) {
    const engine::Vec2 a = s.FindBone(names::player::kBoneGun1)->skeletonPosition();
    const engine::Vec2 b = s.FindBone(names::player::kBoneGun2)->skeletonPosition();
    return std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
}

TEST(SkeletonPosesTest, StandingCharactersKeepTheirFeetOnTheGround) {
    constexpr float kGround = -0.5f;
    for (const SkeletonCase& c : ShippedSkeletons()) {
        if (!c.standing) continue;
        SCOPED_TRACE(c.name);
        auto data = LoadOrFail(c.path);
        ASSERT_TRUE(data);
        const std::string idle = AnimOf(c.path, *data, "Idle");
        // The name is used for an unchecked lookup below, so an empty one has to end the test
        // here.
        ASSERT_FALSE(idle.empty());
        Posed p(data);
        const float duration = data->FindAnimation(idle)->duration;
        // Five samples cover the start, the quarters and the very end; an idle of 2 seconds is
        // read at 0, 0.5, 1, 1.5 and 2. The lowest point may lie between -0.54 and -0.46.
        for (int i = 0; i <= 4; ++i) {
            p.At(idle, duration * static_cast<float>(i) / 4.0f);
            EXPECT_NEAR(LowestPoint(p.skeleton), kGround, 0.04f) << idle << " at " << i << "/4";
        }
    }
    // A run lifts the body a little between steps, never into the ground.
    auto player = LoadOrFail(names::player::kFile);
    ASSERT_TRUE(player);
    Posed p(player);
    for (int i = 0; i < 8; ++i) {
        // The samples run from 0 to 0.525, leaving out 0.6 itself.
        p.At("run", 0.6f * static_cast<float>(i) / 8.0f);
        const float low = LowestPoint(p.skeleton);
        // The band is lopsided, from -0.54 to -0.42: sinking is held to the idle's tolerance,
        // while rising gets twice as much room.
        EXPECT_GT(low, kGround - 0.04f) << i;
        EXPECT_LT(low, kGround + 0.08f) << i;
    }
}

TEST(SkeletonPosesTest, ThePlayerAimsAheadWhileRunningAndSliding) {
    // Levels open aiming windows while the player runs or slides: the aim line must point ahead.
    auto data = LoadOrFail(names::player::kFile);
    ASSERT_TRUE(data);
    Posed p(data);
    for (const char* state : {"Run", "JumpLv12_2"}) {
        SCOPED_TRACE(state);
        const std::string anim = AnimOf(names::player::kFile, *data, state);
        const float duration = data->FindAnimation(anim)->duration;
        // Eight even samples start at 0 and stop one step short of the end, so a dip in the aim
        // partway through is likely to be seen.
        for (int i = 0; i < 8; ++i) {
            p.At(anim, duration * static_cast<float>(i) / 8.0f);
            EXPECT_NEAR(AimDegrees(p.skeleton), 0.0f, 10.0f) << i;
            // The angle alone would accept a level gun held behind the body, so the muzzle end
            // must also be in front of the origin bone.
            EXPECT_GT(p.skeleton.FindBone(names::player::kBoneGun2)->skeletonPosition().x,
                      p.skeleton.FindBone(names::player::kBoneOrigin)->skeletonPosition().x);
        }
    }
}

TEST(SkeletonPosesTest, EveryAimingWindowSweepsTheAim) {
    auto data = LoadOrFail(names::player::kFile);
    ASSERT_TRUE(data);
    Posed p(data);
    int windows = 0;
    for (const engine::Animation& a : data->animations) {
        // Minus one means the event has not been seen. The first opening and the last closing
        // event are kept, so openings at 0.2 and 0.5 with closings at 0.4 and 0.8 are measured as
        // one window from 0.2 to 0.8.
        float on = -1.0f, off = -1.0f;
        for (const engine::Event& e : a.events) {
            if (e.name == names::player::kEventOne && on < 0.0f) on = e.time;
            if (e.name == names::player::kEventOff) off = e.time;
        }
        // An animation with neither event has no aiming window and is not counted; one with a
        // single event of the pair goes on and fails below.
        if (on < 0.0f && off < 0.0f) continue;
        SCOPED_TRACE(a.name);
        ++windows;
        ASSERT_GE(on, 0.0f) << "an \"off\" without a \"one\"";
        // This also catches a missing closing event, since -1 is less than an opening time.
        ASSERT_GT(off, on) << "the window never closes";
        p.At(a.name, on);
        const float first = AimDegrees(p.skeleton);
        p.At(a.name, off);
        // The aim is compared at the two ends of the window: opening at -20 degrees and closing at
        // 25 gives 45 and passes.
        EXPECT_GT(std::fabs(AimDegrees(p.skeleton) - first), 30.0f) << "nothing to time the shot by";
    }
    // Without a minimum, renamed events would make the loop skip every animation and the test pass
    // having checked nothing.
    EXPECT_GE(windows, 4);
}

// Tells both layering tests which animations run above the body track; a new upper-track animation
// has to be added to its list to be checked by them.
struct Layering {
    const char* name;
    std::string_view path;
    std::vector<std::string> upper;  ///< animations played over the body track
};

std::vector<Layering> Layerings() {
    std::vector<Layering> out = {
        {"player", names::player::kFile, {"shoot", "thay-ten", "lv4-1", "lv6_1", "lv6_2", "lv9_2"}},
        {"boss",
         names::boss::kFile,
         {"shoot", "start", "Aim", "hit", "hit-attack", "hit-attack1", "hit-attack2", "hit-attack3"}},
    };
    // The enemy files share one list, so each of them must contain all four animations.
    for (std::string_view f : names::enemy::kFiles)
        out.push_back({"enemy", f, {"start-Idle", "start-Idle2", "Aim", "shoot"}});
    return out;
}

TEST(SkeletonPosesTest, UpperTrackAnimationsLeaveTheLegsToTheBodyTrack) {
    const std::set<std::string> legs = {"body", "thigh_f", "thigh_b", "shin_f", "shin_b", "foot_f", "foot_b"};
    for (const Layering& c : Layerings()) {
        // The path is traced rather than the name, because all enemy cases are called "enemy".
        SCOPED_TRACE(c.path);
        auto data = LoadOrFail(c.path);
        ASSERT_TRUE(data);
        for (const std::string& upper : c.upper) {
            const engine::Animation* a = data->FindAnimation(upper);
            ASSERT_NE(a, nullptr) << upper;
            // Keying a leg in any way counts, be it rotation, translation or scale, as the higher
            // track would then compete with the body's own motion.
            for (const std::string& b : KeyedBones(*a, *data))
                EXPECT_FALSE(legs.count(b)) << upper << " keys " << b;
        }
    }
    // The boss's shot plays on a track under its aim and hit reactions: what they key, it may not.
    auto boss = LoadOrFail(names::boss::kFile);
    ASSERT_TRUE(boss);
    std::set<std::string> above;
    // These lookups need no null check: the loop above has already asserted that each of these
    // boss animations exists.
    for (const char* n : {"start", "Aim", "hit", "hit-attack", "hit-attack1", "hit-attack2", "hit-attack3"})
        for (const std::string& p : KeyedProperties(*boss->FindAnimation(n), *boss)) above.insert(p);
    // Properties are compared, not whole bones, so the shot may translate a bone that the aim
    // rotates; it fails when both rotate it.
    for (const std::string& p : KeyedProperties(*boss->FindAnimation("shoot"), *boss))
        EXPECT_FALSE(above.count(p)) << "the boss's shot keys " << p << ", hidden by the track above";
}

TEST(SkeletonPosesTest, BodyAnimationsPutBackWhatUpperTracksMove) {
    // Upper tracks are cleared at once when their animation completes; the body track must then
    // key every bone and slot colour they moved, or those stay where the cleared animation left them.
    for (const Layering& c : Layerings()) {
        SCOPED_TRACE(c.path);
        auto data = LoadOrFail(c.path);
        ASSERT_TRUE(data);
        auto list = slowshot::SkeletonAnimList::Load(c.path, *data);
        ASSERT_TRUE(list.ok()) << list.error;
        // The sets gather what all upper animations of the skeleton touch, since any of them may
        // have played over any body animation. One bone moved by a single upper animation must
        // therefore be keyed by every body animation.
        std::set<std::string> moved;
        std::set<int> tinted;
        for (const std::string& u : c.upper) {
            const engine::Animation* a = data->FindAnimation(u);
            for (const std::string& b : KeyedBones(*a, *data)) moved.insert(b);
            for (const engine::ColorTimeline& t : a->colors) tinted.insert(t.slot);
        }
        for (const auto& entry : list.value->entries) {
            // What is left after skipping states without an animation and the upper-track ones is
            // taken to be the body track's animations.
            if (entry.animation.empty() ||
                std::find(c.upper.begin(), c.upper.end(), entry.animation) != c.upper.end())
                continue;
            SCOPED_TRACE(entry.animation);
            const engine::Animation* body = data->FindAnimation(entry.animation);
            const std::vector<std::string> keyed = KeyedBones(*body, *data);
            for (const std::string& b : moved)
                EXPECT_NE(std::find(keyed.begin(), keyed.end(), b), keyed.end()) << "bone " << b;
            // Colour timelines refer to slots by index, so they are matched by index and the name
            // is looked up just for the message.
            for (int slot : tinted)
                EXPECT_TRUE(std::any_of(body->colors.begin(), body->colors.end(),
                                        [&](const engine::ColorTimeline& t) { return t.slot == slot; }))
                    << "slot " << data->slots[static_cast<size_t>(slot)].name;
        }
    }
}

TEST(SkeletonPosesTest, TheRopeIsOneRopeLongAndTheSpiderHangsHeadDown) {
    // The positions 2 and 3 used in this test are the rope and spider entries, in the same order
    // as the labels in ShippedSkeletons.
    auto rope = LoadOrFail(names::enemy::kFiles[2]);
    ASSERT_TRUE(rope);
    engine::Skeleton r(rope);
    r.UpdateWorldTransform();
    engine::Slot* slot = r.FindSlot(names::enemy::kSlotRope);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->attachment(), nullptr);
    EXPECT_NEAR(slot->attachment()->height, 3.24f, 1e-3f) << "the rope of vertical scale 1";

    auto spider = LoadOrFail(names::enemy::kFiles[3]);
    ASSERT_TRUE(spider);
    Posed p(spider);
    p.At(AnimOf(names::enemy::kFiles[3], *spider, "Idle"), 0.0f);
    // With y pointing up, a lower head than body means the spider hangs upside down.
    EXPECT_LT(p.skeleton.FindBone(names::kBoneHead)->skeletonPosition().y,
              p.skeleton.FindBone(names::kBoneBody)->skeletonPosition().y);
}

// Adds a physics world with downward gravity to the engine fixture, before any object exists, so
// that ragdolls have somewhere to simulate.
class RagdollContentTest : public testing_support::EngineTest {
protected:
    RagdollContentTest() {
        slowshot::RegisterGameLayers();
        engine->AddSystem(std::make_unique<engine::PhysicsWorld>(engine::Vec2{0.0f, -10.0f}));
    }
    // Assigning null destroys the engine and its systems here, before the base fixture's members
    // are torn down.
    ~RagdollContentTest() override { engine = nullptr; }
};

TEST_F(RagdollContentTest, EveryRagdollLaunchesFromTheBodyAndHoldsTogether) {
    for (const SkeletonCase& c : ShippedSkeletons()) {
        SCOPED_TRACE(c.name);
        auto data = LoadOrFail(c.path);
        ASSERT_TRUE(data);
        auto def = engine::SkeletonRagdollJson::Load(names::RagdollPath(c.path), *data);
        ASSERT_TRUE(def.ok()) << def.error;
        engine::GameObject& o = engine::GameObject::Create(std::string(c.name));
        engine::SkeletonDef sd;
        sd.data = data;
        sd.animation = AnimOf(c.path, *data, "Idle");
        auto& sa = o.AddComponent<engine::SkeletonAnimation>(sd);
        auto& ragdoll = o.AddComponent<engine::SkeletonRagdoll>(*def.value);
        // The idle animation gets two steps to pose the skeleton before the ragdoll takes the
        // bones over.
        Step(2);
        // The starting bone is chosen before Apply, and Launch follows once Apply has succeeded.
        ragdoll.SetStartingBones({std::string(names::kBoneBody)});
        ASSERT_TRUE(ragdoll.Apply());
        ragdoll.Launch({6.0f, 3.0f});
        // Sixty steps give weak joints time to drift apart and an unstable simulation time to
        // produce infinite or NaN positions.
        Step(60);
        const engine::Skeleton& s = *sa.skeleton();
        for (const engine::Bone& b : s.bones()) {
            const engine::Vec2 at = b.skeletonPosition();
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << b.name();
            // The root has no parent to be joined to, and a hinge needs a body at both ends, so
            // other bones are checked for finite positions alone.
            if (!b.parent() || !ragdoll.GetBody(b.name()) || !ragdoll.GetBody(b.parent()->name())) continue;
            // A hinge keeps each body's bone where it joins its parent.
            const engine::Vec2 joint = b.parent()->LocalToSkeleton({b.data().x, b.data().y});
            // The joint is the bone's setup offset carried along by its parent's current
            // transform. A joint at (1, 2) and a bone at (1.05, 2.03) are about 0.058 apart, which
            // passes.
            EXPECT_LT(engine::Vec2::Distance(at, joint), 0.08f)
                << b.name() << " came off " << b.parent()->name();
        }
        engine::Destroy(o);
        // The step lets the destruction finish, so this ragdoll is out of the shared world before
        // the next one is made.
        Step();
    }
}

}  // namespace
}  // namespace content_test
