// The boss map type and its staging verb: what a bad entry or action is told, what builds, and
// what "boss.state:N" reaches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/boss_gunman.h"
#include "combat/boss_laser.h"
#include "combat/boss_map_types.h"
#include "combat/boss_slam.h"
#include "combat/boss_stone.h"
#include "level/map.h"
#include "level/map_actions.h"
#include "level/map_builder.h"
#include "level/map_loader.h"
#include "map_object_entries.h"
#include "map_test_support.h"

namespace {

using slowshot::MapProblem;
using Severity = MapProblem::Severity;
using map_test::Has;
using map_test::Problems;

constexpr const char* kFile = map_test::kEntriesFile;

/// A boss map whose boss is `boss` (an entry's own fields) and whose one listener runs `action`.
std::string BossMap(const std::string& boss, const std::string& action = "log:go") {
    // The pieces join into one JSON text. `boss` goes last in its object, after a comma, so it
    // must hold at least one field and neither start nor end with a comma. `action` becomes the
    // only element of its array, which is why errors about it name actions[0].
    return R"({"id": 6, "isBossMap": true, "boss": "b",
               "segments": [{"name": "Path_1", "points": [[0,0],[10,0],[20,0],[30,0]]}],
               "listenerTriggers": [{"name": "Stage", "position": [5, 0], "actions": [")" +
           action + R"("]}],
               "objects": [{"type": "boss", "id": "b", "position": [20, 0], )" +
           boss + "}]}";
}

class BossMapTypesTest : public map_test::MapTest {
protected:
    // The boss type and its verbs must be registered before a map that uses them is parsed, so it
    // is done here for each test.
    BossMapTypesTest() { slowshot::RegisterBossMapTypes(); }
};

TEST_F(BossMapTypesTest, BadEntriesAreRefusedNamingTheField) {
    struct Case {
        const char* name;
        std::string fields;
        const char* field;
    };
    // Each row is wrong in one field only. "kind": "gunman" alone makes a valid entry, as the next
    // test shows, so in the gunman rows the error can come only from the field beside it.
    const Case cases[] = {
        {"no kind", R"("health": 10)", "kind"},
        {"an unknown kind", R"("kind": "dragon")", "kind"},
        {"no health", R"("kind": "gunman", "health": 0)", "health"},
        {"a fractional health", R"("kind": "gunman", "health": 2.5)", "health"},
        {"a negative delay", R"("kind": "gunman", "delayFire": -1)", "delayFire"},
        {"no smoothing time", R"("kind": "gunman", "smoothTime": 0)", "smoothTime"},
        {"a gun that is no weapon", R"("kind": "gunman", "gun": "COIN")", "gun"},
        {"an unknown sound", R"("kind": "gunman", "shootSound": "Bang")", "shootSound"},
        {"a head under the feet", R"("kind": "gunman", "headHeight": -1)", "headHeight"},
        {"a gunman's unknown bullet type", R"("kind": "gunman", "bulletType": "Sideways")", "bulletType"},
        {"a gunman's negative safe radius", R"("kind": "gunman", "playerSafeRadius": -1)",
         "playerSafeRadius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = slowshot::ParseMapDef(BossMap(c.fields), kFile);
        EXPECT_FALSE(loaded.ok());
        // The colons on both sides, as in ": health: ", make the field a part of its own in the
        // message, so a mere mention of the word elsewhere does not pass.
        EXPECT_NE(loaded.error.find(std::string(": ") + c.field + ": "), std::string::npos) << loaded.error;
    }
}

TEST_F(BossMapTypesTest, StagingActionsAreCheckedAgainstTheMapsBoss) {
    struct Case {
        const char* name;
        std::string action;
        bool ok;
    };
    // The gunman's highest state id is 8, so 8 and 9 are the two sides of the limit.
    const Case cases[] = {
        {"a state of the gunman", "boss.state:3", true},
        {"the gunman's last state", "boss.state:8", true},
        {"past the gunman's states", "boss.state:9", false},
        {"no number", "boss.state:fire", false},
        {"a negative id", "boss.state:-1", false},
        {"nothing after the colon", "boss.state", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = slowshot::ParseMapDef(BossMap(R"("kind": "gunman")", c.action), kFile);
        EXPECT_EQ(loaded.ok(), c.ok) << loaded.error;
        if (!c.ok) {
            EXPECT_NE(loaded.error.find("actions[0]"), std::string::npos) << loaded.error;
        }
    }
    // A map without a boss has nothing to stage.
    std::vector<MapProblem> problems;
    // Inserting at 1 puts the triggers just inside the map's opening brace, and the comma at their
    // end joins them to the fields that follow. The returned map is dropped because the findings
    // arrive in problems.
    slowshot::ParseMapDef(
        map_test::MapWith(R"({"type": "marker", "id": "k", "position": [1, 0]})")
            .insert(
                1,
                R"("listenerTriggers": [{"name": "S", "position": [1, 0], "actions": ["boss.state:1"]}],)"),
        kFile, &problems);
    EXPECT_TRUE(Has(problems, Severity::Error, "actions[0]"));
}

TEST_F(BossMapTypesTest, AnEntryBuildsItsKindAsTheMapsBossAndUnknownFieldsWarn) {
    const auto problems =
        Problems(R"({"type": "boss", "id": "b", "position": [1, 0], "kind": "gunman", "armour": 2})");
    // An unknown field is reported as a warning, not as an error, so a misspelt name is noticed
    // without stopping the map.
    EXPECT_TRUE(Has(problems, Severity::Warning, "armour"));
    auto loaded = slowshot::ParseMapDef(
        BossMap(
            R"("kind": "gunman", "health": 40, "delayFire": 2, "bulletType": "ThangDung", "playerSafeRadius": 2)"),
        kFile);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    slowshot::Map& map = slowshot::BuildMap(*loaded.value, scene);
    // The map hands out its boss as a more general type; the cast gives null if the entry had
    // built something else, and the assertion then stops before the fields are read.
    auto* boss = dynamic_cast<slowshot::Boss*>(map.boss());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Health, 40);
    EXPECT_EQ(boss->delayFire, 2);
    // Map files call this bullet type "ThangDung", while the code calls it Falling.
    EXPECT_EQ(boss->bossBulletType, slowshot::Boss::BossBulletType::Falling);
    EXPECT_FLOAT_EQ(boss->playerSafeRadius, 2.0f);
    EXPECT_GE(boss->characterTriggers.size(), 2u);
}

TEST_F(BossMapTypesTest, TheSlamGiantsWindUpsAreStagedByItsLevelsTriggers) {
    // State 11 is the giant's last (the double hammer's slam); 15 is past them.
    EXPECT_TRUE(slowshot::ParseMapDef(BossMap(R"("kind": "slam")", "boss.state:11"), kFile).ok());
    // The limit belongs to the kind of boss: 11 is past the gunman's states but valid for this
    // giant.
    EXPECT_FALSE(slowshot::ParseMapDef(BossMap(R"("kind": "slam")", "boss.state:15"), kFile).ok());
    auto loaded = slowshot::ParseMapDef(BossMap(R"("kind": "slam")", "boss.state:4"), kFile);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    slowshot::Map& map = slowshot::BuildMap(*loaded.value, scene);
    auto* giant = dynamic_cast<slowshot::SlamBoss*>(map.boss());
    ASSERT_NE(giant, nullptr);
    // One frame runs first so that the giant has started before a state is set from outside.
    Step();
    // Runs the verb directly, without anything having to reach the trigger at x = 5. "Stage" is
    // the name of the one listener in BossMap.
    slowshot::MapActions::Invoke(map, "boss.state:4", "Stage");
    EXPECT_EQ(giant->state, slowshot::SlamBoss::EState::ATK_2_1);
    // The map itself carries only boss.state:4. Invoke works from the text it is given, so another
    // id can be staged on the same map.
    slowshot::MapActions::Invoke(map, "boss.state:8", "Stage");
    EXPECT_EQ(giant->state, slowshot::SlamBoss::EState::ATK_3_1);
}

TEST_F(BossMapTypesTest, TheStoneGiantsWindUpsAreStagedByItsLevelsTriggers) {
    // 20 is the highest id for this kind and 21 the first one refused.
    EXPECT_TRUE(slowshot::ParseMapDef(BossMap(R"("kind": "stone")", "boss.state:20"), kFile).ok());
    EXPECT_FALSE(slowshot::ParseMapDef(BossMap(R"("kind": "stone")", "boss.state:21"), kFile).ok());
    auto loaded = slowshot::ParseMapDef(BossMap(R"("kind": "stone")", "boss.state:15"), kFile);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    slowshot::Map& map = slowshot::BuildMap(*loaded.value, scene);
    auto* giant = dynamic_cast<slowshot::BossStone*>(map.boss());
    ASSERT_NE(giant, nullptr);
    Step();
    // With the starting state known, the change to ATK_6_1 below can come only from the staging.
    EXPECT_EQ(giant->state, slowshot::BossStone::EState::Aim) << "it starts aiming";
    slowshot::MapActions::Invoke(map, "boss.state:15", "Stage");
    EXPECT_EQ(giant->state, slowshot::BossStone::EState::ATK_6_1);
}

TEST_F(BossMapTypesTest, PathsActionsAndStrikesOfBossesOnPathsAreChecked) {
    struct Case {
        const char* name;
        std::string fields;
        const char* field;
    };
    // The expected names are full paths with indexes, so an author with several paths or actions
    // is told which one is wrong. Apart from the row about the number of points, the paths here
    // have four, so that only the named field is at fault. "Run" is a state the spider has, yet it
    // is refused as its travel state; the flying stone may name one, but "walk" is not among its
    // states.
    const Case cases[] = {
        {"an unknown state in an action", R"("kind": "spider", "actions": [{"states": ["Dance"]}])",
         "actions[0].states[0]"},
        {"loops that do not match the states",
         R"("kind": "spider", "actions": [{"states": ["Idle", "Run"], "loops": [true]}])",
         "actions[0].loops"},
        {"a path of two points", R"("kind": "spider", "paths": [{"points": [[0,0],[1,0]]}])",
         "paths[0].points"},
        {"a path that does not move", R"("kind": "spider", "paths": [{"points": [[0,0],[1,0],[2,0],[3,0]],
          "speed": 0}])",
         "paths[0].speed"},
        {"an unknown end state", R"("kind": "spider", "paths": [{"points": [[0,0],[1,0],[2,0],[3,0]],
          "endStates": ["Fly"]}])",
         "paths[0].endStates[0]"},
        {"a spider's travel state (it picks its own)", R"("kind": "spider", "paths": [{"points":
          [[0,0],[1,0],[2,0],[3,0]], "anim": "Run"}])",
         "paths[0].anim"},
        {"a strike that is no point", R"("kind": "spider", "strikes": [[1]])", "strikes[0]"},
        {"a flying stone's unknown travel state", R"("kind": "flyingStone", "paths": [{"points":
          [[0,0],[1,0],[2,0],[3,0]], "anim": "walk"}])",
         "paths[0].anim"},
        {"strikes on the flying stone", R"("kind": "flyingStone", "strikes": [[1, 0]])", "strikes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = slowshot::ParseMapDef(BossMap(c.fields), kFile);
        EXPECT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error.find(std::string(": ") + c.field + ": "), std::string::npos) << loaded.error;
    }
}

