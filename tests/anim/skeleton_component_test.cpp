/*
 * Runs skeleton components on game objects inside the engine fixture and checks what a scene sees
 * of them. A definition names the data and the first animation, the component builds a skeleton
 * and state from it, and each engine frame of 1/64 s advances the state, poses the bones and then
 * calls the posed listeners. Drawing is checked apart from frames, by handing the component a
 * render list and reading back its commands. Bone followers are tested on top, since they copy a
 * bone's place to another object.
 */
#include <gtest/gtest.h>

#include "anim_fixtures.h"
#include "engine/anim/bone_follower.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class SkeletonComponentTest : public testing_support::EngineTest {
protected:
    SkeletonDef Def(std::string animation = "aim", bool loop = false) {
        SkeletonDef def;
        def.data = data;
        def.animation = std::move(animation);
        def.loop = loop;
        return def;
    }
    // Places the object before adding the component, which is therefore built at its final
    // position. The object owns the component, so the reference is good only until that object is
    // destroyed.
    template <class T>
    T& Make(SkeletonDef def, Vec2 at = {}) {
        GameObject& obj = GameObject::Create("hero");
        obj.transform().SetPosition(at);
        return obj.AddComponent<T>(std::move(def));
    }

    // Read-only and shared by the definitions of one test; what a component changes is the
    // skeleton it builds from this data.
    std::shared_ptr<const SkeletonData> data = anim_test::MakeTwoBoneSkeleton();
};

// Points are read through the list, which must be the one the command came from. A wrong count
// leaves this helper before the loop could index past either end, but the calling test goes on.
void ExpectPoints(const RenderList& list, const DrawCommand& c, std::vector<Vec2> expected) {
    auto points = list.PointsOf(c);
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-4f) << "point " << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-4f) << "point " << i;
    }
}

