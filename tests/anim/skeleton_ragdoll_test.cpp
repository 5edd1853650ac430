/*
 * Covers reading ragdoll settings from JSON, then runs ragdolls in a live physics world. The first
 * tests pass text and a skeleton to the reader and look at the settings or the error that comes
 * back. The others share a hero with a skeleton and a ragdoll: they choose the starting bones,
 * call Apply to turn bones into bodies, step the engine and compare where the bodies are with
 * where the skeleton says its bones are. Settings, starting bones and flip are set before Apply,
 * which builds the bodies and joints from them.
 */
#include "engine/anim/skeleton_ragdoll.h"

#include <gtest/gtest.h>

#include "anim_fixtures.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_ragdoll_json.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/revolute_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// The hero stands at (2, 5) and the arm sits one unit along x from the root, so the arm's setup
// position in the world is (3, 5). The expected positions in the tests below rest on these
// numbers.
class RagdollTest : public testing_support::EngineTest {
protected:
    RagdollTest() {
        world = &engine->AddSystem(std::make_unique<PhysicsWorld>(Vec2{0.0f, -10.0f}));
        GameObject& hero = GameObject::Create("hero");
        hero.transform().SetPosition(Vec2{2, 5});
        SkeletonDef def;
        def.data = data;
        skeleton = &hero.AddComponent<SkeletonAnimation>(def);
        ragdoll = &hero.AddComponent<SkeletonRagdoll>();
    }
    // A derived destructor's body runs before its own members are destroyed, and base members go
    // last. Letting go of the engine here ends the components while the skeleton data is still
    // held by the fixture.
    ~RagdollTest() override { engine = nullptr; }

    // Goes through the skeleton's bones and the object's transform, not through the physics body.
    // Comparing it with GetBody("arm") therefore shows whether bones and bodies agree.
    Vec2 ArmWorld() const {
        return skeleton->skeleton()->FindBone("arm")->GetWorldPosition(skeleton->transform());
    }

    std::shared_ptr<const SkeletonData> data = anim_test::MakeTwoBoneSkeleton();
    PhysicsWorld* world = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    SkeletonRagdoll* ragdoll = nullptr;
};

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Settings are merged field by field: the arm keeps thickness 0.3 and lower -10 from the defaults,
// while its own upper of 45 replaces the 10.
TEST(SkeletonRagdollJson, BoneSettingsFallBackOnTheDefaults) {
    auto data = anim_test::MakeTwoBoneSkeleton();
    auto def = SkeletonRagdollJson::Read(R"({
        "defaults": {"thickness": 0.3, "lower": -10, "upper": 10},
        "bones": {"arm": {"shape": "circle", "radius": 0.25, "upper": 45}},
        "layer": "Ragdoll", "gravityScale": 2, "pinStartBones": true
    })",
                                         "Skeletons/two_bone_ragdoll.json", *data);
    ASSERT_TRUE(def.ok()) << def.error;
    const RagdollBoneDef& arm = def.value->For("arm");
    EXPECT_EQ(arm.shape, RagdollBoneDef::Shape::Circle);
    EXPECT_FLOAT_EQ(arm.thickness, 0.3f);
    EXPECT_FLOAT_EQ(arm.lowerAngle, -10.0f);
    EXPECT_FLOAT_EQ(arm.upperAngle, 45.0f);
    // The root has no entry under "bones", so asking for it yields the plain defaults.
    EXPECT_FLOAT_EQ(def.value->For("root").thickness, 0.3f);
    EXPECT_EQ(def.value->layer, "Ragdoll");
    EXPECT_TRUE(def.value->pinStartBones);
}

