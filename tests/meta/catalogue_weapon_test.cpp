/*
 * Exercises the weapon catalogue on a small parsed configuration: lookup, group position, owned
 * weapons, and the choice of a weapon the player does not have yet. Ownership comes from a fake
 * count object given to the queries. Random choices go through the process-wide random source,
 * which is replaced for the length of a scope to make draws predictable. The candidate list
 * decides everything: when it is empty, both the list and the random query answer nothing, and the
 * log tells whether everything was owned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "config_test_support.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "meta/gun_data_manager.h"

namespace configtest {
namespace {

using namespace slowshot;

// Reports a parse failure but still returns an empty catalogue, because ASSERT cannot leave a
// function that returns a value.
GunDataManager MakeWeapons() {
    auto r = GunDataManager::Parse(TinyWeaponConfig().dump(), "WeaponConfig.json");
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? std::move(*r.value) : GunDataManager{};
}

// Keeps the order of the records, so the comparisons below check order as well as content.
std::vector<ItemID> Ids(const std::vector<GunData>& guns) {
    std::vector<ItemID> ids;
    for (const auto& g : guns) ids.push_back(g.id);
    return ids;
}

/// Draws always answer the same bits, so Random::Range(0, n) picks `value % n`.
class FixedRandomSource final : public engine::IRandomSource {
public:
    explicit FixedRandomSource(uint32_t value) : value_(value) {}
    uint32_t NextU32() override { return value_; }

private:
    uint32_t value_;
};

// Installs a random source and puts the previous one back when the scope ends. The source is
// shared by the whole process, so scopes have to end in the reverse order of their start, as
// locals do.
class ScopedRandom {
public:
    explicit ScopedRandom(std::unique_ptr<engine::IRandomSource> s)
        : previous_(engine::Random::SetSource(std::move(s))) {}
    ~ScopedRandom() { engine::Random::SetSource(std::move(previous_)); }

private:
    std::unique_ptr<engine::IRandomSource> previous_;
};

TEST(WeaponCatalogueTest, FindAndGroupOfARecord) {
    const GunDataManager weapons = MakeWeapons();
    const GunData* burst = weapons.Find(ItemID::WEAPON_BURST_GIANT_CRYSTAL);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->typeBullet, EGunType::BURST);
    EXPECT_EQ(burst->groupID, WeaponGroupID::Power);  // filled from the group that lists it
    // An id without a record gives a null pointer, so callers must test the result before use.
    EXPECT_EQ(weapons.Find(ItemID::WEAPON_SUPER_1), nullptr);

    struct Case {
        const char* name;
        ItemID id;
        int expected;
    };
    // The expected number is the position of the group. 0 stands both for the first group and for
    // a weapon in no group, so it does not prove that the weapon is listed.
    const Case cases[] = {
        {"simple bow", ItemID::WEAPON_SINGLE_IRON_BOW, 0},
        {"automatic weapon", ItemID::WEAPON_AUTOMATIC_STEEL_TEMPEST, 2},
        {"enemy weapon opens on EnemyBow", ItemID::WEAPON_ENEMY, 6},
        {"boss weapon", ItemID::WEAPON_BOSS_1_1, 7},
        {"weapon in no group", ItemID::WEAPON_SUPER_1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(weapons.GetWeaponType(c.id), c.expected);
    }
}

TEST(WeaponCatalogueTest, OwnedGunsOfAGroupInGroupOrder) {
    const GunDataManager weapons = MakeWeapons();
    FakeItemCounts counts;
    counts.Own(ItemID::WEAPON_SINGLE_IRON_BOW, 1).Own(ItemID::WEAPON_SINGLE_STEEL_BOW, 2);
    counts.Own(ItemID::WEAPON_BURST_GIANT_CRYSTAL, 0);  // a count of 0 is not owned
    // The iron bow was owned first, yet the steel bow leads: the order is that of the group.
    // Owning two of it still lists it once.
    EXPECT_EQ(Ids(weapons.GetOwnedGuns(0, counts)),
              (std::vector{ItemID::WEAPON_SINGLE_STEEL_BOW, ItemID::WEAPON_SINGLE_IRON_BOW}));
    EXPECT_TRUE(weapons.GetOwnedGuns(1, counts).empty());
    // Positions outside the groups, above or below, give an empty list and no failure.
    EXPECT_TRUE(weapons.GetOwnedGuns(8, counts).empty());
    EXPECT_TRUE(weapons.GetOwnedGuns(-1, counts).empty());
}

TEST(WeaponCatalogueTest, AllOwnedGunsNeverListEnemyOrBossWeapons) {
    const GunDataManager weapons = MakeWeapons();
    FakeItemCounts counts;
    // Enemy and boss weapons are owned on purpose. The query over all groups must drop them,
    // although asking for group 6 by position still lists the enemy weapon.
    counts.Own(ItemID::WEAPON_ENEMY).Own(ItemID::WEAPON_BOSS_1_1).Own(ItemID::WEAPON_AUTOMATIC_STEEL_TEMPEST);
    counts.Own(ItemID::WEAPON_SINGLE_STEEL_BOW);
    EXPECT_EQ(Ids(weapons.GetOwnedGuns(counts)),
              (std::vector{ItemID::WEAPON_SINGLE_STEEL_BOW, ItemID::WEAPON_AUTOMATIC_STEEL_TEMPEST}));
    // The enemy group itself still answers by position.
    EXPECT_EQ(Ids(weapons.GetOwnedGuns(6, counts)), (std::vector{ItemID::WEAPON_ENEMY}));
}

TEST(WeaponCatalogueTest, NotOwnedWeaponsAnswerNothingWhenNoneIsLeft) {
    struct Case {
        const char* name;
        std::vector<ItemID> owned;
        std::vector<WeaponGroupID> groups;
        std::vector<ItemID> ignore;
        // nullopt means that no candidate is left; the query does not return an empty list.
        std::optional<std::vector<ItemID>> expected;
        // True when nothing was left even before the ignore list was applied. Two unowned but
        // ignored bows give nothing and no message, while an empty group, or no groups at all,
        // counts as everything owned.
        bool logsAllOwned;
    };
    // The first case asks for Legendary before Simple and gets the automatic weapon first, so the
    // order of the groups follows the request and not the catalogue.
    const Case cases[] = {
        {"groups in the order asked, weapons in group order",
         {},
         {WeaponGroupID::Legendary, WeaponGroupID::Simple},
         {},
         std::vector{ItemID::WEAPON_AUTOMATIC_STEEL_TEMPEST, ItemID::WEAPON_SINGLE_STEEL_BOW,
                     ItemID::WEAPON_SINGLE_IRON_BOW},
         false},
        {"owned weapons and ignored ones are left out",
         {ItemID::WEAPON_SINGLE_STEEL_BOW},
         {WeaponGroupID::Simple, WeaponGroupID::Power},
         {ItemID::WEAPON_BURST_GIANT_CRYSTAL},
         std::vector{ItemID::WEAPON_SINGLE_IRON_BOW},
         false},
        {"every weapon owned",
         {ItemID::WEAPON_SINGLE_STEEL_BOW, ItemID::WEAPON_SINGLE_IRON_BOW},
         {WeaponGroupID::Simple},
         {},
         std::nullopt,
         true},
        {"the two unowned are ignored",
         {},
         {WeaponGroupID::Simple},
         {ItemID::WEAPON_SINGLE_IRON_BOW, ItemID::WEAPON_SINGLE_STEEL_BOW},
         std::nullopt,
         false},
        {"an empty group", {}, {WeaponGroupID::Super}, {}, std::nullopt, true},
        {"no groups at all", {}, {}, {}, std::nullopt, true},
    };
    const GunDataManager weapons = MakeWeapons();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeItemCounts counts;
        for (ItemID id : c.owned) counts.Own(id);
        // A new capture per case, so a message from an earlier case cannot satisfy the check at
        // the end of the loop.
        engine::ScopedLogCapture log;
        auto result = weapons.GetNotOwnedWeapons(c.groups, c.ignore, counts);
        // Has to stop the test on a mismatch, because the branch below dereferences c.expected
        // whenever a result exists.
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (result) {
            EXPECT_FALSE(result->empty());
            EXPECT_EQ(Ids(*result), *c.expected);
        }
        EXPECT_EQ(log.Contains("Da co du het free gun"), c.logsAllOwned);
    }
}

TEST(WeaponCatalogueTest, RandomNotOwnedWeaponPicksAmongTheCandidates) {
    const GunDataManager weapons = MakeWeapons();
    FakeItemCounts counts;
    const std::vector groups{WeaponGroupID::Simple, WeaponGroupID::Power};
    {
        // Three weapons are candidates, so the fixed value 2 picks index 2 % 3 = 2. The inner
        // scope restores the previous source before the seeded one is installed.
        ScopedRandom fixed(std::make_unique<FixedRandomSource>(2));
        auto pick = weapons.GetRandomNotOwnedWeapon(groups, {}, counts);
        ASSERT_TRUE(pick.has_value());
        EXPECT_EQ(pick->id, ItemID::WEAPON_BURST_GIANT_CRYSTAL);  // index 2 of steel, iron, crystal
    }
    ScopedRandom seeded(std::make_unique<engine::SeededRandomSource>(7));
    std::set<ItemID> seen;
    // The fixed seed makes the draws repeatable. 200 of them over three candidates are ample for
    // each to turn up, so the set must end with exactly three ids, and no weapon from another
    // group may appear.
    for (int i = 0; i < 200; ++i) seen.insert(weapons.GetRandomNotOwnedWeapon(groups, {}, counts)->id);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(WeaponCatalogueTest, RandomNotOwnedWeaponIsNothingWhenAllAreOwned) {
    const GunDataManager weapons = MakeWeapons();
    FakeItemCounts counts;
    counts.Own(ItemID::WEAPON_SINGLE_STEEL_BOW).Own(ItemID::WEAPON_SINGLE_IRON_BOW);
    counts.Own(ItemID::WEAPON_BURST_GIANT_CRYSTAL);
    engine::ScopedLogCapture log;
    // Uses the group and ignore lists of the configuration itself. The message below shows that
    // the three owned weapons are all that the free groups offer, and that the ignore list is not
    // what emptied the result.
    EXPECT_FALSE(
        weapons.GetRandomNotOwnedWeapon(weapons.freeGroupIDs, weapons.ignoreItems, counts).has_value());
    EXPECT_TRUE(log.Contains("Da co du het free gun"));
}

}  // namespace
}  // namespace configtest