TEST_F(SkeletonComponentTest, AdvancesOnGameplayTimeOrUnscaledTimeWhenAsked) {
    struct Case {
        const char* name;
        bool graphic;
        bool unscaled;
        float componentScale;
        float expected;  // track time after 4 frames of 1/64 s at a global time scale of 0.5
    };
    // Global and component scale multiply: 4/64 s * 0.5 * 2 is 4/64 again. On unscaled time the
    // global 0.5 drops out.
    const Case cases[] = {
        {"world skeleton", false, false, 1.0f, 4 / 64.0f * 0.5f},
        {"world skeleton on unscaled time", false, true, 1.0f, 4 / 64.0f},
        {"with its own speed", false, false, 2.0f, 4 / 64.0f},
        {"interface skeleton", true, true, 1.0f, 4 / 64.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two component types are siblings, so one side is cast to their base to give the
        // conditional a common type.
        SkeletonComponent* s = c.graphic ? static_cast<SkeletonComponent*>(&Make<SkeletonGraphic>(Def()))
                                         : &Make<SkeletonAnimation>(Def());
        // Interface skeletons start out on unscaled time and world skeletons do not; the case's
        // own choice is applied only after this check.
        EXPECT_EQ(s->unscaledTime(), c.graphic);
        s->SetUnscaledTime(c.unscaled);
        s->SetTimeScale(c.componentScale);
        Time::SetTimeScale(0.5f);
        Step(4);
        EXPECT_FLOAT_EQ(s->state()->GetCurrent(0)->trackTime(), c.expected);
        // The global scale outlives the component, so it is put back before the next case.
        Time::SetTimeScale(1.0f);
        Destroy(s->gameObject());
        Step();
    }
}

TEST_F(SkeletonComponentTest, HeadlessRunsPoseWithoutDrawing) {
    auto& s = Make<SkeletonAnimation>(Def());
    ASSERT_TRUE(s.valid());
    Step(16);  // a quarter second
    // 16 frames are 0.25 s, a quarter of aim's 90 degrees.
    EXPECT_NEAR(s.skeleton()->FindBone("arm")->localRotation(), 22.5f, 1e-3f);
    EXPECT_TRUE(engine->renderList().commands().empty());
}

TEST_F(SkeletonComponentTest, DrawsSlotsBackToFrontInTheWorld) {
    // No frame is stepped here, so the points are those of the setup pose moved by the object's x
    // of 5.
    auto& s = Make<SkeletonAnimation>(Def(""), {5, 0});
    s.SetSortingOrder(3);
    RenderList list;
    s.Draw(list);
    ASSERT_EQ(list.commands().size(), 2u);
    const DrawCommand& body = list.commands()[0];
    EXPECT_EQ(body.kind, DrawCommand::Kind::Polygon);
    EXPECT_EQ(body.space, DrawSpace::World);
    EXPECT_EQ(body.order, 3);
    EXPECT_EQ(body.color, (Color{0x33, 0x66, 0xcc, 255}));
    ExpectPoints(list, body, {{4.5f, -1}, {5.5f, -1}, {5.5f, 1}, {4.5f, 1}});
    const DrawCommand& gun = list.commands()[1];
    EXPECT_EQ(gun.color.a, 128);  // the slot's tint
    ExpectPoints(list, gun, {{6, 0}, {6.5f, 0}, {6.5f, 0.2f}});

    s.skeleton()->SetFlipX(true);
    s.skeleton()->SetColor({1, 1, 1, 0.5f});
    list.Clear();
    s.Draw(list);
    // The flip mirrors about the object at x = 5, not about the world's origin: 6 becomes 4, 6.5
    // becomes 3.5, and y stays.
    ExpectPoints(list, list.commands()[1], {{4, 0}, {3.5f, 0}, {3.5f, 0.2f}});
    // The skeleton's alpha multiplies the slot's: 0.5 * 128 = 64.
    EXPECT_EQ(list.commands()[1].color.a, 64);
}

TEST_F(SkeletonComponentTest, SpritesTurnAndMirrorWithTheirBone) {
    struct Case {
        const char* name;
        bool flip;
        float armRotation;
        Vec2 center;
        float rotation;
        float height;
    };
    // The sprite's centre sits half a unit along the arm, which starts at (1, 0), so a quarter
    // turn puts it at (1, 0.5). A mirror in x is expressed as a half turn plus a negative height,
    // which keeps the width positive.
    const Case cases[] = {
        {"plain", false, 0, {1.5f, 0}, 0, 0.25f},
        {"turned", false, 90, {1, 0.5f}, 90, 0.25f},
        {"flipped", true, 0, {-1.5f, 0}, 180, -0.25f},
    };
    auto& s = Make<SkeletonAnimation>(Def(""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.skeleton()->SetFlipX(c.flip);
        s.skeleton()->FindBone("arm")->SetLocalRotation(c.armRotation);
        s.skeleton()->SetAttachment("gun", "rifle");
        RenderList list;
        s.Draw(list);
        // Slots are drawn in order, body first, so the gun is the second command.
        const DrawCommand& sprite = list.commands()[1];
        ASSERT_EQ(sprite.kind, DrawCommand::Kind::Sprite);
        EXPECT_EQ(list.TextOf(sprite), "Weapons/rifle");
        EXPECT_NEAR(sprite.position.x, c.center.x, 1e-4f);
        EXPECT_NEAR(sprite.position.y, c.center.y, 1e-4f);
        EXPECT_NEAR(sprite.width, 1.0f, 1e-5f);
        EXPECT_NEAR(sprite.height, c.height, 1e-5f);
        EXPECT_NEAR(sprite.rotationDeg, c.rotation, 1e-3f);
    }
}

TEST_F(SkeletonComponentTest, InterfaceSkeletonsDrawInScreenPixels) {
    // The position counts in pixels here: the gun starts at 100 + 1 * 100 = 200 across, and its
    // 0.2 units of height reach 200 - 20 = 180.
    auto& g = Make<SkeletonGraphic>(Def(""), {100, 200});
    RenderList list;
    g.Draw(list);
    const DrawCommand& gun = list.commands()[1];
    EXPECT_EQ(gun.space, DrawSpace::Screen);
    // One unit is 100 pixels, and up in the skeleton is up on screen (smaller y).
    ExpectPoints(list, gun, {{200, 200}, {250, 200}, {250, 180}});
}

TEST_F(SkeletonComponentTest, ThePosedCallbackPlacesBonesAfterTheAnimation) {
    auto& s = Make<SkeletonAnimation>(Def());
    const uint64_t id = s.AddPosedListener(
        [](SkeletonComponent& c) { c.skeleton()->FindBone("arm")->SetSkeletonRotation(-45.0f); });
    Step(8);
    // Eight frames of aim alone would give 11.25 degrees; the listener runs after the pose is
    // applied, so its value is the one that stays.
    EXPECT_NEAR(s.skeleton()->FindBone("arm")->skeletonRotation(), -45.0f, 1e-4f);
    EXPECT_TRUE(s.RemovePosedListener(id));
    Step(8);  // the animation has the arm again: aim turns it 0 -> 90 over a second
    // The track kept advancing under the listener, so all 16 frames count and the arm is at 22.5.
    EXPECT_NEAR(s.skeleton()->FindBone("arm")->localRotation(), 90.0f * 16 / 64, 1e-3f);
}

TEST_F(SkeletonComponentTest, BadDataIsReportedAndTheComponentStaysIdle) {
    // Capture has to start before the component is made, because loading and its report happen
    // while it is being added.
    ScopedLogCapture logs;
    SkeletonDef def;
    def.dataPath = "Skeletons/ghost";
    auto& s = Make<SkeletonAnimation>(def);
    EXPECT_FALSE(s.valid());
    EXPECT_TRUE(logs.Contains("ghost.json"));
    Step(2);
    RenderList list;
    s.Draw(list);
    EXPECT_TRUE(list.commands().empty());
}

TEST_F(SkeletonComponentTest, RebuildingCountsAGenerationAndClearStateGoesToSetup) {
    auto& s = Make<SkeletonAnimation>(Def("reach", true));
    Step(2);
    const uint32_t before = s.generation();
    const Skeleton* old = s.skeleton();
    // Without force, a component that is already built keeps its skeleton and still reports
    // success.
    EXPECT_TRUE(s.Initialize(false));
    EXPECT_EQ(s.skeleton(), old);
    EXPECT_TRUE(s.Initialize(true));
    // The generation tells holders of bone or skeleton pointers that a rebuild has happened and
    // they must look them up again.
    EXPECT_EQ(s.generation(), before + 1);
    Step(2);
    // The rebuild starts the definition's animation anew, so reach poses the arm again without
    // another call.
    EXPECT_FLOAT_EQ(s.skeleton()->FindBone("arm")->localRotation(), 90.0f);
    // Unlike clearing a single track, which leaves the pose as it is, this also returns the bones
    // to setup.
    s.ClearState();
    EXPECT_EQ(s.state()->GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(s.skeleton()->FindBone("arm")->localRotation(), 0.0f);
}

TEST_F(SkeletonComponentTest, CopiesBuildASkeletonOfTheirOwn) {
    auto& original = Make<SkeletonAnimation>(Def("cycle", true));
    GameObject& copy = GameObject::Instantiate(original.gameObject());
    auto* cloned = copy.GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(cloned && cloned->valid());
    EXPECT_NE(cloned->skeleton(), original.skeleton());
    EXPECT_EQ(cloned->state()->GetCurrent(0)->animationName(), "cycle");
}

TEST_F(SkeletonComponentTest, BoneFollowerKeepsItsObjectOnTheBone) {
    auto& s = Make<SkeletonAnimation>(Def("reach", true), {5, 0});
    // The bow is a child of the hero and is given no skeleton, so the follower has to find it
    // through the parent.
    GameObject& bow = GameObject::Create("bow", &s.transform());
    auto& follower = bow.AddComponent<BoneFollower>("arm");
    follower.SetFollowFlip(true);
    Step(2);
    // The hero's x of 5 plus the arm's 1 gives 6; reach lifts the arm by 1 and turns it to 90
    // degrees.
    EXPECT_NEAR(bow.transform().position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(bow.transform().position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(bow.transform().rotation(), 90.0f, 1e-3f);

    s.skeleton()->SetFlipX(true);
    Step();
    EXPECT_NEAR(bow.transform().position().x, 4.0f, 1e-4f);
    // Following the flip shows as a negative y scale, the same mirroring that sprites get.
    EXPECT_LT(bow.transform().localScale().y, 0.0f);
    s.transform().SetPosition(Vec2{0, 10});
    Step();
    EXPECT_NEAR(bow.transform().position().y, 11.0f, 1e-4f);
}

TEST_F(SkeletonComponentTest, BoneFollowerReportsAnUnknownBoneOnce) {
    ScopedLogCapture logs;
    auto& s = Make<SkeletonAnimation>(Def());
    GameObject& other = GameObject::Create("marker");
    other.transform().SetPosition(Vec2{3, 3});
    auto& follower = other.AddComponent<BoneFollower>("tail");
    // This object has no skeleton above it, so the follower is told which one to use.
    follower.SetSkeleton(&s);
    Step(3);
    EXPECT_EQ(follower.bone(), nullptr);
    // With no bone to follow, the object is left where it was put.
    EXPECT_EQ(other.transform().position(), (Vec3{3, 3, 0}));
    int reports = 0;
    // Each comparison adds 0 or 1, so a report repeated on every one of the three frames would
    // count 3.
    for (const auto& line : logs.lines()) reports += line.find("no bone 'tail'") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace engine
