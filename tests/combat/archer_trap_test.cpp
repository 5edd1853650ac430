// Archer traps: a hit fires one bolt at the target, however often it is hit; a revive re-arms it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/archer_trap.h"
#include "common/sound_names.h"
#include "prop_fixtures.h"

namespace combat_test {
namespace {

using engine::Vec2;
using slowshot::ArcherTrap;
using slowshot::ItemID;

class ArcherTrapTest : public PropTest {
protected:
    // The target stands at y 1 while the traps are placed at y 0, so the heading check has a
    // vertical part to it as well.
    ArcherTrapTest() {
        AddRecord(ItemID::WEAPON_TRAP_BOW, slowshot::EGunType::SINGLE, 1, 0.0f, 1);
        target = &engine::GameObject::Create("target");
        target->transform().SetPosition({4.0f, 1.0f, 0.0f});
    }
    // The catalogue, target and sound name are set between creation and the first frame, so they
    // are in place when the trap starts.
    ArcherTrap& MakeTrap(Vec2 at) {
        ArcherTrap& t = InScene(ArcherTrap::Create("trap", nullptr, at));
        t.gun->catalogue = &catalogue;
        t.objTarget = target;
        t.shootSoundName = std::string(slowshot::sounds::ArcherTrapShoot);
        Step(1);  // starts
        return t;
    }
    slowshot::AttackParams shot;
    engine::GameObject* target = nullptr;
};

TEST_F(ArcherTrapTest, HitTwiceItFiresOneBoltAtItsTarget) {
    ArcherTrap& trap = MakeTrap({-2.0f, 0.0f});
    ASSERT_TRUE(trap.isInit());
    trap.Contact(shot);
    EXPECT_TRUE(trap.isDie());
    EXPECT_EQ(trap.statusRenderer->shapes, trap.hitSprite);
    // The second hit lands four frames after the first, on a trap that already counts as dead. The
    // 60 frames that follow leave time for a second bolt to show up if that hit had fired one.
    Step(4);
    trap.Contact(shot);
    Step(60);

    const auto bolts = InFlight();
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_EQ(user.Played(slowshot::sounds::ArcherTrapShoot), 1);
    // It left from the arrow bone, heading for the target.
    const Vec2 toTarget = (target->transform().position().xy() - trap.bulletPos.xy()).Normalized();
    // A bolt flies along its up axis, so that axis is compared with the unit vector from the arrow
    // bone to the target.
    const Vec2 heading = bolts[0]->transform().up();
    EXPECT_NEAR(heading.x, toTarget.x, 0.02f);
    EXPECT_NEAR(heading.y, toTarget.y, 0.02f);
    EXPECT_TRUE(std::any_of(gm->updateList().begin(), gm->updateList().end(), [&](const auto& u) {
        return u.Is(&trap);
    })) << "a triggered trap stays in the update list";
}

// At x 30 the trap is out of view. The hit must be dropped and not stored for later, hence the 60
// frames before the check.
TEST_F(ArcherTrapTest, OffScreenItIgnoresHits) {
    ArcherTrap& trap = MakeTrap({30.0f, 0.0f});
    trap.Contact(shot);
    Step(60);
    EXPECT_FALSE(trap.isDie());
    EXPECT_TRUE(InFlight().empty());
}

TEST_F(ArcherTrapTest, ARevivePutsItBackToIdleReadyToFireAgain) {
    ArcherTrap& trap = MakeTrap({-2.0f, 0.0f});
    trap.Contact(shot);
    Step(60);
    trap.IReborn({-5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(trap.isDie());
    EXPECT_EQ(trap.statusRenderer->shapes, trap.idleSprite);
    trap.Contact(shot);
    Step(60);
    // The count runs over the whole test: one shot before the revive and one after it make 2.
    EXPECT_EQ(user.Played(slowshot::sounds::ArcherTrapShoot), 2);
}

TEST_F(ArcherTrapTest, ItPassesTheLookAheadToTheCharactersItsBoltWillHit) {
    ArcherTrap& trap = MakeTrap({-2.0f, 0.0f});
    Victim& v = MakeVictim("v", {4.0f, 0.0f});
    // The null entry stands for an empty slot in the list, which both calls have to pass over.
    trap.characters = {&v, nullptr};
    trap.RaycastLock({-2.0f, 0.5f});
    trap.RaycastOut();
    EXPECT_TRUE(v.isLocked);
    EXPECT_EQ(v.outs, 1);
}

}  // namespace
}  // namespace combat_test