TEST_F(BossMapTypesTest, MoveActionAndStrikeIndexesAreCheckedAgainstTheBossesLists) {
    // One path, one action and one strike: index 0 is the only valid one in each list, and 1 is
    // the first past its end.
    const std::string spider = R"("kind": "spider", "paths": [{"points": [[0,0],[1,0],[2,0],[3,0]]}],
        "actions": [{"states": ["Idle"]}], "strikes": [[1, 0]])";
    struct Case {
        const char* name;
        std::string action;
        bool ok;
    };
    const Case cases[] = {
        {"its one path", "boss.move:0", true},       {"past its paths", "boss.move:1", false},
        {"its one action", "boss.action:0", true},   {"past its actions", "boss.action:1", false},
        {"its one strike", "boss.strike:0", true},   {"no number", "boss.strike:here", false},
        {"a negative index", "boss.move:-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = slowshot::ParseMapDef(BossMap(spider, c.action), kFile);
        EXPECT_EQ(loaded.ok(), c.ok) << loaded.error;
    }
    // The gunman walks no paths.
    EXPECT_FALSE(slowshot::ParseMapDef(BossMap(R"("kind": "gunman")", "boss.move:0"), kFile).ok());
}

TEST_F(BossMapTypesTest, LevelVerbsStageTheLaserBossByStateId) {
    struct Case {
        const char* action;
        bool ok;
    };
    // 13 is the laser boss's last state id, so 14 is the first to be refused.
    const Case checks[] = {{"boss.state:5", true}, {"boss.state:13", true}, {"boss.state:14", false}};
    for (const Case& c : checks) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(slowshot::ParseMapDef(BossMap(R"("kind": "laser")", c.action), kFile).ok(), c.ok);
    }
    auto loaded = slowshot::ParseMapDef(BossMap(R"("kind": "laser", "health": 40)", "boss.state:5"), kFile);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    slowshot::Map& map = slowshot::BuildMap(*loaded.value, scene);
    auto* boss = dynamic_cast<slowshot::TwoHandedLaserBoss*>(map.boss());
    ASSERT_NE(boss, nullptr);
    // Started by hand and not by a step, so no frame passes and the boss cannot change its state
    // by itself between the checks below.
    boss->Start();
    // Read after Start(), so the health from the map entry must also survive the boss's own start.
    EXPECT_EQ(boss->Health, 40);
    slowshot::MapActions::Invoke(map, "boss.state:5", "Stage");
    EXPECT_EQ(boss->state, slowshot::TwoHandedLaserBoss::EState::ATK_2_1);
    // The id is lower than the one before it, so staging may also take the boss back to an earlier
    // state.
    slowshot::MapActions::Invoke(map, "boss.state:4", "Stage");
    EXPECT_EQ(boss->state, slowshot::TwoHandedLaserBoss::EState::ATK_1_3);
}

}  // namespace
