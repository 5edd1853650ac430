/*
 * Drives a trigger zone by hand and checks what reaches the character it points at and what
 * happens to the marker object it shows. The fixture hangs a zone under one character and a hidden
 * marker under the zone; the tests set the zone's switch, call its notice methods and read the
 * character's call log. Contacts and path orders get through with the switch on or off, while ray
 * notices depend on it. Log, lock and marker outlive a table row, so the loops reset what they
 * compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_fixtures.h"
#include "combat/attack_params.h"
#include "combat/character_trigger.h"
#include "level/player_state_params.h"

namespace combat_test {
namespace {

class CharacterTriggerTest : public CharacterTest {
protected:
    CharacterTriggerTest() : character(MakeSkeletonObject<TestCharacter>("enemy")) {
        character.Init();
        auto& zone = engine::GameObject::Create("head zone", &character.transform());
        trigger = &zone.AddComponent<slowshot::CharacterTrigger>();
        trigger->character = &character;
        marker = &engine::GameObject::Create("hit point", &zone.transform());
        // Starts hidden, so that a marker seen active later was switched on by a notice.
        marker->SetActive(false);
        trigger->hitPoint = marker;
    }

    TestCharacter& character;
    slowshot::CharacterTrigger* trigger = nullptr;
    engine::GameObject* marker = nullptr;
};

TEST_F(CharacterTriggerTest, ContactsAreAlwaysForwarded) {
    for (bool raycastTrigger : {true, false}) {
        SCOPED_TRACE(raycastTrigger ? "ray notices on" : "ray notices off");
        character.calls.clear();
        trigger->raycastTrigger = raycastTrigger;
        slowshot::AttackParams attack;
        attack.damage = 7;
        slowshot::PlayerStateParams orders;
        orders.slow = true;
        trigger->OnContact(attack);
        // lastAttack and lastOrders are not cleared between the two passes, so in the second pass
        // it is the call log below that proves the forwarding.
        ASSERT_TRUE(character.lastAttack);
        EXPECT_EQ(character.lastAttack->damage, 7);
        trigger->OnPathOrders(orders);
        ASSERT_TRUE(character.lastOrders);
        EXPECT_TRUE(character.lastOrders->slow);
        EXPECT_EQ(character.calls, (std::vector<std::string>{"Contact", "OnPathOrders"}));
    }
}

TEST_F(CharacterTriggerTest, RayNoticesAndTheHitMarkerFollowTheSwitch) {
    struct Step {
        const char* notice;
        bool markerAfter;
    };
    struct Case {
        const char* name;
        bool raycastTrigger;
        std::vector<Step> steps;
        std::vector<std::string> calls;
        bool locked;
    };
    const Case cases[] = {
        {"in shows the marker, out hides it",
         true,
         {{"in", true}, {"out", false}},
         {"RaycastIn", "RaycastOut"},
         false},
        {"a lock hides the marker and locks",
         true,
         {{"in", true}, {"lock", false}},
         {"RaycastIn", "RaycastLock"},
         true},
        {"switched off: nothing forwarded, the marker never shows",
         false,
         {{"in", false}, {"lock", false}, {"out", false}},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character.calls.clear();
        // The lock row leaves isLocked true, and the row after it expects false.
        character.isLocked = false;
        marker->SetActive(false);
        trigger->raycastTrigger = c.raycastTrigger;
        for (const Step& s : c.steps) {
            const std::string notice = s.notice;
            if (notice == "in") trigger->OnRaycastIn();
            if (notice == "out") trigger->OnRaycastOut();
            if (notice == "lock") trigger->OnRaycastLock({0.0f, 1.0f});
            // Compared after each notice rather than at the end, since a row such as in, lock ends
            // hidden even if the marker had not shown in between.
            EXPECT_EQ(marker->activeSelf(), s.markerAfter) << notice;
        }
        EXPECT_EQ(character.calls, c.calls);
        EXPECT_EQ(character.isLocked, c.locked);  // the character is on screen
    }
}

TEST_F(CharacterTriggerTest, AZoneWithoutCharacterOrMarkerIsHarmless) {
    // This zone has neither character nor marker. Nothing is expected of it except that the four
    // calls return.
    auto& zone = engine::GameObject::Create("loose zone");
    auto& loose = zone.AddComponent<slowshot::CharacterTrigger>();
    loose.raycastTrigger = true;
    slowshot::AttackParams attack;
    loose.OnContact(attack);
    loose.OnRaycastIn();
    loose.OnRaycastLock({0.0f, 0.0f});
    loose.OnRaycastOut();

    // Here the marker alone is missing: the notice must still reach the character.
    trigger->hitPoint.Reset();
    trigger->raycastTrigger = true;
    trigger->OnRaycastIn();
    EXPECT_EQ(character.calls, std::vector<std::string>{"RaycastIn"});
}

}  // namespace
}  // namespace combat_test
