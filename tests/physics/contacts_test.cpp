/*
 * Steps a 2D physics world and checks which contact messages reach listening objects, and in what
 * order. A test builds objects with the fixture's helpers, attaches listeners with Listen, changes
 * something, calls StepFixed and compares the shared log. An entry such as
 * "zone:TriggerEnter:carrier" names the hearer first and the other object last. Callbacks set on a
 * listener run in addition to that logging and let a test change the world in the middle of a
 * dispatch. Messages come out of a step and not out of the change itself, so the order of change,
 * step and comparison matters throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "physics_test_support.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, TriggerEnterAndExitArriveAfterTheStepForBothSides) {
    GameObject& zone = MakeBox("zone", {0, 0}, {2, 2}, true);
    GameObject& carrier = MakeCarrier("carrier", {-5, 0});
    Listen(zone);
    Listen(carrier);
    // The zone spans -1 to 1 and the carrier sits at x -5, so this step gives a baseline with no
    // contact.
    StepFixed();
    EXPECT_TRUE(log.empty());

    carrier.transform().SetPosition(Vec2{0, 0});
    EXPECT_TRUE(log.empty()) << "nothing is reported before a step";
    StepFixed();
    EXPECT_EQ(log, (Log{"zone:TriggerEnter:carrier", "carrier:TriggerEnter:zone"}));

    log.clear();
    StepFixed(3);
    EXPECT_TRUE(log.empty()) << "a contact that goes on is not reported again";

    carrier.transform().SetPosition(Vec2{5, 0});
    StepFixed();
    EXPECT_EQ(log, (Log{"zone:TriggerExit:carrier", "carrier:TriggerExit:zone"}));
}

TEST_F(ContactsTest, HandlersRunWithTheWorldUnlockedAndTransformsWrittenBack) {
    world->SetGravity({0, -10});
    GameObject& zone = MakeBox("zone", {0, 0}, {4, 1}, true);
    GameObject& ball = GameObject::Create("ball");
    // The ball's lowest point is 1.2 - 0.5 = 0.7 and the zone's top is at 0.5, so the ball must
    // fall about 0.2 before the enter can fire.
    ball.transform().SetPosition(Vec2{0, 1.2f});
    auto& rb = ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>(0.5f);
    bool sawNewCollider = false;
    Vec2 transformAtEnter, bodyAtEnter;
    Listen(zone).onTriggerEnter = [&](Collider2D&) {
        // Box2D refuses new bodies mid-step; a collider made here must be usable at once.
        MakeBox("made in handler", {10, 0});
        // The ray runs from x 8 to x 13 and so crosses the box just made at x 10. A hit proves
        // that the new collider can already be queried inside the handler.
        sawNewCollider = static_cast<bool>(world->Raycast({8, 0}, {1, 0}, 5));
        transformAtEnter = ball.transform().position().xy();
        bodyAtEnter = rb.position();
    };
    // Stops at the first enter; the cap of 50 steps turns a missing enter into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 50 && !sawNewCollider; ++i) StepFixed();
    EXPECT_TRUE(sawNewCollider);
    // Exact equality is intended: the handler must see the position the step produced, not the one
    // from before it.
    EXPECT_EQ(transformAtEnter, bodyAtEnter);
    EXPECT_LT(bodyAtEnter.y, 1.2f);
}

// One way for code to move a carrier. The lambdas in the table capture nothing, so they convert to
// this plain function pointer.
struct MoveCase {
    const char* name;
    void (*move)(GameObject& carrier, Vec2 to);
};

TEST_F(ContactsTest, GravityFreeDynamicTriggerMovedByCodeMeetsStaticAndKinematic) {
    const MoveCase cases[] = {
        {"transform", [](GameObject& o, Vec2 to) { o.transform().SetPosition(to); }},
        {"SetTransform", [](GameObject& o, Vec2 to) { o.GetComponent<Rigidbody2D>()->SetTransform(to, 0); }},
        {"MovePosition", [](GameObject& o, Vec2 to) { o.GetComponent<Rigidbody2D>()->MovePosition(to); }},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        GameObject& wall = MakeBox("wall", {0, 0});
        GameObject& lift = MakeBox("lift", {0, 10});
        lift.AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
        GameObject& carrier = MakeCarrier("carrier", {-5, 0});
        Listen(carrier);
        StepFixed();
        c.move(carrier, {0, 0});
        StepFixed(2);  // MovePosition arrives at the end of the step, and is seen by the next
        // Leaves the static wall at the origin for the kinematic lift at y 10, so one log covers
        // the exit from the first and the enter on the second.
        c.move(carrier, {0, 10});
        StepFixed(2);
        EXPECT_EQ(
            log, (Log{"carrier:TriggerEnter:wall", "carrier:TriggerExit:wall", "carrier:TriggerEnter:lift"}));
        engine::Destroy(wall);
        engine::Destroy(lift);
        engine::Destroy(carrier);
        // Destroy does not take effect on the spot, so a step is run before the next case builds
        // objects at the same positions. Whatever this step logs is wiped by the clear at the top
        // of the loop.
        StepFixed();
    }
}

TEST_F(ContactsTest, SleepingCarrierStillWakesWhenMoved) {
    MakeBox("zone", {0, 0}, {1, 1}, true);
    GameObject& carrier = MakeCarrier("carrier", {-5, 0});
    Listen(carrier);
    StepFixed(100);  // long enough for Box2D to put it to sleep
    // Without this check the test could pass with a carrier that never slept, and would then prove
    // nothing about waking.
    ASSERT_FALSE(carrier.GetComponent<Rigidbody2D>()->IsAwake());
    carrier.transform().SetPosition(Vec2{0, 0});
    StepFixed();
    EXPECT_EQ(log, (Log{"carrier:TriggerEnter:zone"}));
}

// Box2D makes contacts only where one body is dynamic; this is why carriers are dynamic.
TEST_F(ContactsTest, KinematicTriggerAgainstStaticReportsNothing) {
    MakeBox("zone", {0, 0}, {1, 1}, true);
    GameObject& mover = MakeBox("mover", {-5, 0}, {1, 1}, true);
    mover.AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    Listen(mover);
    StepFixed();
    mover.transform().SetPosition(Vec2{0, 0});
    // The two boxes now overlap at the origin. Several steps are run so that a report arriving
    // late would be caught as well.
    StepFixed(3);
    EXPECT_TRUE(log.empty());
}

// One row of the layer table: the layers of both objects, whether that pair is ignored, and
// whether an enter is expected.
struct LayerCase {
    const char* name;
    int zoneLayer;
    int carrierLayer;
    bool ignorePair;
    bool expectContact;
};

TEST_F(ContactsTest, LayerCollisionMatrixDecidesWhoTouches) {
    const LayerCase cases[] = {
        {"default: all collide", 3, 5, false, true},
        {"pair ignored", 3, 5, true, false},
        {"same layer ignored with itself", 4, 4, true, false},
        {"other pair ignored only", 3, 6, false, true},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The matrix belongs to the world and outlives a loop pass, so pairs ignored by an earlier
        // row are switched back on first. Otherwise the row for 3 and 5 would leak into later
        // ones.
        world->IgnoreLayerCollision(3, 5, false);
        world->IgnoreLayerCollision(4, 4, false);
        if (c.ignorePair) world->IgnoreLayerCollision(c.zoneLayer, c.carrierLayer);
        world->IgnoreLayerCollision(3, 7);  // unrelated, always set
        GameObject& zone = MakeBox("zone", {0, 0}, {1, 1}, true, c.zoneLayer);
        GameObject& carrier = MakeCarrier("carrier", {0, 0}, {1, 1}, c.carrierLayer);
        Listen(carrier);
        StepFixed();
        EXPECT_EQ(!log.empty(), c.expectContact);
        engine::Destroy(zone);
        engine::Destroy(carrier);
        StepFixed();
    }
}

TEST_F(ContactsTest, IgnoringALayerPairOrChangingLayerEndsOngoingContacts) {
    MakeBox("zone", {0, 0}, {1, 1}, true, 3);
    GameObject& carrier = MakeCarrier("carrier", {0, 0}, {1, 1}, 5);
    Listen(carrier);
    StepFixed();
    ASSERT_EQ(log, (Log{"carrier:TriggerEnter:zone"}));

    // The carrier has not moved, so the exit can only come from the changed matrix. This applies
    // to a contact that already exists, not just to new ones.
    world->IgnoreLayerCollision(3, 5);
    StepFixed(2);
    EXPECT_EQ(log, (Log{"carrier:TriggerEnter:zone", "carrier:TriggerExit:zone"}));

    carrier.SetLayer(6);  // 3 and 6 still collide
    StepFixed(2);
    EXPECT_EQ(log.back(), "carrier:TriggerEnter:zone");
    // Enter, exit and enter again make three entries; a higher count would mean that a change was
    // reported twice.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ContactsTest, DisablingAColliderEndsItsContactsWithAnExitOnBothSides) {
    GameObject& zone = MakeBox("zone", {0, 0}, {1, 1}, true);
    GameObject& carrier = MakeCarrier("carrier", {0, 0});
    Listen(zone);
    Listen(carrier);
    StepFixed();
    log.clear();

    // Only the collider is switched off. The zone object and its listener stay active, which is
    // why the zone still hears its own exit.
    zone.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_TRUE(log.empty()) << "the exit waits for the step";
    StepFixed();
    EXPECT_EQ(log, (Log{"zone:TriggerExit:carrier", "carrier:TriggerExit:zone"}));

    log.clear();
    zone.GetComponent<BoxCollider2D>()->SetEnabled(true);
    StepFixed();
    EXPECT_EQ(log, (Log{"zone:TriggerEnter:carrier", "carrier:TriggerEnter:zone"}));
}

TEST_F(ContactsTest, DeactivatedObjectsListenersMissTheExitButTheOtherSideGetsIt) {
    GameObject& zone = MakeBox("zone", {0, 0}, {1, 1}, true);
    GameObject& carrier = MakeCarrier("carrier", {0, 0});
    Listen(zone);
    Listen(carrier);
    StepFixed();
    log.clear();
    // Deactivating the whole object silences its listener too, unlike disabling just a collider,
    // so only the zone's side of the exit is logged.
    carrier.SetActive(false);
    StepFixed();
    EXPECT_EQ(log, (Log{"zone:TriggerExit:carrier"}));
}

TEST_F(ContactsTest, DestroyedColliderDropsTheExitAndAFreshOneEntersAgain) {
    GameObject& zone = MakeBox("zone", {0, 0}, {1, 1}, true);
    Listen(zone);
    GameObject& first = MakeCarrier("first", {0, 0});
    StepFixed();
    ASSERT_EQ(log, (Log{"zone:TriggerEnter:first"}));

    engine::Destroy(first);
    StepFixed(2);
    EXPECT_EQ(log, (Log{"zone:TriggerEnter:first"})) << "the exit names a collider that no longer exists";

    // Takes the same place as the destroyed carrier. It must count as a new contact and not as a
    // continuation of the old one.
    MakeCarrier("second", {0, 0});
    StepFixed();
    EXPECT_EQ(log, (Log{"zone:TriggerEnter:first", "zone:TriggerEnter:second"}));
}

TEST_F(ContactsTest, ChangingBodiesDuringDispatchIsSafe) {
    GameObject& zone = MakeBox("zone", {0, 0}, {4, 4}, true);
    // Apart from each other (they are dynamic triggers too, and would touch).
    GameObject* carriers[] = {&MakeCarrier("a", {-1.5f, 0}), &MakeCarrier("b", {0, 0}),
                              &MakeCarrier("c", {1.5f, 0})};
    for (GameObject* o : carriers) Listen(*o);
    std::string first, switchedOff;
    Listen(zone).onTriggerEnter = [&](Collider2D& other) {
        // Only the first enter changes the world. The later ones, for the remaining carrier and
        // for "late", must pass through without destroying or deactivating anything.
        if (!first.empty()) return;
        // The first handler destroys that carrier, deactivates another one whose enter is still
        // waiting in this batch, and makes a new body right inside the zone.
        first = other.gameObject().name();
        // Picks a carrier other than the one being announced: "b" if that is "a", otherwise "a".
        GameObject* off = carriers[0] == &other.gameObject() ? carriers[1] : carriers[0];
        switchedOff = off->name();
        engine::Destroy(other.gameObject());
        off->SetActive(false);
        MakeCarrier("late", {0, 1.5f});
    };
    StepFixed();
    ASSERT_FALSE(first.empty());
    // The test does not rely on the order in which the three contacts are reported, so the
    // untouched carrier is worked out by name. If "a" came first, "b" was switched off and "c" is
    // left.
    std::string third;
    for (const char* name : {"a", "b", "c"})
        if (name != first && name != switchedOff) third = name;
    ASSERT_FALSE(third.empty());
    // The destroyed carrier still hears its own enter, because the destruction requested in the
    // zone's handler has not yet been carried out at that point.
    EXPECT_EQ(log, (Log{"zone:TriggerEnter:" + first, first + ":TriggerEnter:zone",
                        "zone:TriggerEnter:" + third, third + ":TriggerEnter:zone"}))
        << "the deactivated carrier's enter is dropped, not delivered late";
    StepFixed(2);
    // Just one entry is added. The destroyed carrier causes no exit, the deactivated one was never
    // announced, and "late" has no listener of its own.
    ASSERT_EQ(log.size(), 5u) << testing::PrintToString(log);
    EXPECT_EQ(log[4], "zone:TriggerEnter:late") << "a body made in a handler touches from the next step";
}

TEST_F(ContactsTest, AColliderSwitchedOffByAnEarlierHandlerIsNotAnnounced) {
    GameObject& zone = MakeBox("zone", {0, 0}, {4, 4}, true);
    MakeCarrier("a", {0, 0});
    MakeCarrier("b", {0.5f, 0});
    int enters = 0;
    // Both carriers overlap the zone in the same step, so the second enter is already waiting when
    // this handler disables the collider.
    Listen(zone).onTriggerEnter = [&](Collider2D&) {
        ++enters;
        zone.GetComponent<BoxCollider2D>()->SetEnabled(false);  // fires once, like a checkpoint
    };
    StepFixed(3);
    EXPECT_EQ(enters, 1);
    // The announced carrier gets its exit; the other was never announced, so it gets none.
    ASSERT_EQ(log.size(), 2u);
    // Either carrier may be announced first, so the name is read from the log: the text after the
    // last colon of "zone:TriggerEnter:a" is "a". The exit must name the same one.
    const std::string who = log[0].substr(log[0].rfind(':') + 1);
    EXPECT_EQ(log[1], "zone:TriggerExit:" + who);
}

TEST_F(ContactsTest, SolidContactCarriesNormalPointsAndRelativeVelocity) {
    world->SetGravity({0, -10});
    GameObject& ground = GameObject::Create("ground");
    ground.AddComponent<engine::EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {5, 0}});
    GameObject& box = GameObject::Create("box");
    // The box's lower face starts at 2 - 0.5 = 1.5 above the ground, which lets it gain speed
    // before the impact. Falling 1.5 at 10 gives roughly 5.5, well over the 1.0 checked below.
    box.transform().SetPosition(Vec2{0, 2});
    box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>(Vec2{1, 1});
    std::vector<engine::Collision2D> seen;
    Vec2 boxNormal, groundNormal, boxRelative;
    int points = 0;
    Listen(box).onCollisionEnter = [&](const engine::Collision2D& c) {
        boxNormal = c.normal;
        boxRelative = c.relativeVelocity;
        points = c.pointCount;
    };
    Listen(ground).onCollisionEnter = [&](const engine::Collision2D& c) { groundNormal = c.normal; };
    StepFixed(60);
    // A single enter on both sides also shows that the box settles without leaving the ground and
    // landing again.
    ASSERT_EQ(log, (Log{"ground:CollisionEnter:box", "box:CollisionEnter:ground"}));
    EXPECT_NEAR(boxNormal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(boxNormal.y, 1.0f, 1e-4f) << "pointing away from the ground, towards the box";
    EXPECT_NEAR(groundNormal.y, -1.0f, 1e-4f);
    // A flat face lying on a straight edge touches at its two corners.
    EXPECT_EQ(points, 2);
    EXPECT_GT(boxRelative.y, 1.0f) << "the ground's velocity minus the falling box's";
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f) << "resting on the ground";
}

TEST_F(ContactsTest, SeveralPiecesOfOneColliderCountAsOneContact) {
    GameObject& ground = GameObject::Create("ground");
    // Three points make two segments that meet at x 0. The carrier is 2 wide and spans -1 to 1, so
    // it overlaps both.
    ground.AddComponent<engine::EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {0, 0}, {5, 0}});
    GameObject& l = GameObject::Create("L");
    l.transform().SetPosition(Vec2{20, 0});
    // Concave: cut into several Box2D pieces.
    l.AddComponent<engine::PolygonCollider2D>(
        std::vector<Vec2>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    GameObject& carrier = MakeCarrier("carrier", {0, 0}, {2, 2});  // across both edge segments
    Listen(carrier);
    StepFixed();
    EXPECT_EQ(log, (Log{"carrier:TriggerEnter:ground"}));
    // The carrier now covers 19.5 to 21.5 by -0.5 to 1.5, which includes the L's inner corner at
    // (21, 1), where the pieces meet.
    carrier.transform().SetPosition(Vec2{20.5f, 0.5f});  // inside two pieces of the L
    StepFixed();
    EXPECT_EQ(log,
              (Log{"carrier:TriggerEnter:ground", "carrier:TriggerExit:ground", "carrier:TriggerEnter:L"}));
}

TEST_F(ContactsTest, RebuildingATouchingShapeSaysNothing) {
    GameObject& zone = MakeBox("zone", {0, 0}, {2, 2}, true);
    MakeCarrier("carrier", {0, 0});
    Listen(zone);
    StepFixed();
    ASSERT_EQ(log.size(), 1u);
    // Size and scale both enlarge the zone around the same centre, so the carrier stays inside
    // while the shape is remade.
    zone.GetComponent<BoxCollider2D>()->SetSize({3, 3});
    zone.transform().SetLocalScale({1.5f, 1.5f});
    StepFixed(2);
    EXPECT_EQ(log.size(), 1u) << "still touching: no exit and enter for the rebuild";
    // Moves the shape clear of the carrier, which shows that a rebuild does report an exit when
    // the contact has really ended.
    zone.GetComponent<BoxCollider2D>()->SetOffset({10, 0});
    StepFixed();
    EXPECT_EQ(log.back(), "zone:TriggerExit:carrier");
}

TEST_F(ContactsTest, CollidersOnChildrenReportToTheBodysObjectToo) {
    MakeBox("zone", {0, 0}, {1, 1}, true);
    GameObject& player = GameObject::Create("player");
    player.transform().SetPosition(Vec2{-5, 0});
    player.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
    // The child carries the collider and the parent the body. Moving the player moves the hit
    // zone, and the child's listener hears the contact before the player's.
    GameObject& hitZone = GameObject::Create("hitZone", &player.transform());
    hitZone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    Listen(player);
    Listen(hitZone);
    StepFixed();
    player.transform().SetPosition(Vec2{0, 0});
    StepFixed();
    EXPECT_EQ(log, (Log{"hitZone:TriggerEnter:zone", "player:TriggerEnter:zone"}));
}

TEST_F(ContactsTest, TimeScaleZeroStepsNothingAndReportsNothing) {
    GameObject& zone = MakeBox("zone", {0, 0}, {1, 1}, true);
    GameObject& carrier = MakeCarrier("carrier", {-5, 0});
    Listen(zone);
    StepFixed();
    engine::Time::SetTimeScale(0.0f);
    carrier.transform().SetPosition(Vec2{0, 0});
    StepFixed(10);
    EXPECT_TRUE(log.empty());
    // The step below would do nothing if the scale stayed at zero. The overlap set up during the
    // pause is then reported once.
    engine::Time::SetTimeScale(1.0f);
    StepFixed();
    EXPECT_EQ(log, (Log{"zone:TriggerEnter:carrier"}));
}

TEST_F(ContactsTest, DisabledListenerComponentHearsNothing) {
    GameObject& zone = MakeBox("zone", {0, 0}, {1, 1}, true);
    MakeCarrier("carrier", {0, 0});
    // The same overlap would give an enabled listener on the zone an enter.
    Listen(zone).SetEnabled(false);
    StepFixed();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace physics_test
