/*
 * Plays a map cinematic end to end and compares one shared log with the exact order of callbacks.
 * The fixture registers two placeable boss types; StartGame writes a boss map to the asset store,
 * wires player, map manager and game manager together, and activates the game manager, after which
 * a current map must exist. WalkTo then puts the player into the trigger box and Seconds lets the
 * flight, hold and return run. The boss and the player both write to the same log, so the tests
 * check the order between them as well as the calls themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/interface_handle.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/game_manager.h"
#include "level/camera_cinema.h"
#include "level/camera_map_hooks.h"
#include "level/i_cinema.h"
#include "level/map.h"
#include "level/map_object_types.h"
#include "map_manager_test_support.h"

namespace {

using level_test::MakeCatalogue;
using level_test::TinyMap;
using Lines = std::vector<std::string>;

// Turns each cinematic callback into one log line with its stop index. The callbacks dereference
// log unchecked, so the factory that adds this component sets the pointer straight away.
class CinemaBoss : public slowshot::UpdateMonoBeha, public slowshot::ICinema {
public:
    void OnTargetReached(int i) override { log->push_back("boss reached " + std::to_string(i)); }
    void OnTargetHoldFinished(int i) override { log->push_back("boss hold " + std::to_string(i)); }
    void OnFinished() override { log->push_back("boss finished"); }
    Lines* log = nullptr;
};

/// A boss that takes no part in cinematics.
class PlainBoss : public slowshot::UpdateMonoBeha {};

// Logs just the two calls a cinematic is expected to make on the player, idle and run. The other
// overrides stay empty so that a call to them adds nothing to the exact log comparisons.
class LoggingPlayer : public engine::Component, public slowshot::IPlayerSeam {
public:
    void Init() override {}
    void OnStart(engine::Vec3) override {}
    void OnIdle() override { log->push_back("player idle"); }
    void OnRun() override { log->push_back("player run"); }
    void Over() override {}
    void ClearEnemy() override {}
    Lines* log = nullptr;
};

/// A boss map with a cinematic box at x = 5 (one stop, a quarter second of flight, hold and
/// return), a camera with its rig, a gravity-free physics world and a game manager holding the
/// registry and a player tagged "Player" standing at the origin.
class CameraCinemaTest : public level_test::RegistryTest {
protected:
    CameraCinemaTest() {
        engine->AddSystem(std::make_unique<engine::PhysicsWorld>(engine::Vec2{0.0f, 0.0f}));
        slowshot::InstallCameraMapHooks();  // the game's scene assembly does it before a map loads
        auto& camObject = engine::GameObject::Create("Main Camera");
        camObject.AddComponent<engine::Camera>();
        camObject.AddComponent<engine::CameraRig>();
        // The factory below outlives this constructor, so it captures a plain pointer to the log
        // rather than a reference to a local. The pointer stays good because the destructor
        // unregisters the type before the log member is destroyed.
        Lines* sink = &log;
        slowshot::MapObjectTypes::Register({"test.cinema_boss",
                                            {},
                                            [sink](const slowshot::PlacedObjectDef& entry,
                                                   slowshot::MapBuildContext& ctx) -> engine::GameObject* {
                                                auto& o = engine::GameObject::Create("boss", &ctx.parent);
                                                o.transform().SetLocalPosition(engine::Vec3{entry.position});
                                                o.AddComponent<CinemaBoss>().log = sink;
                                                return &o;
                                            },
                                            {},
                                            {},
                                            {}});
        // Same placement as the first type, but its component does not implement ICinema, so the
        // cinematic finds a boss object with nobody to notify.
        slowshot::MapObjectTypes::Register({"test.plain_boss",
                                            {},
                                            [](const slowshot::PlacedObjectDef& entry,
                                               slowshot::MapBuildContext& ctx) -> engine::GameObject* {
                                                auto& o = engine::GameObject::Create("boss", &ctx.parent);
                                                o.transform().SetLocalPosition(engine::Vec3{entry.position});
                                                o.AddComponent<PlainBoss>();
                                                return &o;
                                            },
                                            {},
                                            {},
                                            {}});
    }
    // The type registry is reached through static calls and is not part of the fixture. Leaving
    // the entries in would carry the names, and a factory pointing at a dead log, into the next
    // test.
    ~CameraCinemaTest() override {
        slowshot::MapObjectTypes::Unregister("test.cinema_boss");
        slowshot::MapObjectTypes::Unregister("test.plain_boss");
    }

    // Builds the whole game around one boss type. The order matters: the map file and the player
    // come first, then the manager with its handles, then activation, then a few frames whose log
    // is thrown away.
    void StartGame(const std::string& bossType) {
        maps->mapdata = MakeCatalogue({1});
        using Json = engine::JsonValue;
        auto file = TinyMap(1, 0, 20.0f);
        file.Set("isBossMap", true);
        // Refers to the placed object by its id: "b1" here has to match the "id" in the objects
        // list, or the map has no boss to tell.
        file.Set("boss", "b1");
        file.Set("objects",
                 Json::MakeArray({Json::MakeObject(
                     {{"type", bossType}, {"id", "b1"}, {"position", Json::MakeArray({15, 0})}})}));
        // The stop lies at (15, 0), the same point where the boss is placed. Its index in the
        // stops list is 0, which is the number the boss callbacks log.
        const Json stop = Json::MakeObject(
            {{"point", Json::MakeArray({15, 0})}, {"easeInDuration", 0.25}, {"holdDuration", 0.25}});
        file.Set("cinematics", Json::MakeArray({Json::MakeObject({{"name", "Intro"},
                                                                  {"position", Json::MakeArray({5, 0})},
                                                                  {"size", Json::MakeArray({1, 10})},
                                                                  {"endDuration", 0.25},
                                                                  {"stops", Json::MakeArray({stop})}})}));
        // The file goes to the path the catalogue gives for its first map, and has to be there
        // before the manager is activated below.
        WriteAsset(maps->mapdata.chapters[0].maps[0].path, file);

        player = &engine::GameObject::Create("Player");
        player->SetTag("Player");
        player->AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
        player->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.5f, 1.0f});
        auto& seam = player->AddComponent<LoggingPlayer>();
        seam.log = &log;

        auto& managerObject = engine::GameObject::Create("GameManager");
        // Kept inactive while the handles are filled in. Otherwise the component could start its
        // life with no map manager, player or scene set.
        managerObject.SetActive(false);
        auto& gm = managerObject.AddComponent<slowshot::GameManager>();
        gm.mapManager = slowshot::InterfaceHandle<slowshot::IMapManagerSeam>(*maps);
        gm.player = slowshot::InterfaceHandle<slowshot::IPlayerSeam>(seam);
        gm.SetScene(scene);
        scene->gameManager = slowshot::InterfaceHandle<slowshot::IGameManager>(gm);
        scene->playerControls = slowshot::InterfaceHandle<slowshot::IPlayerSeam>(seam);
        // Activation is the step that starts the game; by the next line the map manager must
        // already hold a current map.
        managerObject.SetActive(true);
        ASSERT_NE(maps->currentMap(), nullptr);
        Step(2);
        // Start-up may log player calls of its own. Clearing here lets each test compare the log
        // with exactly what the cinematic adds.
        log.clear();
    }
    // Moves the player in one jump, then runs three frames so that the physics can report the
    // overlap with the trigger box. Three frames at 64 per second are about 0.05 s, well short of
    // the 0.25 s flight, so the first stop is not reached yet when this returns.
    void WalkTo(float x) {
        player->transform().SetPosition(engine::Vec2{x, 0.0f});
        Step(3);
    }
    // Converts seconds to frames at 64 per second, adding a half so that the cast rounds to the
    // nearest frame: 1.0 gives 64 and 0.2 gives 12.8, hence 13.
    void Seconds(float s) { Step(static_cast<int>(s * 64.0f + 0.5f)); }

    Lines log;
    engine::GameObject* player = nullptr;
};

TEST_F(CameraCinemaTest, ThePlayerWalkingInPlaysItHaltingTheMapAndTellingTheBoss) {
    StartGame("test.cinema_boss");
    WalkTo(5.0f);
    // The player is halted at once, while the camera is still flying, so no boss line may appear
    // here.
    EXPECT_EQ(log, (Lines{"player idle"}));
    EXPECT_TRUE(maps->paused());

    // Flight, hold and return take 0.25 s each, 0.75 s in all, so one second is enough to see the
    // end.
    Seconds(1.0f);
    // The player runs again before the boss hears that the cinematic is over. Swapping these two
    // calls would fail this comparison.
    EXPECT_EQ(log, (Lines{"player idle", "boss reached 0", "boss hold 0", "player run", "boss finished"}));
    EXPECT_FALSE(maps->paused());
}

TEST_F(CameraCinemaTest, ABossThatTakesNoPartStillSeesTheMapHaltAndGoOn) {
    StartGame("test.plain_boss");
    WalkTo(5.0f);
    EXPECT_TRUE(maps->paused());
    Seconds(1.0f);
    // The same cinematic without the boss lines: a missing ICinema skips the notifications but
    // neither the halt nor the resume.
    EXPECT_EQ(log, (Lines{"player idle", "player run"}));
    EXPECT_FALSE(maps->paused());
}

TEST_F(CameraCinemaTest, OnlyThePlayerStartsIt) {
    StartGame("test.cinema_boss");
    // Changes nothing but the tag. The body, collider and player component stay, so the tag alone
    // decides whether the box reacts.
    player->SetTag("Untagged");
    WalkTo(5.0f);
    Seconds(1.0f);
    // A cinematic that had started would also be over after a second, with the map running again.
    // The empty log is what shows that it never began.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(maps->paused());
}

}  // namespace