// An error starts with the path of the file, then gives the dotted path of the field, such as
// 'bones.arm.shape', so that a wrong value can be found without a debugger. The skeleton is handed
// to the reader because bone names are checked against it.
TEST(SkeletonRagdollJson, BadFilesNameTheField) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown bone", R"({"bones": {"tail": {}}})",
         "field 'bones.tail' names no bone of Skeletons/two_bone.json"},
        {"unknown shape", R"({"bones": {"arm": {"shape": "capsule"}}})",
         "field 'bones.arm.shape' should be box or circle"},
        {"limits the wrong way", R"({"defaults": {"lower": 20, "upper": -20}})",
         "field 'defaults.lower' should not be above"},
        {"no mass", R"({"bones": {"arm": {"mass": 0}}})", "field 'bones.arm.mass' should be above 0"},
        {"flag as text", R"({"pinStartBones": "yes"})", "field 'pinStartBones' should be true or false"},
    };
    auto data = anim_test::MakeTwoBoneSkeleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto def = SkeletonRagdollJson::Read(c.text, "Skeletons/r.json", *data);
        EXPECT_FALSE(def.ok());
        // A search instead of a comparison, as an expected text may be just the beginning of the
        // message: "should not be above" goes on after that.
        EXPECT_NE(def.error.find(std::string("Skeletons/r.json: ") + c.expected), std::string::npos)
            << def.error;
    }
}

// The hinge sits on the child and points to the parent's body. The root is where the ragdoll
// starts, so it has nothing to hang from and gets no joint.
TEST_F(RagdollTest, BonesFromTheStartDownBecomeHingedBodies) {
    ragdoll->SetStartingBones({"root"});
    ASSERT_TRUE(ragdoll->Apply());
    Rigidbody2D* root = ragdoll->GetBody("root");
    Rigidbody2D* arm = ragdoll->GetBody("arm");
    // Stops the test here if a body is absent, since both pointers are dereferenced below.
    ASSERT_TRUE(root && arm);
    ASSERT_EQ(ragdoll->startingBodies().size(), 1u);
    EXPECT_EQ(ragdoll->startingBodies()[0], root);
    ExpectNear(arm->transform().position().xy(), {3, 5});
    const auto* hinge = arm->GetComponent<RevoluteJoint2D>();
    ASSERT_TRUE(hinge);
    EXPECT_EQ(hinge->def().connectedBody.Get(), root);
    EXPECT_EQ(root->GetComponent<RevoluteJoint2D>(), nullptr);
}

TEST_F(RagdollTest, TheBonesFollowTheBodiesAsTheyFall) {
    ragdoll->SetStartingBones({"root"});
    ASSERT_TRUE(ragdoll->Apply());
    ragdoll->Launch({3, 0});
    // Read before the first step, because gravity changes the velocity as soon as the world moves
    // on.
    EXPECT_EQ(ragdoll->startingBodies()[0]->velocity(), (Vec2{3, 0}));
    Step(20);
    const Vec2 body = ragdoll->GetBody("arm")->transform().position().xy();
    EXPECT_LT(body.y, 4.8f) << "it fell";
    ExpectNear(ArmWorld(), body, 1e-3f);
}

// A mix of 0 means the animation alone poses the bones. The way there takes 0.5 seconds: sixteen
// steps cover half of it and leave the mix at 0.5, and sixteen more bring it to exactly 0 and run
// the callback.
TEST_F(RagdollTest, TheMixBlendsBackToTheAnimationAndReportsTheEnd) {
    ragdoll->SetStartingBones({"root"});
    ASSERT_TRUE(ragdoll->Apply());
    Step(30);
    bool done = false;
    ragdoll->SmoothMix(0.0f, 0.5f, [&] { done = true; });
    Step(16);
    EXPECT_NEAR(ragdoll->mix(), 0.5f, 1e-4f);
    EXPECT_TRUE(ragdoll->isMixing());
    EXPECT_FALSE(done);
    Step(16);
    EXPECT_TRUE(done);
    EXPECT_EQ(ragdoll->mix(), 0.0f);
    // One step more, so that the bones are read after a whole frame spent at mix 0.
    Step();
    ExpectNear(ArmWorld(), {3, 5}, 1e-4f);  // the setup pose again, whatever the bodies do
}

