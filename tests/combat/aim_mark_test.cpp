// What the aim line marks on the game's own characters: targets, a hostage's warning, and the
// head that Head_Shot mode counts.

#include <gtest/gtest.h>

#include "combat/character_trigger.h"
#include "combat/hostage.h"
#include "enemy_fixtures.h"

namespace combat_test {
namespace {

using slowshot::AimMark;
using slowshot::GameMode;

// The zones are read by position: index 0 is the head zone and index 1 the body zone. Each row
// sets the mode before it builds its enemy, then reads both marks alive and the head mark after
// the death.
TEST_F(EnemyTest, AnEnemysZonesAreMarkedByTheMode) {
    struct Case {
        const char* name;
        GameMode mode;
        AimMark head, body;
    };
    const Case cases[] = {
        {"Normal: any hit counts, both zones are targets", GameMode::Normal, AimMark::Target,
         AimMark::Target},
        {"Head_Shot: the head zone is the head", GameMode::Head_Shot, AimMark::Head, AimMark::Target},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.mode = c.mode;
        Enemy& e = MakeEnemy();
        // This is an assert because the lines below index both zones.
        ASSERT_EQ(e.characterTriggers.size(), 2u);
        EXPECT_EQ(e.characterTriggers[0]->aimMark(), c.head);
        EXPECT_EQ(e.characterTriggers[1]->aimMark(), c.body);
        e.SetDie();
        EXPECT_EQ(e.characterTriggers[0]->aimMark(), AimMark::None) << "a dead enemy is no target";
        engine::Destroy(e.gameObject());
        Step();
    }
}

// One hostage serves both modes, since its mark is expected to be the same in each. Only its death
// takes the mark away.
TEST_F(EnemyTest, AHostageIsMarkedAsAWarningWhileItLives) {
    slowshot::Hostage& h = slowshot::Hostage::Create("hostage", nullptr, {2.0f, 0.0f});
    slowshot::GiveScene(h.gameObject(), scene);
    Step();
    slowshot::CharacterTrigger& zone = *h.characterTrigger;
    for (GameMode mode : {GameMode::Normal, GameMode::Head_Shot}) {
        profile.mode = mode;
        EXPECT_EQ(zone.aimMark(), AimMark::Hostage);
    }
    h.SetDie();
    EXPECT_EQ(zone.aimMark(), AimMark::None);
}

// Only the body zone has its flag cleared. The head zone on the same enemy must keep its mark,
// which shows that the flag works per zone.
TEST_F(EnemyTest, AZoneThatIgnoresTheAimLineIsNotMarked) {
    Enemy& e = MakeEnemy();
    e.characterTriggers[1]->raycastTrigger = false;
    EXPECT_EQ(e.characterTriggers[1]->aimMark(), AimMark::None);
    EXPECT_EQ(e.characterTriggers[0]->aimMark(), AimMark::Target);
}

}  // namespace
}  // namespace combat_test
