/*
 * Fires guns built from the fixture's catalogue and checks what comes out: bullets in flight,
 * shots left in the magazine, the number sent to the HUD and the mission count. A shot starts
 * either with PlayerFire, which applies the magazine rule, or with CreateBullet, which makes a
 * bullet directly. GunTrigger sits above PlayerFire and turns a pressed and held button into
 * shots. Bursts advance with the engine's frames, while the trigger advances only by the delta
 * handed to it, so its tests need no engine step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "gun_fixtures.h"
#include "meta/config_data_manager.h"

namespace combat_test {
namespace {

using slowshot::ItemID;

TEST_F(GunTest, TheMagazineRuleWithAndWithoutTheTutorial) {
    struct Case {
        const char* name;
        int capacity;
        bool tutorial;
        bool fires;
        int capacityAfter;
        int shown;  // what the HUD counter shows
    };
    // A gun fires when it has a shot left or the tutorial is open. The empty tutorial shot takes
    // the magazine from 0 to -1, yet the HUD is sent 0. A shown value of -1 means the HUD must be
    // sent nothing.
    const Case cases[] = {
        {"a loaded gun fires and spends one", 2, false, true, 1, 1},
        {"the last shot shows 0", 1, false, true, 0, 0},
        {"an empty gun outside the tutorial fires nothing", 0, false, false, 0, -1},
        {"an empty gun during the tutorial still fires once", 0, true, true, -1, 0},
        {"a loaded gun during the tutorial spends as usual", 2, true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& gun = MakeGun<slowshot::SingleGun>(ItemID::WEAPON_SINGLE_STEEL_BOW);
        // Comes after MakeGun, whose Init has already filled the magazine from the record.
        gun.SetCapacity(c.capacity);
        hud.tutorial = c.tutorial;
        hud.shown.clear();
        // Bullets of earlier cases are still in flight, so only the difference belongs to this
        // shot.
        const size_t before = InFlight().size();
        EXPECT_EQ(gun.PlayerFire({0, 0, 0}, {0, 0, 0}), c.fires);
        EXPECT_EQ(InFlight().size() - before, c.fires ? 1u : 0u);
        EXPECT_EQ(gun.Capacity(), c.capacityAfter);
        EXPECT_FALSE(hud.tutorial && c.fires) << "firing ends the tutorial";
        if (c.shown >= 0) {
            ASSERT_EQ(hud.shown.size(), 1u);
            EXPECT_EQ(hud.shown[0], c.shown);
        } else {
            EXPECT_TRUE(hud.shown.empty());
        }
    }
}

// Three bullets are made and one counts. CreateBullet alone is enough to raise the count, and the
// gun's isPlayerGun flag decides it.
TEST_F(GunTest, OnlyThePlayersGunCountsFireBullets) {
    auto& mine = MakeGun<slowshot::SingleGun>(ItemID::WEAPON_SINGLE_STEEL_BOW, true);
    auto& enemy = MakeGun<slowshot::SingleGun>(ItemID::WEAPON_SINGLE_STEEL_BOW, false);
    ASSERT_NE(mine.CreateBullet({0, 0, 0}, {}), nullptr);
    ASSERT_NE(enemy.CreateBullet({0, 0, 0}, {}), nullptr);
    ASSERT_NE(enemy.CreateBullet({0, 0, 0}, {}), nullptr);
    EXPECT_EQ(FiredForMissions(), 1);
}

TEST_F(GunTest, AWeaponWithoutARecordFallsBackToTheDefaultWithALogLine) {
    std::vector<std::string> lines;
    // The sink refers to the local list, so the old one goes back as soon as the gun is made; left
    // in place it would outlive what it writes to.
    auto old = engine::Log::SetSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto& gun = MakeGun<slowshot::SingleGun>(ItemID::WEAPON_ULTIMATE_2);
    engine::Log::SetSink(old);
    ASSERT_TRUE(gun.hasGunData());
    EXPECT_EQ(gun.gunData().id, slowshot::kDefaultWeapon);
    // The capacity of the default weapon's record, which shows that the whole record was taken
    // over and not just its id.
    EXPECT_EQ(gun.Capacity(), 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("WEAPON_ULTIMATE_2"), std::string::npos);
}

// The order of choice is the wanted weapon's gun, then the default weapon's, then the first in the
// list. Null is left for an empty list, so a caller that may pass one has to check.
TEST_F(GunTest, FindGunNeverLeavesThePlayerWithoutAGun) {
    auto& steel = MakeGun<slowshot::SteelBowGun>(ItemID::WEAPON_SINGLE_STEEL_BOW);
    auto& burst = MakeGun<slowshot::BurstGun>(ItemID::WEAPON_BURST_GIANT_CRYSTAL);
    // The burst gun comes first on purpose: if the default were missed, the fallback to the first
    // gun would give a different answer.
    std::vector<engine::Handle<slowshot::BaseGun>> guns{&burst, &steel};
    EXPECT_EQ(slowshot::FindGun(guns, ItemID::WEAPON_BURST_GIANT_CRYSTAL), &burst);
    EXPECT_EQ(slowshot::FindGun(guns, ItemID::WEAPON_SUPER_2), &steel) << "the default weapon's gun";
    std::vector<engine::Handle<slowshot::BaseGun>> noDefault{&burst};
    EXPECT_EQ(slowshot::FindGun(noDefault, ItemID::WEAPON_SUPER_2), &burst) << "the first gun";
    EXPECT_EQ(slowshot::FindGun({}, ItemID::WEAPON_SUPER_2), nullptr);
}

// The first bullet leaves inside PlayerFire and the other two 8 and 16 frames later. The burst
// costs one shot, so the capacity goes from 3 to 2.
TEST_F(GunTest, ABurstFiresItsBulletsOnScaledTimeWithSpreadAndCostsOne) {
    auto& gun = MakeGun<slowshot::BurstGun>(ItemID::WEAPON_BURST_GIANT_CRYSTAL);
    const float angle = 30.0f;
    ASSERT_TRUE(gun.PlayerFire({1, 2, 0}, {0, 0, angle}));
    EXPECT_EQ(gun.Capacity(), 2);
    std::vector<int> countByFrame;
    countByFrame.push_back(static_cast<int>(InFlight().size()));
    for (int f = 1; f <= 17; ++f) {  // 1/64 s frames: 0.125 s is 8 frames
        Step();
        countByFrame.push_back(static_cast<int>(InFlight().size()));
    }
    EXPECT_EQ(countByFrame[0], 1);
    EXPECT_EQ(countByFrame[7], 1);
    EXPECT_EQ(countByFrame[8], 2);
    EXPECT_EQ(countByFrame[15], 2);
    EXPECT_EQ(countByFrame[16], 3);
    std::vector<float> angles;
    for (auto* b : InFlight()) angles.push_back(b->transform().rotation());
    // Stops here if a bullet is missing, as the lines below index into the list.
    ASSERT_EQ(angles.size(), 3u);
    // Counts the bullets that kept the exact angle, so the check does not rely on the order in
    // which InFlight returns them.
    int exact = 0;
    for (float a : angles) {
        EXPECT_LE(std::fabs(a - angle), slowshot::BurstGun::kSpreadDegrees + 1e-3f);
        if (a == angle) ++exact;
    }
    EXPECT_GE(exact, 1) << "the first bullet keeps the angle";
    EXPECT_NE(angles[1], angles[2]) << "each spread is drawn anew";
}

TEST_F(GunTest, SlowMotionStretchesTheBurst) {
    auto& gun = MakeGun<slowshot::BurstGun>(ItemID::WEAPON_BURST_GIANT_CRYSTAL);
    // At half speed 8 frames give 8/64 x 0.5 = 0.0625 s, short of the 0.125 s wait; the next 8
    // complete it.
    engine::Time::SetTimeScale(0.5f);
    gun.PlayerFire({0, 0, 0}, {});
    Step(8);
    EXPECT_EQ(InFlight().size(), 1u) << "0.125 real seconds are 0.0625 game seconds";
    Step(8);
    EXPECT_EQ(InFlight().size(), 2u);
}

TEST_F(GunTest, ABurstOfOneFiresOneBulletWithoutSpread) {
    // Entry 1 is the burst weapon, second in the fixture's order. It is changed before the gun is
    // made, so the gun starts out with the new number.
    catalogue.weaponGroups[0].weaponDataCollection[1].bulletPerShot = 1;
    auto& gun = MakeGun<slowshot::BurstGun>(ItemID::WEAPON_BURST_GIANT_CRYSTAL);
    gun.PlayerFire({0, 0, 0}, {0, 0, 12.0f});
    // 40 frames are 0.625 s, five times the wait between bullets, so a stray second bullet would
    // have appeared.
    Step(40);
    ASSERT_EQ(InFlight().size(), 1u);
    EXPECT_FLOAT_EQ(InFlight()[0]->transform().rotation(), 12.0f);
}

TEST_F(GunTest, AutomaticFireLandsEveryTimeNextShotWhileHeld) {
    // TimeNextShot 0.125 s at 1/64 s frames: a shot every 8 frames, from the press on.
    auto& gun = MakeGun<slowshot::AutomaticGun>(ItemID::WEAPON_AUTOMATIC_STEEL_TEMPEST);
    slowshot::GunTrigger trigger;
    std::vector<int> fired;
    for (int f = 0; f < 30; ++f) {
        // The press is true on the first frame only and the button stays held, so the shots after
        // frame 0 come from holding.
        auto r = trigger.Step(gun, f == 0, true, kDelta, {0, 0, 0}, {});
        if (r == slowshot::GunTrigger::Result::Fired) fired.push_back(f);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 8, 16, 24}));
    EXPECT_EQ(gun.Capacity(), 6);
    // Released then pressed again: at once.
    EXPECT_EQ(trigger.Step(gun, false, false, kDelta, {}, {}), slowshot::GunTrigger::Result::None);
    // The last shot was at frame 24 and the next held one was due at 32. This press comes on the
    // 32nd call, frame 31, so it fires because the release ended the wait.
    EXPECT_EQ(trigger.Step(gun, true, true, kDelta, {}, {}), slowshot::GunTrigger::Result::Fired);
}

TEST_F(GunTest, AutomaticFireStopsWithTheMagazineAndAnEmptyPressShowsNoAmmo) {
    auto& gun = MakeGun<slowshot::AutomaticGun>(ItemID::WEAPON_AUTOMATIC_STEEL_TEMPEST);
    gun.SetCapacity(2);
    slowshot::GunTrigger trigger;
    int shots = 0;
    // A full magazine would fire five times in 40 frames, at 0, 8, 16, 24 and 32; two shots show
    // that the magazine stopped it.
    for (int f = 0; f < 40; ++f)
        if (trigger.Step(gun, f == 0, true, kDelta, {}, {}) == slowshot::GunTrigger::Result::Fired) ++shots;
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(trigger.Step(gun, true, true, kDelta, {}, {}), slowshot::GunTrigger::Result::NoAmmo);
    // The tutorial's exception for an empty gun also holds through the trigger.
    hud.tutorial = true;
    EXPECT_EQ(trigger.Step(gun, true, true, kDelta, {}, {}), slowshot::GunTrigger::Result::Fired);
}

TEST_F(GunTest, EveryShippedWeaponsBulletResolves) {
    slowshot::ConfigDataManager& config = slowshot::ConfigDataManager::Instance();
    // The weapons the game ships with, not the fixture's three, so a record that names a bullet
    // the library lacks fails here under its own name.
    const slowshot::GunDataManager* shipped = config.GetWeaponDataManager();
    ASSERT_NE(shipped, nullptr);
    for (const auto& group : shipped->weaponGroups)
        for (const auto& w : group.weaponDataCollection) {
            SCOPED_TRACE(w.name);
            EXPECT_NE(library->Find(w.bullet), nullptr) << w.bullet;
        }
}

}  // namespace
}  // namespace combat_test