TEST_F(RagdollTest, RemoveDestroysTheBodiesAndGivesTheBonesBack) {
    ragdoll->SetStartingBones({"root"});
    ASSERT_TRUE(ragdoll->Apply());
    Step(20);
    ragdoll->Remove();
    EXPECT_FALSE(ragdoll->isActive());
    // No step lies between Remove and this check: the bones must be back in the setup pose when
    // the call returns.
    ExpectNear(ArmWorld(), {3, 5});
    Step();
    // A body lives on an object of its own, named after the character and the bone. The lookup
    // comes a step after Remove, so the test does not ask for the object to vanish within the
    // call.
    EXPECT_EQ(engine->Find("hero arm"), nullptr);
    EXPECT_TRUE(ragdoll->Apply()) << "a removed ragdoll can launch again";
}

// A refused Apply returns false, logs the reason and leaves the ragdoll inactive, so that it can
// be applied once the starting bones are right. While it is active, a further Apply is refused
// too.
TEST_F(RagdollTest, RefusesASecondApplyAndUnknownBones) {
    ScopedLogCapture logs;
    ragdoll->SetStartingBones({"tail"});
    EXPECT_FALSE(ragdoll->Apply());
    EXPECT_TRUE(logs.Contains("no bone 'tail' to start a ragdoll from"));
    ragdoll->SetStartingBones({"arm"});
    EXPECT_TRUE(ragdoll->Apply());
    EXPECT_EQ(ragdoll->GetBody("root"), nullptr);  // only the arm and what hangs from it
    EXPECT_FALSE(ragdoll->Apply());
    EXPECT_TRUE(logs.Contains("already active"));
}

// Mirroring turns the sense of rotation round, so the limits are negated and change places: -10 to
// 40 becomes -40 to 10. Negating without the swap would leave the lower limit above the upper. The
// arm lands at 2 - 1 = 1 on x.
TEST_F(RagdollTest, AFlippedSkeletonMirrorsTheJointLimits) {
    SkeletonRagdollDef def;
    def.defaults.lowerAngle = -10.0f;
    def.defaults.upperAngle = 40.0f;
    ragdoll->SetDef(def);
    ragdoll->SetStartingBones({"root"});
    skeleton->skeleton()->SetFlipX(true);
    ASSERT_TRUE(ragdoll->Apply());
    const auto& joint = ragdoll->GetBody("arm")->GetComponent<RevoluteJoint2D>()->def();
    EXPECT_FLOAT_EQ(joint.lowerAngle, -40.0f);
    EXPECT_FLOAT_EQ(joint.upperAngle, 10.0f);
    ExpectNear(ragdoll->GetBody("arm")->transform().position().xy(), {1, 5});
}

TEST_F(RagdollTest, APinnedStartBoneHangsFromItsParent) {
    SkeletonRagdollDef def;
    def.pinStartBones = true;
    // Without limits the arm may swing freely. Its position is the pivot it hangs from, so it
    // should stay near (3, 5) however far it turns; the wider tolerance leaves the joint some
    // give.
    def.defaults.limit = false;
    ragdoll->SetDef(def);
    ragdoll->SetStartingBones({"arm"});
    ASSERT_TRUE(ragdoll->Apply());
    Step(40);
    ExpectNear(ragdoll->GetBody("arm")->transform().position().xy(), {3, 5}, 0.05f);
    ExpectNear(ArmWorld(), {3, 5}, 0.05f);
}

TEST_F(RagdollTest, DestroyingTheCharacterTakesTheBodiesAlong) {
    ragdoll->SetStartingBones({"root"});
    ASSERT_TRUE(ragdoll->Apply());
    Step(2);
    // The skeleton and ragdoll pointers of the fixture must not be used after this, as their
    // object goes away.
    Destroy(skeleton->gameObject());
    Step();
    EXPECT_EQ(engine->Find("hero root"), nullptr);
    EXPECT_EQ(engine->Find("hero arm"), nullptr);
    // Lets the world run on without the bodies, so that something still holding on to them would
    // show.
    Step(5);
}

