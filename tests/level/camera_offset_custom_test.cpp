#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/game_object.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "game/game_manager.h"
#include "level/camera_offset_custom.h"
#include "support/engine_fixture.h"

namespace {

using slowshot::CameraOffsetCustom;
using slowshot::GameManager;
using State = GameManager::GameState;

/// A rig following a player at the origin, and a zone around the origin (not yet tested by the
/// rig's check: tests call the transitions or step frames).
class CameraOffsetCustomTest : public testing_support::EngineTest {
protected:
    CameraOffsetCustomTest() {
        previousStore_ = engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        auto& camObject = engine::GameObject::Create("Main Camera");
        camObject.AddComponent<engine::Camera>();
        rig = &camObject.AddComponent<engine::CameraRig>();
        player = &engine::GameObject::Create("player");
        rig->AddCameraTarget(*player);
        boss = &engine::GameObject::Create("boss");
        boss->transform().SetPosition(engine::Vec2{8.0f, 0.0f});
        auto& zoneObject = engine::GameObject::Create("zone");
        zone = &zoneObject.AddComponent<CameraOffsetCustom>();
        zone->rig = rig;  // as the map builder hands it the scene camera's rig
        zone->size = {4.0f, 4.0f};
        zone->OffsetXTarget = 0.6f;
        zone->OffsetXBase = 0.2f;
        zone->onEntered = [this] { ++entries; };
        zone->onExited = [this] { ++exits; };
        rig->OffsetX = 0.2f;
    }
    ~CameraOffsetCustomTest() override {
        engine.reset();
        engine::Preferences::Install(std::move(previousStore_));
    }

    /// A game manager in `state`.
    GameManager& ManagerIn(State state) {
        auto& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        zone->gameManager = slowshot::InterfaceHandle<slowshot::IGameManager>(gm);
        if (state == State::Running || state == State::Pause) gm.ChangeState(State::Running);
        if (state == State::Pause) gm.ChangeState(State::Pause);
        EXPECT_EQ(gm.State(), state);
        return gm;
    }
    void Seconds(float s) { Step(static_cast<int>(s * 64.0f + 0.5f)); }

    engine::CameraRig* rig;
    engine::GameObject* player;
    engine::GameObject* boss;
    CameraOffsetCustom* zone;
    int entries = 0, exits = 0;

private:
    std::unique_ptr<engine::PreferenceStore> previousStore_;
};

TEST_F(CameraOffsetCustomTest, StartsWithTheDesignedSettings) {
    CameraOffsetCustom fresh;
    EXPECT_FLOAT_EQ(fresh.UpdateInterval, 0.1f);
    EXPECT_TRUE(fresh.UseTargetsMidPoint);
    EXPECT_FLOAT_EQ(fresh.duration, 2.0f);
}

TEST_F(CameraOffsetCustomTest, EntryRunsOnceUntilTheExitOrAReset) {
    zone->EnteredTrigger();
    zone->EnteredTrigger();
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(zone->insideTrigger);

    zone->OnReset();
    zone->EnteredTrigger();
    EXPECT_EQ(entries, 2);

    zone->ExitedTrigger();
    zone->ExitedTrigger();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(zone->insideTrigger);
    zone->EnteredTrigger();
    EXPECT_EQ(entries, 3);
}

TEST_F(CameraOffsetCustomTest, OffsetEasesToTheTargetInsideAndBackOutside) {
    Step();  // the player stands inside: the rig's check enters the zone
    EXPECT_EQ(entries, 1);
    Seconds(1.0f);
    EXPECT_GT(rig->OffsetX, 0.2f);
    EXPECT_LT(rig->OffsetX, 0.6f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(rig->OffsetX, 0.6f);

    player->transform().SetPosition(engine::Vec2{30.0f, 0.0f});
    Seconds(0.2f);
    EXPECT_EQ(exits, 1);
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(rig->OffsetX, 0.2f);

    player->transform().SetPosition(engine::Vec2{0.0f, 0.0f});  // walking in again enters again
    Seconds(0.2f);
    EXPECT_EQ(entries, 2);
}

TEST_F(CameraOffsetCustomTest, AnExitHalfwayTakesOverFromTheEntry) {
    Step();
    Seconds(1.0f);
    player->transform().SetPosition(engine::Vec2{30.0f, 0.0f});
    Seconds(2.2f);
    EXPECT_EQ(exits, 1);
    EXPECT_FLOAT_EQ(rig->OffsetX, 0.2f);  // the entry's change no longer pulls toward 0.6
}

TEST_F(CameraOffsetCustomTest, TheBossJoinsTheFramingOnlyWhileRunning) {
    struct Case {
        const char* name;
        State state;
        bool bossFollowed;
    };
    const Case cases[] = {
        {"Start", State::Start, false},
        {"Pause", State::Pause, false},
        {"Running", State::Running, true},
    };
    // Wide enough that the midpoint of player and boss stays inside.
    zone->size = {20.0f, 4.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager& gm = ManagerIn(c.state);
        zone->tfBoss = boss;
        zone->OnReset();
        rig->RemoveCameraTarget(*boss);
        rig->OffsetX = 0.2f;
        zone->EnteredTrigger();
        EXPECT_EQ(rig->IsCameraTarget(*boss), c.bossFollowed);
        zone->EnteredTrigger();  // a second entry adds nothing twice
        EXPECT_EQ(rig->targets().size(), c.bossFollowed ? 2u : 1u);
        engine::Destroy(gm.gameObject());
        Step();
        // The offset changes in every state (on scaled time, which a pause would stop).
        engine::Time::SetTimeScale(1.0f);
        Seconds(2.1f);
        EXPECT_FLOAT_EQ(rig->OffsetX, 0.6f);
        zone->ExitedTrigger();
        EXPECT_EQ(rig->IsCameraTarget(*boss), c.bossFollowed);  // the boss stays after the exit
    }
}

}  // namespace
