/*
 * Reads skeleton files from text and from the assets folder, checking both the data that comes out
 * and the messages for bad input. The fault tests start from the known good two-bone text, change
 * fields in its parsed form, turn it back into text and read that, so the whole reader runs each
 * time. A result carries either a value or an error that begins with the file and, for a fault
 * inside the object, gives the path of the field.
 */
#include "engine/anim/skeleton_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "anim_fixtures.h"
#include "engine/core/assets.h"

namespace engine {
namespace {

using Json = nlohmann::json;

TEST(SkeletonJson, ReadsTheTwoBoneSkeleton) {
    auto data = anim_test::MakeTwoBoneSkeleton();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 2u);
    // Parents are stored as indices into the bone list, and a parent must come before its
    // children.
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(data->bones[1].x, 1.0f);
    EXPECT_EQ(data->slots[1].attachment, "pistol");
    EXPECT_NEAR(data->slots[1].color.a, 128 / 255.0f, 1e-6f);

    // Attachments are looked up by slot index and name; slot 1 is the gun.
    const Attachment* rifle = data->DefaultSkin()->Find(1, "rifle");
    ASSERT_TRUE(rifle);
    EXPECT_EQ(rifle->shape, AttachmentShape::Sprite);
    EXPECT_EQ(rifle->path, "Weapons/rifle");
    // Both skins use the name box for slot 0 but give it different shapes, which is how changing
    // skin swaps the attachment.
    EXPECT_EQ(data->FindSkin("red")->Find(0, "box")->shape, AttachmentShape::Circle);

    const Animation* aim = data->FindAnimation("aim");
    ASSERT_TRUE(aim);
    EXPECT_FLOAT_EQ(aim->duration, 1.0f);
    ASSERT_EQ(aim->events.size(), 2u);
    // The key's payload wins over the event's default; what the key leaves out keeps the default.
    EXPECT_EQ(aim->events[0].intValue, 7);
    EXPECT_EQ(aim->events[0].stringValue, "bang");
    EXPECT_EQ(data->FindAnimation("ease")->bones[0].curves[0].type, Curve::Type::Bezier);
    EXPECT_EQ(data->FindAnimation("draw")->attachments[0].names[1], "");
}

// Every fault names the file and the field, and nothing is returned.
TEST(SkeletonJson, BadFilesNameTheFileAndTheField) {
    // Each case breaks the good file in one place. The expected text may be just the start of the
    // message, since it is searched for and not compared whole.
    struct Case {
        const char* name;
        std::function<void(Json&)> spoil;
        const char* expected;
    };
    // Paths give list elements by index and named entries by key, as in bones[1].x and
    // skins.default.body.box.type. Key times have to rise strictly, so moving a second key back to
    // 0 is refused, and an animation's length follows its keys, which is how a second key at
    // 0.0001 s makes rest too short.
    const Case cases[] = {
        {"no bones", [](Json& j) { j.erase("bones"); }, "field 'bones' is missing"},
        {"unknown parent", [](Json& j) { j["bones"][1]["parent"] = "hip"; },
         "field 'bones[1].parent' names no earlier bone: 'hip'"},
        {"repeated bone", [](Json& j) { j["bones"][1]["name"] = "root"; },
         "field 'bones[1].name' repeats the bone name 'root'"},
        {"number as text", [](Json& j) { j["bones"][1]["x"] = "1"; },
         "field 'bones[1].x' should be a number, not a string"},
        {"slot on no bone", [](Json& j) { j["slots"][0]["bone"] = "leg"; },
         "field 'slots[0].bone' names no bone: 'leg'"},
        {"setup attachment in no skin", [](Json& j) { j["slots"][0]["attachment"] = "crate"; },
         "field 'slots[0].attachment' names no attachment of slot 'body' in any skin: 'crate'"},
        {"bad colour", [](Json& j) { j["slots"][1]["color"] = "fff"; },
         "field 'slots[1].color' should be a colour"},
        {"unknown attachment type", [](Json& j) { j["skins"]["default"]["body"]["box"]["type"] = "mesh"; },
         "field 'skins.default.body.box.type' should be polygon, circle, rect or sprite, not 'mesh'"},
        {"rect without width", [](Json& j) { j["skins"]["default"]["body"]["box"].erase("width"); },
         "field 'skins.default.body.box.width' is missing"},
        {"odd polygon",
         [](Json& j) {
             // Five numbers leave the last x without its y.
             j["skins"]["default"]["gun"]["pistol"]["points"] = {0, 0, 1, 0, 1};
         },
         "field 'skins.default.gun.pistol.points' should hold x, y pairs"},
        {"skin of an unknown slot", [](Json& j) { j["skins"]["red"]["hat"] = Json::object(); },
         "field 'skins.red.hat' names no slot: 'hat'"},
        {"keys out of order",
         [](Json& j) { j["animations"]["aim"]["bones"]["arm"]["rotate"][1]["time"] = 0; },
         "field 'animations.aim.bones.arm.rotate[1].time' should be later than the key before it"},
        {"unknown bone timeline",
         [](Json& j) { j["animations"]["aim"]["bones"]["arm"]["spin"] = Json::array(); },
         "field 'animations.aim.bones.arm.spin' is no bone timeline"},
        {"timeline of an unknown bone",
         [](Json& j) { j["animations"]["aim"]["bones"]["leg"] = j["animations"]["aim"]["bones"]["arm"]; },
         "field 'animations.aim.bones.leg' names no bone: 'leg'"},
        {"Bezier off the time axis",
         [](Json& j) { j["animations"]["ease"]["bones"]["arm"]["rotate"][0]["curve"]["cx2"] = 1.5; },
         "field 'animations.ease.bones.arm.rotate[0].curve.cx2' should lie between 0 and 1"},
        {"unknown curve",
         [](Json& j) { j["animations"]["aim"]["bones"]["arm"]["rotate"][0]["curve"] = "smooth"; },
         "field 'animations.aim.bones.arm.rotate[0].curve' should be linear, stepped"},
        {"undeclared event", [](Json& j) { j["animations"]["aim"]["events"][0]["name"] = "boom"; },
         "field 'animations.aim.events[0].name' names no event declared under 'events': 'boom'"},
        {"attachment key of another slot",
         [](Json& j) { j["animations"]["draw"]["slots"]["gun"]["attachment"][0]["name"] = "box"; },
         "field 'animations.draw.slots.gun.attachment[0].name' names no attachment of slot 'gun'"},
        {"a blink of a loop",
         [](Json& j) { j["animations"]["rest"]["bones"]["arm"]["rotate"][1]["time"] = 0.0001; },
         "field 'animations.rest' lasts under a millisecond"},
        {"the empty animation's name", [](Json& j) { j["animations"]["<empty>"] = Json::object(); },
         "field 'animations.<empty>' uses a name kept for the empty animation"},
    };
    const Json good = Json::parse(anim_test::kTwoBoneJson);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one case's damage does not carry into the next.
        Json spoiled = good;
        c.spoil(spoiled);
        auto result = SkeletonJson::Read(spoiled.dump(), "Skeletons/hero.json");
        EXPECT_FALSE(result.ok());
        // File and fault are searched for as one string, which also proves that the file name
        // stands right before this fault.
        EXPECT_NE(result.error.find(std::string("Skeletons/hero.json: ") + c.expected), std::string::npos)
            << result.error;
    }
}

