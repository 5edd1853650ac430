// The map checks beyond single fields: the route joins, what the player can touch, sequences
// that can fire, checkpoint numbering, references, the ride speed, and the shipped content.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/map_content.h"
#include "level/map_actions.h"
#include "level/map_check_report.h"
#include "level/map_checks.h"
#include "level/map_loader.h"
#include "level/map_manager.h"
#include "meta/config_data_manager.h"

namespace {

using slowshot::MapDef;
using slowshot::MapProblem;
using Severity = MapProblem::Severity;

// Runs the checks that look at a map as a whole, mostly on a MapDef put together in code and not
// parsed. Small helpers make the parts, MakeTinyMap joins them into a map without problems, and
// each table row changes that map and looks for the problem it should cause. Later tests cover the
// ride speed, a catalogue entry that disagrees with its map and the counting in MapCheckReport.
// The last one loads the real catalogues and checks the shipped maps, so it depends on content as
// well as code.
constexpr const char* kFile = "Maps/Test/Chapter1/Map_1.json";

// Spaces four points evenly from a to b, which makes the segment straight: 0 to 10 gives x = 0,
// 3.33, 6.67 and 10. With a equal to b all four coincide, and that is how a segment of length 0 is
// made.
slowshot::PathSegmentDef Line(const char* name, engine::Vec2 a, engine::Vec2 b) {
    slowshot::PathSegmentDef s;
    s.name = name;
    for (float t : {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f})
        s.points.push_back(engine::Vec3{a + (b - a) * t, 0.0f});
    return s;
}

// Nodes made here take part in the sequence, since followNodeId is always set. A plain node has to
// switch it off afterwards. With reset the node starts a new sequence.
slowshot::NodeDef Node(const char* name, float x, int nodeId, bool reset = false) {
    slowshot::NodeDef n;
    n.name = name;
    n.position = {x, 0.0f};
    n.followNodeId = true;
    n.nodeId = nodeId;
    n.resetFollowNode = reset;
    return n;
}

// The name is derived from the id, so the expected object texts follow from it: id 3 in second
// place is reported as "checkPoints[1] 'CheckPoint_3'".
slowshot::CheckPointDef CheckPoint(int id, float x) {
    slowshot::CheckPointDef c;
    c.name = "CheckPoint_" + std::to_string(id);
    c.id = id;
    c.position = {x, 0.0f};
    return c;
}

slowshot::ListenerTriggerDef Listener(const char* name, float x, int id) {
    slowshot::ListenerTriggerDef t;
    t.name = name;
    t.position = {x, 0.0f};
    t.id = id;
    // Puts the trigger in the listener sequence, where its id is checked against the one before.
    t.followId = true;
    return t;
}

// Two straight segments along y = 0 (0 to 10, 10 to 20), a node sequence 1, 2, 3, one checkpoint
// and one placed marker "e1": a map without a single problem.
MapDef MakeTinyMap() {
    MapDef def;
    // Has compares the file of a problem with kFile, so the map must carry the same name.
    def.file = kFile;
    def.id = 1;
    // The segments meet exactly at x = 10, and the route runs on to x = 20. Positions in the table
    // are chosen against this range.
    def.segments = {Line("Path_1", {0, 0}, {10, 0}), Line("Path_2", {10, 0}, {20, 0})};
    // The x values 2, 6 and 14 rise with the ids 1, 2 and 3, so the player meets the nodes in
    // sequence order.
    def.nodes = {Node("Node_1", 2, 1, true), Node("Node_2", 6, 2), Node("Node_3", 14, 3)};
    def.checkPoints = {CheckPoint(1, 12)};
    slowshot::PlacedObjectDef marker;
    marker.type = "marker";
    marker.id = "e1";
    marker.position = {15, 0};
    // No parser has filled this entry, so the raw JSON is written by hand. It repeats the type, id
    // and position above and must be changed along with them.
    marker.raw = engine::JsonValue::MakeObject(
        {{"type", "marker"}, {"id", "e1"}, {"position", engine::JsonValue::MakeArray({15, 0})}});
    def.objects = {marker};
    return def;
}

std::string Describe(const std::vector<MapProblem>& problems) {
    std::string s;
    for (const auto& p : problems) s += "\n  " + p.ToString();
    return s;
}

// Matches the object text exactly, index and name included, so a problem reported on a
// neighbouring entry does not count.
bool Has(const std::vector<MapProblem>& problems, Severity severity, const std::string& object,
         const std::string& field) {
    for (const auto& p : problems)
        if (p.severity == severity && p.file == kFile && p.object == object && p.field == field) return true;
    return false;
}

// A verb whose argument names a placed object, as enemies and bosses will register theirs.
class MapChecksTest : public ::testing::Test {
protected:
    // The verb does nothing when invoked. What matters is its argument kind, which makes the
    // checks look for a placed object with that id.
    void SetUp() override {
        slowshot::MapActions::Register(
            "test.move", [](slowshot::Map&, std::string_view) {}, slowshot::MapActionArgument::ObjectId);
    }
    // The verb registry outlives the fixture, so the verb is taken out again for the tests that
    // follow.
    void TearDown() override { slowshot::MapActions::Unregister("test.move"); }
};

// The table below rests on this: if the base map had a problem of its own, the rows that expect a
// clean map would fail for the wrong reason.
TEST_F(MapChecksTest, TheTinyMapIsClean) {
    const auto problems = slowshot::ValidateMapDef(MakeTinyMap());
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// A row passes when the problem it names is among those found. Others may stand beside it, because
// one change can upset several checks.
TEST_F(MapChecksTest, EachFaultIsNamedByFileObjectAndField) {
    struct Case {
        const char* name;
        std::function<void(MapDef&)> change;
        Severity severity;
        const char* object;  // "" : the change leaves the map clean
        const char* field;
    };
    // In rows with an empty object the severity and field are not read; they expect no problem of
    // any kind.
    const Case cases[] = {
        {"segments that do not join",
         [](MapDef& d) {
             // Path_1 ends at x = 10, so this leaves a gap of 0.5. It is reported at the first
             // point of the later segment, not at the end of the earlier one.
             d.segments[1] = Line("Path_2", {10.5f, 0}, {20, 0});
         },
         Severity::Error, "segments[1] 'Path_2'", "points[0]"},
        {"a gap within the tolerance joins",
         [](MapDef& d) {
             // A gap of 0.004 still counts as joined.
             d.segments[1] = Line("Path_2", {10.004f, 0}, {20, 0});
         },
         Severity::Error, "", ""},
        {"a segment of length 0",
         [](MapDef& d) {
             d.segments[1] = Line("Path_2", {10, 0}, {10, 0});
         },
         Severity::Error, "segments[1] 'Path_2'", "points"},
        {"checkpoint ids 1, 3", [](MapDef& d) { d.checkPoints.push_back(CheckPoint(3, 16)); },
         Severity::Error, "checkPoints[1] 'CheckPoint_3'", "id"},
        {"checkpoint id 0", [](MapDef& d) { d.checkPoints[0] = CheckPoint(0, 12); }, Severity::Error,
         "checkPoints[0] 'CheckPoint_0'", "id"},
        {"checkpoint ids against the route",
         [](MapDef& d) {
             // Going along the route the player would reach id 2 at x = 12 before id 1 at x = 16.
             d.checkPoints = {CheckPoint(1, 16), CheckPoint(2, 12)};
         },
         Severity::Error, "checkPoints[0] 'CheckPoint_1'", "id"},
        {"more checkpoints than the bar shows",
         [](MapDef& d) {
             d.checkPoints.clear();
             // One more than allowed. The expected "checkPoints[9] 'CheckPoint_10'" ties this row
             // to a limit of 9, so it must change with the constant. The spacing keeps them all on
             // the route in rising order: id 1 at x = 2.5, id 10 at x = 16.
             for (int id = 1; id <= slowshot::kMaxCheckPoints + 1; ++id)
                 d.checkPoints.push_back(CheckPoint(id, 1.0f + 1.5f * static_cast<float>(id)));
         },
         Severity::Error, "checkPoints[9] 'CheckPoint_10'", "id"},
        {"as many checkpoints as the bar shows",
         [](MapDef& d) {
             d.checkPoints.clear();
             // The limit itself is still allowed: ids 1 to 9 pass.
             for (int id = 1; id <= slowshot::kMaxCheckPoints; ++id)
                 d.checkPoints.push_back(CheckPoint(id, 1.0f + 1.5f * static_cast<float>(id)));
         },
         Severity::Error, "", ""},
        {"a boss map shows no bar",
         [](MapDef& d) {
             d.isBossMap = true;
             // A boss map needs a boss that exists, so the placed marker stands in for it. Without
             // this the row would fail on the boss, not on the checkpoints.
             d.boss = "e1";
             d.checkPoints.clear();
             for (int id = 1; id <= slowshot::kMaxCheckPoints + 1; ++id)
                 d.checkPoints.push_back(CheckPoint(id, 1.0f + 1.5f * static_cast<float>(id)));
         },
         Severity::Error, "", ""},
        {"a sequence 1, 2, 4", [](MapDef& d) { d.nodes[2].nodeId = 4; }, Severity::Error, "nodes[2] 'Node_3'",
         "nodeId"},
        {"a reset restarts the sequence",
         [](MapDef& d) {
             d.nodes[2].nodeId = 4;
             // The same id 4 as in the row before, where it left a gap after 2. Here it opens a
             // new sequence, which need not start at 1.
             d.nodes[2].resetFollowNode = true;
         },
         Severity::Error, "", ""},
        {"a nodeId twice in one sequence", [](MapDef& d) { d.nodes[2].nodeId = 2; }, Severity::Error,
         "nodes[2] 'Node_3'", "nodeId"},
        {"a sequence out of route order",
         [](MapDef& d) {
             // Swaps the places of nodes 2 and 3 but keeps their ids, so node 3 comes first on the
             // route, while its turn has not yet come.
             d.nodes[1].position.x = 14;
             d.nodes[2].position.x = 6;
         },
         Severity::Error, "nodes[2] 'Node_3'", "nodeId"},
        {"a sequenced node off the route", [](MapDef& d) { d.nodes[1].position.y = 5; }, Severity::Error,
         "nodes[1] 'Node_2'", "position"},
        {"the node after it cannot fire either", [](MapDef& d) { d.nodes[1].position.y = 5; },
         Severity::Error, "nodes[2] 'Node_3'", "nodeId"},
        {"a plain node off the route",
         [](MapDef& d) {
             d.nodes.push_back(Node("Node_Reload", 8, 0));
             // Outside the sequence, yet the node must still be within reach of the player. The
             // position check does not depend on followNodeId.
             d.nodes.back().followNodeId = false;
             d.nodes.back().position.y = -3;
         },
         Severity::Error, "nodes[3] 'Node_Reload'", "position"},
        {"a box whose edge touches the route", [](MapDef& d) { d.nodes[1].position.y = 2; }, Severity::Error,
         "", ""},
        {"a checkpoint off the route", [](MapDef& d) { d.checkPoints[0].position.y = 4; }, Severity::Error,
         "checkPoints[0] 'CheckPoint_1'", "position"},
        {"a listener sequence 1, 3",
         [](MapDef& d) {
             // Listener ids follow the same rule as node ids: 3 straight after 1 is a gap.
             d.listenerTriggers = {Listener("Intro", 3, 1), Listener("Later", 9, 3)};
         },
         Severity::Error, "listenerTriggers[1] 'Later'", "id"},
        {"a cinematic the player never walks into",
         [](MapDef& d) {
             slowshot::CinematicDef k;
             k.name = "Cinema";
             // Far above the route, which is a warning here and not an error as it is for nodes
             // and checkpoints.
             k.position = {5, 20};
             // One default stop, since a cinematic without stops is a fault of its own.
             k.stops.push_back({});
             d.cinematics = {k};
         },
         Severity::Warning, "cinematics[0] 'Cinema'", "position"},
        {"an action naming no object",
         [](MapDef& d) {
             slowshot::TriggerBoxDef t;
             t.name = "Wake";
             t.position = {8, 0};
             // The first action takes free text and the second an object id. The expected
             // "actions[1]" shows that the argument kind decides which is looked up.
             t.actions = {"log:hello", "test.move:ghost"};
             d.triggerBoxes = {t};
         },
         Severity::Error, "triggerBoxes[0] 'Wake'", "actions[1]"},
        {"an action naming a placed object",
         [](MapDef& d) {
             slowshot::TriggerBoxDef t;
             t.position = {8, 0};
             t.actions = {"test.move:e1"};
             d.triggerBoxes = {t};
         },
         Severity::Error, "", ""},
        {"an action naming the boss of a map without one",
         [](MapDef& d) {
             d.listenerTriggers = {Listener("Roar", 4, 1)};
             // Here "boss" means the boss of the map and not an id. The tiny map has no boss, so
             // the action has nothing to act on.
             d.listenerTriggers[0].actions = {"test.move:boss"};
         },
         Severity::Error, "listenerTriggers[0] 'Roar'", "actions[0]"},
        {"a camera zone framing no object",
         [](MapDef& d) {
             slowshot::CameraOffsetZoneDef z;
             z.name = "Zone";
             // A zone refers to its object through a field and not an action, but the id must
             // exist all the same.
             z.boss = "ghost";
             d.cameraOffsetZones = {z};
         },
         Severity::Error, "cameraOffsetZones[0] 'Zone'", "boss"},
        {"a cinematic for the boss of a map without one",
         [](MapDef& d) {
             slowshot::CinematicDef k;
             k.name = "Cinema";
             // Placed on the route, so the only thing wrong is the boss.
             k.position = {5, 0};
             k.boss = "boss";
             k.stops.push_back({});
             d.cinematics = {k};
         },
         Severity::Error, "cinematics[0] 'Cinema'", "boss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh map for each row, so no change carries over to the next.
        MapDef def = MakeTinyMap();
        c.change(def);
        const auto problems = slowshot::ValidateMapDef(def);
        if (std::string(c.object).empty())
            EXPECT_TRUE(problems.empty()) << Describe(problems);
        else
            EXPECT_TRUE(Has(problems, c.severity, c.object, c.field)) << "found:" << Describe(problems);
    }
}

TEST(MapChecksSpeedTest, TheRideNeedsASpeedAboveZero) {
    const MapDef def = MakeTinyMap();
    // NaN is listed because it compares false with everything: a check written as speed <= 0 would
    // let it through.
    for (float speed : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(speed);
        const auto problems = slowshot::CheckRideSpeed(def, speed);
        EXPECT_TRUE(Has(problems, Severity::Error, "header", "speed")) << Describe(problems);
    }
    EXPECT_TRUE(slowshot::CheckRideSpeed(def, slowshot::kMapRideSpeed).empty());
}

// The entry says id 2 and no boss, while the map has id 1 and is a boss map, so two disagreements
// are expected.
TEST(MapChecksCatalogueTest, AnEntryThatDisagreesWithItsMapIsNamed) {
    MapDef def = MakeTinyMap();
    def.isBossMap = true;
    const slowshot::MapReferent referent{"Map 2", 2, false, "Maps/Test/Chapter1/Map_1"};
    const auto problems =
        slowshot::CheckReferent(referent, "ConfigData/MapData_Test.json", "chapters[0].maps[1]", def);
    // Stops here on a wrong count, since the indexes below need both problems.
    ASSERT_EQ(problems.size(), 2u) << Describe(problems);
    for (const auto& p : problems) {
        // The problem is filed under the catalogue and its entry, not under the map file it points
        // to.
        EXPECT_EQ(p.file, "ConfigData/MapData_Test.json");
        EXPECT_EQ(p.object, "chapters[0].maps[1] 'Map 2'");
        EXPECT_EQ(p.severity, Severity::Warning);
    }
    EXPECT_EQ(problems[0].field, "id");
    EXPECT_EQ(problems[1].field, "isBossMap");
}

// The path would climb out of the asset folder. It is refused with a single problem, named by the
// path with ".json" added.
TEST(MapChecksReportTest, AMapPathOutsideTheAssetsIsRefused) {
    slowshot::MapCheckReport report;
    EXPECT_FALSE(report.CheckMapAsset("../CMakeLists", slowshot::kMapRideSpeed));
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].file, "../CMakeLists.json");
    EXPECT_EQ(report.errors(), 1);
    // A refused map still counts as checked. The text also fixes the singular for 1 and the plural
    // for 0.
    EXPECT_EQ(report.Summary(), "1 map checked, 1 error, 0 warnings");
}

TEST(MapChecksReportTest, AMapThatDoesNotLoadIsCountedWithItsErrors) {
    slowshot::MapCheckReport report;
    const std::string text =
        R"({"id": 1, "segments": [{"name": "Flat", "points": [[1,1],[1,1],[1,1],[1,1]]}]})";
    EXPECT_FALSE(report.CheckMapText(text, kFile, slowshot::kMapRideSpeed));
    EXPECT_TRUE(Has(report.problems, Severity::Error, "segments[0] 'Flat'", "points"))
        << Describe(report.problems);
    // The count goes up even though parsing failed, so the summary does not hide a broken map.
    EXPECT_EQ(report.mapsChecked, 1);
}

TEST(MapChecksShippedTest, BothCataloguesAndEveryShippedMapAreClean) {
    // As levelcheck runs: placed objects are checked against the loaded catalogues too.
    engine::Engine engine;
    ASSERT_TRUE(slowshot::ConfigDataManager::Instance().LoadAll().ok());
    // Must come before the checks: an object type that is not registered gives a warning, and the
    // test accepts none.
    slowshot::RegisterMapContent();
    slowshot::MapCheckReport report;
    report.CheckCatalogue(slowshot::MapManager::kNormalMapDataPath, slowshot::kMapRideSpeed);
    report.CheckCatalogue(slowshot::MapManager::kHeadShotMapDataPath, slowshot::kMapRideSpeed);
    // The first chapter: ten Normal levels and five Head_Shot levels at least.
    EXPECT_GE(report.mapsChecked, 15);
    // Warnings fail this too, so an edit to a shipped map can break the test with no change in
    // code. The message lists each problem found.
    EXPECT_TRUE(report.problems.empty()) << Describe(report.problems);
}

}  // namespace
