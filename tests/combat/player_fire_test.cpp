#include <gtest/gtest.h>

#include "player_fixtures.h"

namespace combat_test {
namespace {

using slowshot::PlayerEState;

/// Running with the aim line on, so the per-frame update aims and fires.
class PlayerFireTest : public PlayerTest {
protected:
    void Aim(slowshot::ItemID weapon) {
        slowshot::CurrentUser::main()->weapon = weapon;
        StartRunning();
        slowshot::PlayerStateParams aim;
        aim.state = PlayerEState::Run;
        aim.loopState = true;
        aim.enableGunLine = true;
        player->OnPathOrders(aim);
    }
    /// One frame of the player's update with the touch as given (the input manager's flags).
    void Frame(bool press, bool hold, float dt = kDelta) {
        input->press = press;
        input->hold = hold;
        input->deltaTime = dt;
        player->OnUpdate();
    }
};

TEST_F(PlayerFireTest, TapFiresAlongTheGunBones) {
    Aim(kBow);
    Frame(true, true);
    ASSERT_EQ(bowGun->shots.size(), 1u);
    // The arm points along +x: up turned onto +x is -90 degrees about z.
    const engine::Vec3 euler = bowGun->shots[0];
    const float z = std::fmod(euler.z + 360.0f, 360.0f);
    EXPECT_NEAR(z, 270.0f, 1e-3f);
    const auto muzzle = player->FindBoneWorldPosition("gun2");
    ASSERT_TRUE(muzzle.has_value());
    EXPECT_NEAR(bowGun->from[0].x, muzzle->x, 1e-4f);
    EXPECT_EQ(Current(slowshot::Player::kTrackShot), "Attack");
    EXPECT_EQ(audio.sounds.back(), "Player_Ban_Cung");
    EXPECT_EQ(audio.haptics, 1);
    Frame(false, true);  // holding a single-shot gun fires nothing more
    EXPECT_EQ(bowGun->shots.size(), 1u);
}

TEST_F(PlayerFireTest, EmptyGunShowsNoAmmoUnlessTheTutorialShows) {
    struct Case {
        const char* name;
        bool tutorial;
        size_t shots;
        int noAmmo;
    };
    const Case cases[] = {{"empty: no-ammo text, no shot", false, 0, 1},
                          {"tutorial: fires anyway", true, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Aim(kBow);
        bowGun->shots.clear();
        fx.calls.clear();
        bowGun->SetCapacity(0);
        hud.tutorial = c.tutorial;
        hud.endTutorial = 0;
        Frame(true, true);
        EXPECT_EQ(bowGun->shots.size(), c.shots);
        EXPECT_EQ(fx.Count("noammo"), c.noAmmo);
        EXPECT_EQ(hud.endTutorial, c.tutorial ? 1 : 0);
    }
}

TEST_F(PlayerFireTest, AutomaticFireIsQuantisedToFrames) {
    Aim(kAuto);
    ASSERT_EQ(player->currentGun(), autoGun);
    // TimeNextShot is 4 frames: the timer reaches 0 after four subtractions and fires on the
    // fifth frame, so held fire comes every 5 frames while shots remain.
    std::vector<int> shotFrames;
    for (int frame = 0; frame < 30; ++frame) {
        const size_t before = autoGun->shots.size();
        Frame(frame == 0, true);
        if (autoGun->shots.size() > before) shotFrames.push_back(frame);
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{0, 5, 10, 15, 20}));
    EXPECT_EQ(autoGun->Capacity(), 0);
}

TEST_F(PlayerFireTest, AutomaticReleaseAndPressFiresAtOnce) {
    Aim(kAuto);
    Frame(true, true);
    Frame(false, true);
    Frame(false, false);
    Frame(true, true);
    EXPECT_EQ(autoGun->shots.size(), 2u);
}

TEST_F(PlayerFireTest, NoFiringWhileTheLineIsOff) {
    Aim(kBow);
    player->ClearEnemy();
    Frame(true, true);
    EXPECT_TRUE(bowGun->shots.empty());
}

}  // namespace
}  // namespace combat_test