// The parts of one ragdoll never collide with each other, and one ragdoll's parts still meet another's.
TEST_F(RagdollTest, EachRagdollIsACollisionGroupOfItsOwn) {
    ragdoll->SetStartingBones({"root"});
    ASSERT_TRUE(ragdoll->Apply());
    GameObject& other = GameObject::Create("other");
    SkeletonDef def;
    def.data = data;
    other.AddComponent<SkeletonAnimation>(def);
    auto& second = other.AddComponent<SkeletonRagdoll>();
    second.SetStartingBones({"root"});
    // Applied while the first ragdoll is still active, so two groups have to be in use side by
    // side.
    ASSERT_TRUE(second.Apply());
    const int16_t group = ragdoll->GetBody("root")->collisionGroup();
    EXPECT_GT(group, 0);
    EXPECT_EQ(ragdoll->GetBody("arm")->collisionGroup(), group);
    EXPECT_GT(second.GetBody("arm")->collisionGroup(), 0);
    EXPECT_NE(second.GetBody("arm")->collisionGroup(), group);
}

// A ragdoll come to rest on the ground is frozen into static bodies: nothing of it stays awake,
// and the bones keep the pose it came to rest in.
TEST_F(RagdollTest, ARagdollLyingStillIsFrozenWhereItLies) {
    GameObject& ground = GameObject::Create("ground");
    ground.transform().SetPosition(Vec2{2, 0});
    ground.AddComponent<BoxCollider2D>(Vec2{20, 1});
    ragdoll->SetStartingBones({"root"});
    ASSERT_TRUE(ragdoll->Apply());
    Step(30);
    EXPECT_FALSE(ragdoll->isFrozen()) << "still falling";
    Step(300);
    ASSERT_TRUE(ragdoll->isFrozen());
    EXPECT_EQ(ragdoll->GetBody("arm")->bodyType(), BodyType2D::Static);
    EXPECT_EQ(world->stats().awakeBodies, 0);
    const Vec2 arm = ragdoll->GetBody("arm")->transform().position().xy();
    EXPECT_LT(arm.y, 1.0f) << "it lies on the ground";
    Step(60);
    // The tolerance is zero: a frozen body may not drift at all. The bones are computed from the
    // bodies, so they are allowed a small rounding error.
    ExpectNear(ragdoll->GetBody("arm")->transform().position().xy(), arm, 0.0f);
    ExpectNear(ArmWorld(), arm, 1e-3f);
    // The bones stay on the bodies when the character moves or something else writes them.
    skeleton->transform().SetPosition(Vec2{4, 6});
    Step();
    ExpectNear(ArmWorld(), arm, 1e-3f);
    skeleton->skeleton()->FindBone("arm")->SetLocalRotation(90.0f);
    Step();
    ExpectNear(ArmWorld(), arm, 1e-3f);
    ragdoll->Remove();
    // The arm is one unit right of the character's new place: 4 + 1 = 5, at height 6.
    ExpectNear(ArmWorld(), {5, 6});  // the setup pose, where the character now stands
    Step();
    EXPECT_TRUE(ragdoll->Apply());
    EXPECT_FALSE(ragdoll->isFrozen()) << "a new launch flies again";
    EXPECT_EQ(ragdoll->GetBody("arm")->bodyType(), BodyType2D::Dynamic);
}

TEST_F(RagdollTest, AFallingRagdollIsFrozenLateAndAPinnedOneNever) {
    ragdoll->SetStartingBones({"root"});
    ASSERT_TRUE(ragdoll->Apply());
    Step(120);  // no ground: it keeps falling
    EXPECT_FALSE(ragdoll->isFrozen());
    // Brings the total to the longest motion time in steps, plus two. The 120 steps already made
    // are taken off, and the two extra make up for the fraction lost in the cast.
    Step(static_cast<int>(SkeletonRagdoll::kLongestMotionSeconds / kDelta) - 120 + 2);
    EXPECT_TRUE(ragdoll->isFrozen()) << "far below by now";
    ragdoll->Remove();
    Step();

    SkeletonRagdollDef def;
    def.pinStartBones = true;
    ragdoll->SetDef(def);
    ragdoll->SetStartingBones({"arm"});
    ASSERT_TRUE(ragdoll->Apply());
    Step(400);  // hangs still from its parent, which the animation may move at any time
    EXPECT_FALSE(ragdoll->isFrozen());
}

}  // namespace
}  // namespace engine
