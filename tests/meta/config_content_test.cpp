/*
 * Reads the configuration under the source tree's assets folder and checks rules that span several
 * of its files: item numbers against weapon groups, records against pictures, offers against
 * prices, and menu poses and gifts against the catalogues. One ConfigDataManager is filled in the
 * suite set-up, and its report and log lines are kept in static members for the tests to share.
 * Before each test SetUp checks the report and only then fetches the manager pointers, so a failed
 * load shows up as a failed assertion with the loader's message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "config_test_support.h"
#include "engine/core/log.h"
#include "meta/config_data_manager.h"
#include "meta/item_id_names.h"

namespace configtest {
namespace {

using namespace slowshot;

/// The shipped configuration, loaded once for the suite from the source tree's assets/.
class ShippedConfigTest : public ::testing::Test {
protected:
    // The asset root is switched only for the load and then put back, so other suites in the same
    // program keep their own root. The capture has to exist before LoadAll runs to catch its
    // messages, and its lines are copied because it ends with this function.
    static void SetUpTestSuite() {
        const std::filesystem::path previousRoot = engine::Assets::Root();
        engine::Assets::SetRoot(SLOWSHOT_SOURCE_ASSETS);
        engine::ScopedLogCapture log;
        manager_ = std::make_unique<ConfigDataManager>();
        report_ = manager_->LoadAll();
        logLines_ = log.lines();
        engine::Assets::SetRoot(previousRoot);
    }
    // Runs after the last test of the suite, when no fixture object is left that points into the
    // manager.
    static void TearDownTestSuite() { manager_.reset(); }

    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with pointers
    // that are still null because of a failed report.
    void SetUp() override {
        ASSERT_TRUE(report_.ok()) << report_.Message();
        weapons_ = manager_->GetWeaponDataManager();
        outfits_ = manager_->GetOutfitDataManager();
        sprites_ = manager_->GetSpriteManager();
    }

    // Weapon numbers from 900 up belong to bosses and enemies, so 899 would still be a player
    // weapon and 900 would not.
    static bool IsPlayerWeapon(ItemID id) { return IsWeaponItem(id) && static_cast<int>(id) < 900; }

    // GoogleTest builds a new fixture object for each test; static members let them all share a
    // single load.
    static inline std::unique_ptr<ConfigDataManager> manager_;
    static inline ConfigLoadReport report_;
    static inline std::vector<std::string> logLines_;
    // These point into what manager_ owns and are fetched again for each test; they must not be
    // deleted here.
    GunDataManager* weapons_ = nullptr;
    OutfitDataManager* outfits_ = nullptr;
    const SpriteManager* sprites_ = nullptr;
};

// The streamed front() is evaluated only when the expectation fails, which means the list has at
// least one line.
TEST_F(ShippedConfigTest, LoadsWithoutFallingBackOnAnyDefault) {
    // The shipped files set every field and every picture, so loading them says nothing.
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(ShippedConfigTest, EveryWeaponAndOutfitHasARecordInItsGroup) {
    for (ItemID id : AllItemIDs()) {
        SCOPED_TRACE(std::string(ItemIDName(id)));
        if (IsWeaponItem(id)) {
            const GunData* gun = weapons_->Find(id);
            ASSERT_NE(gun, nullptr);
            const int v = static_cast<int>(id);
            // The number fixes the group for enemies and bosses: 1000 and up is EnemyBow, 900 to
            // 999 is BossBow. Below 900 it does not, so the record's own group stands in and the
            // next check covers the player range.
            const WeaponGroupID expected = v >= 1000  ? WeaponGroupID::EnemyBow
                                           : v >= 900 ? WeaponGroupID::BossBow
                                                      : gun->groupID;
            EXPECT_EQ(gun->groupID, expected);
            // Relies on the order of WeaponGroupID: the player's groups come first and end with
            // Base, while EnemyBow and BossBow follow it. A new player group placed after Base
            // would fail here.
            EXPECT_EQ(IsPlayerWeapon(id),
                      static_cast<int>(gun->groupID) <= static_cast<int>(WeaponGroupID::Base));
        }
        if (IsOutfitItem(id)) {
            EXPECT_NE(outfits_->Find(id), nullptr);
        }
    }
}

TEST_F(ShippedConfigTest, WeaponFamiliesFireTheirOwnWay) {
    // Only names with one of these prefixes are tied to a fire type. A weapon such as
    // WEAPON_SUPER_1 matches none of them and goes through the bullet count check alone.
    const std::pair<const char*, EGunType> families[] = {
        {"WEAPON_SINGLE_", EGunType::SINGLE},
        {"WEAPON_BURST_", EGunType::BURST},
        {"WEAPON_AUTOMATIC_", EGunType::AUTOMATIC},
    };
    for (const auto& group : weapons_->weaponGroups)
        for (const GunData& gun : group.weaponDataCollection) {
            SCOPED_TRACE(std::string(ItemIDName(gun.id)));
            for (const auto& [prefix, type] : families) {
                if (ItemIDName(gun.id).starts_with(prefix)) {
                    EXPECT_EQ(gun.typeBullet, type);
                }
            }
            if (gun.typeBullet == EGunType::BURST) {
                EXPECT_GT(gun.bulletPerShot, 1);
            } else {
                EXPECT_EQ(gun.bulletPerShot, 1);
            }
        }
}

TEST_F(ShippedConfigTest, EveryItemHasAPictureAndEveryWeaponAndOutfitALockedOne) {
    std::map<std::string, std::string> seen;  // icon text -> item, to catch two items drawn alike
    for (ItemID id : AllItemIDs()) {
        if (id == ItemID::None) continue;
        const std::string name(ItemIDName(id));
        SCOPED_TRACE(name);
        const ItemIcon* icon = sprites_->GetSprite(id);
        ASSERT_NE(icon, nullptr);
        // Items that are neither weapon nor outfit, such as COIN, need just the plain picture;
        // they skip the locked one and the search for lookalikes.
        if (!IsWeaponItem(id) && !IsOutfitItem(id)) continue;
        const ItemIcon* locked = sprites_->GetLockedSprite(id);
        ASSERT_NE(locked, nullptr);
        EXPECT_FALSE(*icon == *locked);
        for (const ItemIcon* i : {icon, locked}) {
            // The key flattens the points of every shape, then colours, radii and centres, into
            // one text. Plain and locked pictures share the map, so one item's locked picture may
            // not match another item's plain one either.
            std::string key;
            for (const auto& s : i->shapes)
                for (auto p : s.points) key += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
            for (const auto& s : i->shapes)
                key += std::to_string(s.color.r) + std::to_string(s.color.g) + std::to_string(s.color.b) +
                       std::to_string(s.radius) + std::to_string(s.center.x) + std::to_string(s.center.y);
            // emplace leaves an existing entry alone and returns it, so the message can name the
            // item that used the picture first.
            auto [it, fresh] = seen.emplace(key, name);
            EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
        }
    }
}

TEST_F(ShippedConfigTest, OffersHaveSomethingToGiveOnAFreshProfile) {
    // With an empty inventory every count is 0, so ownership cannot shrink an offer; each result
    // below must hold a list.
    FakeItemCounts nothingOwned;
    EXPECT_TRUE(weapons_->GetNotOwnedWeapons(weapons_->freeGroupIDs, weapons_->ignoreItems, nothingOwned));
    EXPECT_TRUE(weapons_->GetNotOwnedWeapons(weapons_->buyCoinGroupIDs, weapons_->ignoreItems, nothingOwned));
    EXPECT_TRUE(weapons_->GetNotOwnedWeapons(weapons_->spinGemGroupIDs, weapons_->ignoreItems, nothingOwned));
    EXPECT_TRUE(outfits_->GetNotOwnedOutfits(outfits_->levelRewardIDs, outfits_->ignoreItems, nothingOwned));
    EXPECT_TRUE(outfits_->GetNotOwnedOutfits(outfits_->spinGemIDs, outfits_->ignoreItems, nothingOwned));

    // Anything a shop or spin can offer has a price.
    for (const auto* groups :
         {&weapons_->freeGroupIDs, &weapons_->buyCoinGroupIDs, &weapons_->spinGemGroupIDs}) {
        const auto offered = weapons_->GetNotOwnedWeapons(*groups, weapons_->ignoreItems, nothingOwned);
        // A missing list becomes an empty one and the loop does nothing; the expectations above
        // have already reported that case.
        for (const GunData& gun : offered.value_or(std::vector<GunData>{})) {
            SCOPED_TRACE(std::string(ItemIDName(gun.id)));
            EXPECT_GT(gun.price, 0);
        }
    }
}

TEST_F(ShippedConfigTest, MenuPosesAndGiftsNameOnlyWhatThePlayerCanHold) {
    const UIGunData* poses = manager_->GetUIGunData();
    for (const auto& group : weapons_->weaponGroups)
        for (const GunData& gun : group.weaponDataCollection) {
            SCOPED_TRACE(std::string(ItemIDName(gun.id)));
            // Comparing the two truth values checks both directions: a player weapon without a
            // pose fails, and so does an enemy or boss weapon that has one.
            EXPECT_EQ(poses->Find(gun.id) != nullptr, IsPlayerWeapon(gun.id));
        }

    const DailyGiftDataManager* gifts = manager_->GetDailyGiftDataManager();
    // GetDay counts from 1, so the last day is kDays itself, while the entries in the file are
    // indexed from 0.
    for (int day = 1; day <= DailyGiftDataManager::kDays; ++day)
        for (const RewardData& r : gifts->GetDay(day)->Rewards()) {
            SCOPED_TRACE(std::string(ItemIDName(r.itemID)) + " on day " + std::to_string(day));
            const bool currency = r.itemID == ItemID::COIN || r.itemID == ItemID::GEM;
            EXPECT_TRUE(currency || outfits_->Find(r.itemID) ||
                        (IsPlayerWeapon(r.itemID) && weapons_->Find(r.itemID)));
            // Only currency comes in amounts; a weapon or outfit is given exactly once.
            if (!currency) {
                EXPECT_EQ(r.itemCount, 1);
            }
        }
}

}  // namespace
}  // namespace configtest
