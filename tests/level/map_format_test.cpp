// The map file: what it reads, what it refuses (naming file, object and field), what it builds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera_cinematics.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "level/map_actions.h"
#include "level/map_builder.h"
#include "level/map_loader.h"
#include "level/map_object_types.h"
#include "map_test_support.h"

namespace {

using map_test::MapTest;
using slowshot::MapDef;
using slowshot::MapProblem;
using slowshot::ParseMapDef;

// Follows a map from JSON text to a MapDef and on to a built Map. The parsing tests add one piece
// to a sound minimal map and check the defaults, the errors and the warnings, and that each
// problem says where it lies. The build tests put the parsed map into the fixture's scene, find
// the parts by their path in the object tree and raise trigger events by hand to see the actions
// run. Verbs, object types and build hooks are registered globally, so tests that add one remove
// it again.
constexpr const char* kFile = "Maps/Test/Chapter1/Map_3.json";

// A sound map of one segment, with `extra` spliced into its top-level object.
std::string MapText(const std::string& extra = "") {
    // The base text is left without its closing brace so that `extra` can follow a comma. `extra`
    // must therefore be bare "key": value pairs with no braces around them and no comma at the
    // end. The id 3 and the route from x = 0 to x = 9 are relied on by the build tests.
    std::string text = R"({"id": 3, "segments": [{"name": "Path_1", "points": [[0,0],[3,0],[6,0],[9,0]]}])";
    if (!extra.empty()) text += ", " + extra;
    return text + "}";
}

// The object is matched as a substring, so "nodes[0]" also finds "nodes[0] 'N'" and an empty text
// matches any object. The field must be equal, so an empty field means a problem that names none.
bool HasProblem(const std::vector<MapProblem>& problems, MapProblem::Severity severity,
                const std::string& object, const std::string& field) {
    for (const auto& p : problems)
        if (p.severity == severity && p.object.find(object) != std::string::npos && p.field == field)
            return true;
    return false;
}

TEST(MapFormatTest, ASoundMapLoadsWithItsDefaults) {
    std::vector<MapProblem> problems;
    // Only the fields needed are written, so the values read below are the defaults.
    auto result = ParseMapDef(
        MapText(R"("nodes": [{"position": [4, 0]}], "checkPoints": [{"id": 1, "position": [5, 0]}])"), kFile,
        &problems);
    ASSERT_TRUE(result.ok()) << result.error;
    // The list takes warnings too, so an empty one means the parser had nothing at all to remark
    // on.
    EXPECT_TRUE(problems.empty());
    const MapDef& def = *result.value;
    EXPECT_EQ(def.file, kFile);
    EXPECT_EQ(def.id, 3);
    // The text has no "camera" part, so this is the default size.
    EXPECT_FLOAT_EQ(def.cameraSize, 5.0f);
    ASSERT_EQ(def.segments.size(), 1u);
    EXPECT_EQ(def.segments[0].endOfPathInstruction, engine::EndOfPathInstruction::Stop);
    ASSERT_EQ(def.nodes.size(), 1u);
    EXPECT_TRUE(def.nodes[0].stateParams.changeState) << "the one order that starts true";
    EXPECT_FALSE(def.nodes[0].stateParams.complete);
    // RevivePoint falls back on the checkpoint's position when the file gives no revive point.
    EXPECT_EQ(MapDef::RevivePoint(def.checkPoints[0]), (engine::Vec2{5, 0}))
        << "no revive point: the flag's own";
}

// Each row must fail to load, and the problem must carry the object and field given. The object
// text is built from the list name and index, then the quoted name if there is one, then the inner
// part.
TEST(MapFormatTest, LoadErrorsNameFileObjectAndField) {
    struct Case {
        const char* name;
        std::string text;
        const char* object;
        const char* field;
    };
    // MapText always writes id 3, so the row that needs id 0 puts its text together from this
    // piece.
    const std::string seg = R"("segments": [{"name": "Path_1", "points": [[0,0],[3,0],[6,0],[9,0]]}])";
    // An empty field marks a fault of a whole list, such as "nodes" written as an object. Broken
    // JSON has neither object nor field, because nothing could be read to name.
    const Case cases[] = {
        {"not JSON", "{ nope", "", ""},
        {"no segment", R"({"id": 3})", "segments", ""},
        {"a segment of length 0",
         R"({"id": 3, "segments": [{"name": "Flat", "points": [[1,1],[1,1],[1,1],[1,1]]}]})",
         "segments[0] 'Flat'", "points"},
        {"a segment without its curve", R"({"id": 3, "segments": [{"name": "Bare"}]})", "segments[0] 'Bare'",
         "points"},
        {"a wrong point count", R"({"id": 3, "segments": [{"points": [[0,0],[1,0],[2,0]]}]})", "segments[0]",
         "points"},
        {"a point that is not a number",
         R"({"id": 3, "segments": [{"points": [[0,0],[1,"a"],[2,0],[3,0]]}]})", "segments[0]", "points[1]"},
        {"an unknown end instruction",
         R"({"id": 3, "segments": [{"points": [[0,0],[3,0],[6,0],[9,0]], "endOfPathInstruction": "Bounce"}]})",
         "segments[0]", "endOfPathInstruction"},
        {"a level id of 0", R"({"id": 0, )" + seg + "}", "header", "id"},
        {"a camera size of 0", MapText(R"("camera": {"size": 0})"), "camera", "size"},
        {"an unknown animation state",
         MapText(R"("nodes": [{"name": "N", "stateParams": {"state": "Fly"}}])"), "nodes[0] 'N' stateParams",
         "state"},
        {"a state number that is no state", MapText(R"("nodes": [{"stateParams": {"state": 5}}])"),
         "nodes[0] stateParams", "state"},
        {"a flag that is not a bool", MapText(R"("nodes": [{"followNodeId": 1}])"), "nodes[0]",
         "followNodeId"},
        {"a whole number past 2^63 (read signed it would wrap to -1, no path)",
         MapText(R"("nodes": [{"path": 18446744073709551615}])"), "nodes[0]", "path"},
        {"a node box of no size", MapText(R"("nodes": [{"size": [0, 2]}])"), "nodes[0]", "size"},
        {"a sequenced node that can never fire", MapText(R"("nodes": [{"followNodeId": true, "nodeId": 0}])"),
         "nodes[0]", "nodeId"},
        {"checkpoints out of order", MapText(R"("checkPoints": [{"id": 1}, {"name": "Late", "id": 3}])"),
         "checkPoints[1] 'Late'", "id"},
        {"a checkpoint on no segment", MapText(R"("checkPoints": [{"id": 1, "segment": 4}])"),
         "checkPoints[0]", "segment"},
        {"a malformed action", MapText(R"("triggerBoxes": [{"name": "B", "actions": [":x"]}])"),
         "triggerBoxes[0] 'B'", "actions[0]"},
        {"actions that are not texts", MapText(R"("listenerTriggers": [{"actions": [3]}])"),
         "listenerTriggers[0]", "actions[0]"},
        {"a zone boss that is no object", MapText(R"("cameraOffsetZones": [{"name": "Z", "boss": "b9"}])"),
         "cameraOffsetZones[0] 'Z'", "boss"},
        {"a cinematic without stops", MapText(R"("cinematics": [{"name": "C"}])"), "cinematics[0] 'C'",
         "stops"},
        {"a negative hold", MapText(R"("cinematics": [{"stops": [{"holdDuration": -1}]}])"),
         "cinematics[0] stops[0]", "holdDuration"},
        {"a ground polygon of two points", MapText(R"("ground": [{"name": "G", "points": [[0,0],[1,0]]}])"),
         "ground[0] 'G'", "points"},
        {"an unknown ground kind", MapText(R"("ground": [{"kind": "lava", "points": [[0,0],[1,0]]}])"),
         "ground[0]", "kind"},
        {"an object without id", MapText(R"("objects": [{"type": "marker"}])"), "objects[0]", "id"},
        {"two objects with one id",
         MapText(R"("objects": [{"type": "marker", "id": "a"}, {"type": "marker", "id": "a"}])"),
         "objects[1] 'a'", "id"},
        {"a boss that is no object", MapText(R"("isBossMap": true, "boss": "ghost")"), "header", "boss"},
        {"a list that is not a list", MapText(R"("nodes": {"a": 1})"), "nodes", ""},
        {"a newer format", MapText(R"("format": 2)"), "header", "format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MapProblem> problems;
        auto result = ParseMapDef(c.text, kFile, &problems);
        EXPECT_FALSE(result.ok());
        // Holds for every row, broken JSON included: the file is named even when nothing in it
        // could be read.
        EXPECT_NE(result.error.find(kFile), std::string::npos) << result.error;
        EXPECT_TRUE(HasProblem(problems, MapProblem::Severity::Error, c.object, c.field)) << result.error;
        // Skipped just for the broken JSON row, the only one without an object.
        if (*c.object) {
            EXPECT_NE(result.error.find(c.object), std::string::npos) << result.error;
        }
    }
}

// An unknown type or field does not stop the map from loading, unlike a wrong value in a known
// field. The entry is kept, with its own fields, even though no one can build it yet.
TEST(MapFormatTest, AnUnknownObjectTypeWarnsAndTheMapStillLoads) {
    std::vector<MapProblem> problems;
    auto result = ParseMapDef(
        MapText(R"("objects": [{"type": "dragon", "id": 12, "position": [4, 1], "wings": 2}], "tilt": 3)"),
        kFile, &problems);
    ASSERT_TRUE(result.ok()) << result.error;
    // The id was written as the number 12 and shows up quoted, already turned into text.
    EXPECT_TRUE(HasProblem(problems, MapProblem::Severity::Warning, "objects[0] '12'", "type"));
    EXPECT_TRUE(HasProblem(problems, MapProblem::Severity::Warning, "header", "tilt"))
        << "typos are pointed out";
    EXPECT_EQ(result.value->objects[0].id, "12") << "a number id reads as text";
    EXPECT_EQ(result.value->objects[0].raw["wings"], 2) << "type fields are kept as written";

    engine::ScopedLogCapture capture;
    // This parse gets no problem list, so the warning has to reach the log, again with file,
    // object and type.
    auto logged = ParseMapDef(MapText(R"("objects": [{"type": "dragon", "id": "d"}])"), kFile);
    EXPECT_TRUE(logged.ok());
    EXPECT_TRUE(capture.Contains(kFile) && capture.Contains("objects[0] 'd'") && capture.Contains("dragon"));
}

// A type brings its own check, and the parser runs it on each entry of that type.
TEST(MapFormatTest, ARegisteredTypeChecksItsOwnFields) {
    slowshot::MapObjectType spikes;
    spikes.type = "test.spikes";
    spikes.validate = [](const slowshot::PlacedObjectDef& entry, std::string_view,
                         std::vector<MapProblem>& out) {
        // Contains is asked first, so a missing "length" is never read. A "length" that is not a
        // number is refused in the same way.
        if (!entry.raw.Contains("length") || !entry.raw["length"].IsNumber())
            out.push_back({MapProblem::Severity::Error, "", "", "length", "spikes need a length"});
    };
    slowshot::MapObjectTypes::Register(spikes);
    std::vector<MapProblem> problems;
    auto bad = ParseMapDef(MapText(R"("objects": [{"type": "test.spikes", "id": "s1"}])"), kFile, &problems);
    auto good =
        ParseMapDef(MapText(R"("objects": [{"type": "test.spikes", "id": "s1", "length": 3}])"), kFile);
    // Taken out only after both parses, since an unknown type would merely warn and the bad entry
    // would load. It comes before the assertions, so a failure cannot leave the type behind.
    slowshot::MapObjectTypes::Unregister("test.spikes");
    EXPECT_FALSE(bad.ok());
    // Fixes the layout of an error line: file, object, then field, each followed by a colon.
    EXPECT_NE(bad.error.find(std::string(kFile) + ": objects[0] 's1': length:"), std::string::npos)
        << bad.error;
    EXPECT_TRUE(good.ok()) << good.error;
}

TEST(MapFormatTest, LoadingByPathStaysInsideTheAssets) {
    // Climbs out of the asset folder, so it must fail whether or not such a file exists.
    auto escaped = slowshot::LoadMapDef("../../etc/passwd");
    EXPECT_FALSE(escaped.ok());
    // This path stays inside, but there is no such map. The error must repeat the path that was
    // asked for.
    auto missing = slowshot::LoadMapDef("Maps/Normal/Chapter9/Map_99");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("Maps/Normal/Chapter9/Map_99"), std::string::npos) << missing.error;
}

// Looks at form first and at registration afterwards, as two separate questions.
TEST(MapFormatTest, ActionsAreWellFormedVerbs) {
    struct Case {
        const char* action;
        bool ok;
    };
    // The verb may stand alone or be followed by a colon and an argument. The argument may hold
    // spaces and further colons, as "Boss Intro" and "a:b" do; the verb may not be empty, hold a
    // space or start with a dot.
    const Case cases[] = {{"map.showCheckPoint", true},
                          {"camera.cinema:Boss Intro", true},
                          {"enemy.move:e3", true},
                          {"log:a:b", true},
                          {"", false},
                          {":x", false},
                          {"bad verb:x", false},
                          {".camera", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(slowshot::IsWellFormedAction(c.action), c.ok);
    }
    // The misspelt verb is well formed, so the map loads. A verb may be registered by code the
    // parser knows nothing of, so CheckActionVerbs asks about it separately.
    auto def = ParseMapDef(
        MapText(R"("triggerBoxes": [{"name": "B", "actions": ["camera.cinemma:X", "log:hi"]}])"), kFile);
    ASSERT_TRUE(def.ok());
    auto unknown = slowshot::CheckActionVerbs(*def.value);
    // "log" is known without this test registering it, so one problem is left.
    ASSERT_EQ(unknown.size(), 1u) << "only the verb no one registered";
    EXPECT_EQ(unknown[0].field, "actions[0]");
}

class MapBuildTest : public MapTest {};

// One map holding every kind of part, built once and then examined piece by piece.
TEST_F(MapBuildTest, BuildsEveryPartOfTheFile) {
    std::vector<std::string> heard;
    // Records the map's id with the argument, to show that the handler gets the map the action
    // belongs to as well as the text after the colon.
    slowshot::MapActions::Register("test.hear", [&heard](slowshot::Map& map, std::string_view arg) {
        heard.push_back(std::to_string(map.id) + " " + std::string(arg));
    });
    int zonesHooked = 0, cinemasHooked = 0;
    // The hooks are static and these lambdas refer to local counters, so they may not outlive the
    // test.
    slowshot::MapBuildHooks::cameraOffsetZone =
        [&](engine::GameObject&, const slowshot::CameraOffsetZoneDef& z, slowshot::MapBuildContext& ctx) {
            ++zonesHooked;
            // Runs in the middle of the build: the zone's boss must already lead to the same
            // object as a lookup by id, though "objects" comes last in the text.
            EXPECT_EQ(ctx.map.ResolveObjectReference(z.boss), ctx.map.FindPlacedObject("m1"));
        };
    slowshot::MapBuildHooks::cinematic = [&](engine::GameObject&, const slowshot::CinematicDef&,
                                             slowshot::MapBuildContext&) { ++cinemasHooked; };
    auto def = ParseMapDef(MapText(R"(
        "nodes": [{"name": "N1", "position": [2, 0], "stateParams": {"state": "Run", "loopState": true}}],
        "checkPoints": [{"id": 1, "position": [5, 0], "revivePoint": [5, 0.5]}],
        "listenerTriggers": [{"name": "L", "position": [3, 0], "actions": ["test.hear:go"]}],
        "cameraOffsetZones": [{"name": "Z", "position": [4, 0], "boss": "m1"}],
        "cinematics": [{"name": "C", "position": [6, 0], "stops": [{"target": "m1"}, {"point": [1, 2]}]}],
        "ground": [{"points": [[0,-1],[9,-1],[9,-3]]}, {"kind": "edge", "points": [[0,-1],[-2,0]]}],
        "objects": [{"type": "marker", "id": "m1", "position": [7, 2]}, {"type": "ufo", "id": "u"}])"),
                           kFile);
    ASSERT_TRUE(def.ok()) << def.error;
    // Starts after the parse, so the message about 'u' must come from the build and not from the
    // parser's own warning about its type.
    engine::ScopedLogCapture capture;
    slowshot::Map& map = slowshot::BuildMap(*def.value, scene);
    // Cleared straight after the build, before any assertion can end the test early.
    slowshot::MapBuildHooks::cameraOffsetZone = nullptr;
    slowshot::MapBuildHooks::cinematic = nullptr;
    EXPECT_TRUE(capture.Contains("objects[1] 'u'")) << "the skipped object is named";

    EXPECT_EQ(map.gameObject().name(), "Map_3");
    EXPECT_EQ(map.file, kFile);
    // One path per segment.
    ASSERT_EQ(map.pathFollows.size(), 1u);
    // The route's end and the checkpoint total are read after Init, which must succeed first.
    ASSERT_TRUE(map.Init(5.0f));
    // The file lists a single checkpoint, yet the total is 2: the count is one higher than the
    // list.
    EXPECT_EQ(map.totalCheckPoint(), 2);
    // The last point of the only segment, [9, 0].
    EXPECT_NEAR(map.endPos().x, 9.0f, 1e-4f);
    EXPECT_EQ(zonesHooked, 1);
    EXPECT_EQ(cinemasHooked, 1);

    // Parts hang under a child named after their kind, so they are found by "Nodes/N1",
    // "Cinematics/C" and the like. Renaming such a group breaks these lookups.
    engine::Transform* node = map.transform().Find("Nodes/N1");
    ASSERT_NE(node, nullptr);
    auto* box = node->gameObject().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // As a trigger the box reports the player passing through it and does not block the way.
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(node->gameObject().layer(), engine::Layers::NameToLayer(slowshot::StrLayer::Node_Map));
    EXPECT_EQ(node->gameObject().GetComponent<slowshot::NodeMap>()->stateParams.state,
              slowshot::PlayerEState::Run);

    // The flag stands at y = 0, so 0.5 can only be the revive point from the file and not the
    // fallback.
    EXPECT_NEAR(map.checkPoints[0]->RevivePosition().y, 0.5f, 1e-4f);
    ASSERT_NE(map.FindPlacedObject("m1"), nullptr);
    // The object of unknown type was skipped, and the rest of the map was built without it.
    EXPECT_EQ(map.FindPlacedObject("u"), nullptr);
    // The polygon and the edge each become a child of their own.
    EXPECT_EQ(map.transform().Find("Ground")->childCount(), 2u);

    // The component is there although a hook was set, so the hook adds to the normal build and
    // does not replace it.
    auto* cinema =
        map.transform().Find("Cinematics/C")->gameObject().GetComponent<engine::CameraCinematics>();
    ASSERT_NE(cinema, nullptr);
    ASSERT_EQ(cinema->stops.size(), 2u);
    // The stops keep the order of the file. The first follows the object placed as "m1", the
    // second looks at a fixed point.
    EXPECT_TRUE(cinema->stops[0].target.Is(map.FindPlacedObject("m1")));
    EXPECT_EQ(cinema->stops[1].point, (engine::Vec2{1, 2}));

    // Raises the event directly, so no player or physics step is needed to set the trigger off.
    map.transform()
        .Find("ListenerTriggers/L")
        ->gameObject()
        .GetComponent<slowshot::ListenerTrigger>()
        ->triggerEvent.Raise();
    // One entry exactly: the action ran once, for map 3, with "go" as its argument.
    EXPECT_EQ(heard, std::vector<std::string>{"3 go"});
    // The handler refers to the local `heard`, so it must be gone before the test returns.
    slowshot::MapActions::Unregister("test.hear");
}

// A well formed verb that no one has registered passes the parser, so the warning has to come when
// the action is invoked.
TEST_F(MapBuildTest, AnUnknownActionWarnsWhenItFires) {
    auto def =
        ParseMapDef(MapText(R"("triggerBoxes": [{"name": "B", "actions": ["nobody.knows:x"]}])"), kFile);
    ASSERT_TRUE(def.ok());
    slowshot::Map& map = slowshot::BuildMap(*def.value, scene);
    // Starts after parsing and building, so what it catches comes from raising the event.
    engine::ScopedLogCapture capture;
    map.transform()
        .Find("TriggerBoxes/B")
        ->gameObject()
        .GetComponent<slowshot::TriggerBox>()
        ->triggerEvent.Raise();
    // The warning names the file and the trigger box as well as the verb, since by then the text
    // of the map is no longer at hand.
    EXPECT_TRUE(capture.Contains(kFile) && capture.Contains("triggerBoxes[0] 'B'") &&
                capture.Contains("nobody.knows"));
}

TEST_F(MapBuildTest, ABossIsFoundAmongThePlacedObjects) {
    slowshot::MapObjectType bossType;
    bossType.type = "test.boss";
    // Creates the object under the parent handed in by the build and returns it, so that the map
    // can find it under the entry's id.
    bossType.build = [](const slowshot::PlacedObjectDef& entry, slowshot::MapBuildContext& ctx) {
        auto& o = engine::GameObject::Create(entry.id, &ctx.parent);
        o.AddComponent<slowshot::UpdateMonoBeha>();
        return &o;
    };
    slowshot::MapObjectTypes::Register(bossType);
    auto def = ParseMapDef(
        MapText(R"("isBossMap": true, "boss": "b", "objects": [{"type": "test.boss", "id": "b"}])"), kFile);
    ASSERT_TRUE(def.ok()) << def.error;
    slowshot::Map& map = slowshot::BuildMap(*def.value, scene);
    // Comes after BuildMap, which needs the type to make the boss, and before the assertions, so
    // that a failure does not leave it registered.
    slowshot::MapObjectTypes::Unregister("test.boss");
    EXPECT_TRUE(map.isBossMap());
    ASSERT_NE(map.boss(), nullptr);
    // The boss is not a second copy: it sits on the very object that a lookup by the id "b"
    // returns.
    EXPECT_EQ(&map.boss()->gameObject(), map.FindPlacedObject("b"));
}

}  // namespace
