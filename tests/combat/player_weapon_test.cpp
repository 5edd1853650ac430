/*
 * Checks how the player takes its weapon and outfit from the current user, and that a missing
 * record or look is logged while the player stays usable. Each table reuses one player from row to
 * row, so a row starts with the gun, slots and skin that the row before it left. Init applies the
 * weapon and RefreshOutfit the outfit; the tests then read the guns and the skeleton directly.
 */
#include <gtest/gtest.h>

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "player_fixtures.h"

namespace combat_test {
namespace {

// Gives "" for a slot that shows nothing and "?" for a slot the skeleton lacks, so a misspelt slot
// name cannot pass as an empty one.
std::string Attachment(slowshot::Player& p, const char* slot) {
    engine::Skeleton* s = p.skeletonAnimation->skeleton();
    for (const auto& sl : s->slots())
        if (sl.data().name == slot) return sl.attachment() ? sl.attachment()->name : "";
    return "?";
}

TEST_F(PlayerTest, EquippedWeaponTable) {
    struct Case {
        const char* name;
        slowshot::ItemID equipped;
        bool removeLook;
        const char* bow;
        const char* arrow;
        bool automatic;
        const char* log;  // a fragment expected in the log, or null
    };
    const Case cases[] = {
        {"the equipped weapon", kAuto, false, "BOW_B", "ARROW_B", true, nullptr},
        {"no catalogue record: the default weapon", slowshot::ItemID::WEAPON_BURST_DARK_NIGHT, false, "BOW_A",
         "ARROW_A", false, "has no catalogue record, using the default weapon"},
        {"no look: logged, the gun still picked", kAuto, true, "", "", true, "RefreshWeapon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::CurrentUser::main()->weapon = c.equipped;
        // The looks are not put back, so this row has to stay last. Its empty slots also show that
        // the bow and arrow of the row before were taken off.
        if (c.removeLook) player->listWeaponLook.clear();
        engine::ScopedLogCapture log;
        player->Init();
        ASSERT_NE(player->currentGun(), nullptr);
        EXPECT_EQ(player->currentGun(), c.automatic ? autoGun : bowGun);
        EXPECT_EQ(player->currentGun()->Capacity(), player->currentGun()->MaxCapacity());
        EXPECT_EQ(Attachment(*player, "cung1"), c.bow);
        EXPECT_EQ(Attachment(*player, "ten"), c.arrow);
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log));
        }
    }
}

TEST_F(PlayerTest, OutfitTable) {
    struct Case {
        const char* name;
        slowshot::ItemID outfit;
        const char* skin;
        bool logged;
    };
    // The second row expects the skin that the first one put on, so their order matters.
    const Case cases[] = {
        {"listed outfit worn", slowshot::ItemID::OUTFIT_CLASSIC_WARRIOR, "Warrior", false},
        {"unlisted outfit: logged, skin kept", slowshot::ItemID::OUTFIT_CLASSIC_DARK_POWER, "Warrior", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::CurrentUser::main()->outfit = c.outfit;
        engine::ScopedLogCapture log;
        player->RefreshOutfit();
        const engine::Skin* skin = player->skeletonAnimation->skeleton()->skin();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->name, c.skin);
        EXPECT_EQ(log.Contains("RefreshOutfit"), c.logged);
    }
}

TEST_F(PlayerTest, OverStopsTheUpdate) {
    StartRunning();
    player->Over();
    EXPECT_TRUE(player->isOver);
    EXPECT_FALSE(line->Enable());
}

}  // namespace
}  // namespace combat_test
