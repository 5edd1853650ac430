// The enemy map types and verbs: what they refuse (naming the field), what they build, how a mover
// and a teleport find what they move, and what the content check asks of the weapon catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/enemy.h"
#include "combat/enemy_map_types.h"
#include "combat/move_enemy.h"
#include "combat/move_object_immediate.h"
#include "combat/player.h"
#include "level/camera_manager.h"
#include "level/map.h"
#include "level/map_actions.h"
#include "level/map_builder.h"
#include "level/map_check_report.h"
#include "level/map_loader.h"
#include "level/trigger_box.h"
#include "map_object_entries.h"
#include "map_test_support.h"
#include "meta/config_data_manager.h"

namespace {

using slowshot::MapProblem;
using Severity = MapProblem::Severity;

// Covers enemies, enemy movers and object teleports written as JSON entries, from parsing through
// building to the verbs that set them off. The fixture registers the types before each test,
// because parsing and building go by what is registered. The first tests read the errors and
// warnings of a parse; the next builds a map from one text, inspects the components and invokes
// verbs on them. The last runs the content check twice over the same text, with the shared weapon
// catalogue changed in between, so it has to clear that catalogue again.
constexpr const char* kFile = map_test::kEntriesFile;
// The tail that mover entries share: a path of four points and a trigger box, with neither the
// opening nor the closing brace, so the text around it must supply both. The build test relies on
// these numbers: the path starts at x = 4 and the trigger sits at x = 1.
constexpr const char* kMover =
    R"("points": [[4, 0], [5, 0], [6, 0], [7, 0]], "trigger": {"position": [1, 0], "size": [1, 4]})";

using map_test::Has;
using map_test::MapWith;
using map_test::Problems;

class EnemyMapTypesTest : public map_test::MapTest {
protected:
    // GoogleTest makes a new fixture for each test, so this runs again for every test in the
    // process and must bear being repeated.
    EnemyMapTypesTest() { slowshot::RegisterEnemyMapTypes(); }
};

// Parses one bad text per row and looks for the name of the offending field in the error.
TEST_F(EnemyMapTypesTest, BadEntriesAreRefusedNamingTheField) {
    struct Case {
        const char* name;
        std::string objects;
        const char* field;
    };
    // Left open on purpose: a row closes it at once with "}" to leave the enemy out, or adds an
    // enemy field first.
    const std::string mover = std::string(R"({"type": "enemyMover", "id": "m", )") + kMover;
    // Rows about a mover's path or trigger also place a real enemy "e", so that a missing enemy is
    // not the fault that gets reported.
    const Case cases[] = {
        {"an unknown kind", R"({"type": "enemy", "id": "e", "position": [1, 0], "kind": "Boss"})", "kind"},
        {"an unknown fire type", R"({"type": "enemy", "id": "e", "position": [1, 0], "fireType": "Fire"})",
         "fireType"},
        {"a gun that is no weapon", R"({"type": "enemy", "id": "e", "position": [1, 0], "gun": "COIN"})",
         "gun"},
        {"a negative delay", R"({"type": "enemy", "id": "e", "position": [1, 0], "delayFire": -1})",
         "delayFire"},
        {"a fractional delay", R"({"type": "enemy", "id": "e", "position": [1, 0], "delayFire": 1.5})",
         "delayFire"},
        {"no smoothing time", R"({"type": "enemy", "id": "e", "position": [1, 0], "smoothTime": 0})",
         "smoothTime"},
        {"an unknown sound", R"({"type": "enemy", "id": "e", "position": [1, 0], "shootSound": "Bang"})",
         "shootSound"},
        {"a skin the kind lacks",
         R"({"type": "enemy", "id": "e", "position": [1, 0], "kind": "Bay", "skin": "ninja"})", "skin"},
        {"a rope of no length",
         R"({"type": "enemy", "id": "e", "position": [1, 0], "kind": "DuDay", "ropeScale": 0})", "ropeScale"},
        {"a head above the body", R"({"type": "enemy", "id": "e", "position": [1, 0], "headHeight": 2})",
         "headHeight"},
        {"a spider's head below it",
         R"({"type": "enemy", "id": "e", "position": [1, 0], "kind": "Nhen", "headHeight": -0.5})",
         "headHeight"},
        {"a mover without its enemy", mover + "}", "enemy"},
        {"a mover naming a missing enemy", mover + R"(, "enemy": "ghost"})", "enemy"},
        {"a mover naming a marker",
         mover + R"(, "enemy": "k"}, {"type": "marker", "id": "k", "position": [2, 0]})", "enemy"},
        {"a mover path of 5 points",
         R"({"type": "enemy", "id": "e", "position": [1, 0]}, {"type": "enemyMover", "id": "m", "enemy": "e",
           "points": [[0,0],[1,0],[2,0],[3,0],[4,0]], "trigger": {"position": [1, 0]}})",
         "points"},
        {"a mover without a trigger",
         R"({"type": "enemy", "id": "e", "position": [1, 0]}, {"type": "enemyMover", "id": "m", "enemy": "e",
           "points": [[0,0],[1,0],[2,0],[3,0]]})",
         "trigger"},
        {"a trigger of no size",
         R"({"type": "enemy", "id": "e", "position": [1, 0]}, {"type": "enemyMover", "id": "m", "enemy": "e",
           "points": [[0,0],[1,0],[2,0],[3,0]], "trigger": {"position": [1, 0], "size": [0, 4]}})",
         "trigger.size"},
        {"a teleport without a target",
         R"({"type": "objectTeleport", "id": "t", "position": [1, 0], "trigger": {"position": [1, 0]}})",
         "target"},
        {"a teleport naming a missing object",
         R"({"type": "objectTeleport", "id": "t", "position": [1, 0], "target": "x",
           "trigger": {"position": [1, 0]}})",
         "target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = slowshot::ParseMapDef(MapWith(c.objects), kFile);
        EXPECT_FALSE(loaded.ok());
        // The colons on both sides pin the whole field name. An error about "trigger.size" would
        // not satisfy the row that expects "trigger", since ": trigger: " does not occur in it.
        EXPECT_NE(loaded.error.find(std::string(": ") + c.field + ": "), std::string::npos) << loaded.error;
    }
}