// The two faults lie in different sections, so the reader has to go on past the bad bone and still
// check the slots to name both.
TEST(SkeletonJson, ReportsEveryFaultInOnePass) {
    Json j = Json::parse(anim_test::kTwoBoneJson);
    j["bones"][1]["parent"] = "hip";
    j["slots"][1]["color"] = "zzzzzz";
    auto result = SkeletonJson::Read(j.dump(), "Skeletons/hero.json");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find("'bones[1].parent'"), std::string::npos);
    EXPECT_NE(result.error.find("'slots[1].color'"), std::string::npos);
}

TEST(SkeletonJson, TextThatIsNoObjectIsRefused) {
    // The first two are not complete JSON; the last two parse well but are a list and a number,
    // where an object is needed.
    for (const char* text : {"", "{", "[1, 2]", "42"}) {
        SCOPED_TRACE(text);
        auto result = SkeletonJson::Read(text, "Skeletons/hero.json");
        EXPECT_FALSE(result.ok());
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix. A space follows the file name, not a colon, as there is no field to point to.
        EXPECT_EQ(result.error.rfind("Skeletons/hero.json ", 0), 0u) << result.error;
    }
}

TEST(SkeletonJson, LoadsFromTheAssetsFolderAndNamesMissingFiles) {
    // The assets root is shared by the whole process, so it is remembered here and put back at the
    // end.
    const auto oldRoot = Assets::Root();
    const auto dir = std::filesystem::temp_directory_path() / "slowshot_anim_assets";
    std::filesystem::create_directories(dir / "Skeletons");
    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(dir / "Skeletons" / "two_bone.json") << anim_test::kTwoBoneJson;
    Assets::SetRoot(dir);

    auto loaded = SkeletonJson::Load("Skeletons/two_bone");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The path is given without an extension; the reader adds .json, and the full relative name is
    // what the data keeps.
    EXPECT_EQ((*loaded.value)->file, "Skeletons/two_bone.json");
    auto missing = SkeletonJson::Load("Skeletons/ghost");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("ghost.json"), std::string::npos);
    // A path that climbs out of the assets root is refused.
    EXPECT_FALSE(SkeletonJson::Load("../outside").ok());

    // The root is restored before the folder goes, so it never points to a deleted folder.
    Assets::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