// Two kinds of needless field: "facing" is not known at all, while "ropeScale" is known but has no
// use for an enemy of the default kind.
TEST_F(EnemyMapTypesTest, UnknownFieldsAndAStandingEnemysRopeAreWarnings) {
    const auto problems =
        Problems(R"({"type": "enemy", "id": "e", "position": [1, 0], "facing": -1, "ropeScale": 2})");
    EXPECT_TRUE(Has(problems, Severity::Warning, "facing"));
    EXPECT_TRUE(Has(problems, Severity::Warning, "ropeScale"));
    // Has finds the warnings wanted; this rules out an error beside them, which would keep the map
    // from loading.
    EXPECT_FALSE(std::any_of(problems.begin(), problems.end(),
                             [](const MapProblem& p) { return p.severity == Severity::Error; }));
}

// The mover stands before the enemy it names in the list, so the reference cannot depend on the
// enemy having been read or built first.
TEST_F(EnemyMapTypesTest, EntriesBuildAndMoversFindTheirEnemyWhateverTheOrder) {
    // The first literal ends in a comma, kMover continues the same object and the next literal
    // closes it.
    auto loaded = slowshot::ParseMapDef(MapWith(std::string(R"(
        {"type": "enemyMover", "id": "m", "enemy": "e", "speed": 2, "useMoveAnim": false, )") +
                                                kMover + R"(},
        {"type": "enemy", "id": "e", "position": [20, 0], "kind": "Nhen", "ropeScale": 2, "delayFire": 0},
        {"type": "objectTeleport", "id": "t", "position": [25, 1], "target": "e",
         "trigger": {"position": [22, 0], "size": [2, 4]}})"),
                                        kFile);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    slowshot::Map& map = slowshot::BuildMap(*loaded.value, scene);

    auto* enemy = map.FindPlacedObject("e")->GetComponent<slowshot::Enemy>();
    auto* mover = map.FindPlacedObject("m")->GetComponent<slowshot::MoveEnemy>();
    auto* teleport = map.FindPlacedObject("t")->GetComponent<slowshot::MoveObjectImmediate>();
    ASSERT_TRUE(enemy && mover && teleport);
    EXPECT_EQ(enemy->enemyID, slowshot::Enemy::EnemyID::Spider);
    EXPECT_EQ(enemy->delayFire, 0);
    // ropeScale is a factor, not a length: 2 gives twice the default rope.
    EXPECT_FLOAT_EQ(enemy->RopeLength(), 2.0f * slowshot::Enemy::rope_length_default);
    EXPECT_EQ(mover->enemy.Get(), enemy);
    EXPECT_FLOAT_EQ(mover->speed, 2.0f);
    EXPECT_FALSE(mover->useMoveAnim);
    // The entry puts the enemy at x = 20 and the mover's path starts at x = 4. Reading 4 before
    // any Step shows that building the mover already moved its enemy.
    EXPECT_NEAR(enemy->transform().position().x, 4.0f, 1e-4f) << "put at the start of its path";
    // A mover refers to the Enemy component, a teleport to the whole game object.
    EXPECT_EQ(teleport->targetObject.Get(), &enemy->gameObject());
    ASSERT_TRUE(mover->trigger);
    EXPECT_NEAR(mover->trigger->transform().position().x, 1.0f, 1e-4f);
    // The trigger has a position of its own: it waits at x = 22, while the teleport's position, x
    // = 25, is where the target goes.
    EXPECT_NEAR(teleport->trigger->transform().position().x, 22.0f, 1e-4f);

    // The verbs reach them by id; another type's id moves nothing.
    Step();
    slowshot::MapActions::Invoke(map, "enemy.move:m", "test");
    // The verb takes effect within the call; no Step is needed before the flag is set.
    EXPECT_TRUE(mover->isMoving);
    gm->ChangeState(slowshot::GameManager::GameState::Running);
    Step();
    slowshot::MapActions::Invoke(map, "object.teleport:t", "test");
    // Checked right after the call, before another Step could let the mover carry the enemy on.
    // The values are the teleport's own position, [25, 1].
    EXPECT_NEAR(enemy->transform().position().x, 25.0f, 1e-4f);
    EXPECT_NEAR(enemy->transform().position().y, 1.0f, 1e-4f);
    slowshot::MapActions::Invoke(map, "enemy.move:t", "test");  // logs, does nothing
    // The argument kind tells the map check to look the argument up among the placed objects.
    EXPECT_EQ(slowshot::MapActions::ArgumentKind("enemy.move"), slowshot::MapActionArgument::ObjectId);
    EXPECT_EQ(slowshot::MapActions::ArgumentKind("object.teleport"), slowshot::MapActionArgument::ObjectId);
}

// Three ways to arrive at a gun: "a" leaves everything to the defaults, "b" gives only a fire type
// and "c" names its gun.
TEST_F(EnemyMapTypesTest, TheContentCheckWantsEachEnemysGunInTheWeaponCatalogue) {
    const std::string text = MapWith(R"({"type": "enemy", "id": "a", "position": [1, 0]},
        {"type": "enemy", "id": "b", "position": [2, 0], "fireType": "Lightning"},
        {"type": "enemy", "id": "c", "position": [3, 0], "gun": "WEAPON_ENEMY_6_7"})");
    // The control run: with the full catalogue no gun is missing, so the error in the second run
    // can only come from the removal.
    slowshot::MapCheckReport shipped;
    shipped.CheckMapText(text, kFile, 5.0f);
    EXPECT_FALSE(Has(shipped.problems, Severity::Error, "gun"));

    slowshot::GunDataManager* weapons = slowshot::ConfigDataManager::Instance().GetWeaponDataManager();
    ASSERT_NE(weapons, nullptr);
    // Searches each group, so the test need not know which one holds the weapon.
    for (auto& group : weapons->weaponGroups)
        std::erase_if(group.weaponDataCollection, [](const slowshot::GunData& d) {
            return d.id == slowshot::ItemID::WEAPON_ENEMY_LIGHTNING;
        });
    slowshot::MapCheckReport missing;
    missing.CheckMapText(text, kFile, 5.0f);
    // The catalogue is a singleton shared by the whole process. It is cleared before the
    // assertions because a failed ASSERT returns at once and would leave the cut catalogue to
    // later tests.
    slowshot::ConfigDataManager::Instance().Clear();
    // Exactly one gun problem means "a" and "c" are unaffected, and it makes the iterator found
    // below valid to dereference.
    ASSERT_EQ(std::count_if(missing.problems.begin(), missing.problems.end(),
                            [](const MapProblem& p) { return p.field == "gun"; }),
              1);
    const auto it = std::find_if(missing.problems.begin(), missing.problems.end(),
                                 [](const MapProblem& p) { return p.field == "gun"; });
    // Entry "b" has no "gun" field, so the check must work out the weapon from its fire type.
    EXPECT_NE(it->object.find("'b'"), std::string::npos) << "the lightning caster's default weapon";
    EXPECT_NE(it->message.find("WEAPON_ENEMY_LIGHTNING"), std::string::npos);
}

}  // namespace
