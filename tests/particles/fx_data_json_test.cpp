/*
 * Checks the way from JSON text to filled emitter definitions, shapes and animation clips. A
 * literal is parsed into a Json value, then a read function takes a JsonReader, that value and a
 * path prefix such as "e", fills the output and returns whether it accepted the data. The
 * JsonReader carries the source file name and, after a refusal, a message that names the faulty
 * field by its path. The tests read a good sample and check its fields, then run a table of bad
 * samples and look for the expected piece of text in the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/json_reader.h"
#include "engine/fx/animation_clip.h"
#include "engine/fx/particle_emitter_json.h"
#include "engine/fx/shape_json.h"

namespace {

using engine::JsonReader;
using Json = engine::JsonValue;

TEST(ParticleEmitterJson, ReadsEverySetting) {
    // The result of Parse is dereferenced unchecked, so the literal has to be well-formed JSON;
    // the faults under test are faults of content, not of syntax.
    const Json j = *Json::Parse(R"({
        "capacity": 40, "duration": 0.2, "looping": true, "playOnAwake": true, "unscaled": true,
        "rate": 30, "bursts": [{"time": 0, "count": 12}, {"time": 0.1, "count": 3}],
        "lifetime": [0.3, 0.6], "speed": 4, "size": [0.05, 0.1], "spread": 60, "radius": 0.2,
        "gravity": [0, -9.5], "color": "#b01010",
        "sizeOverLife": [[0, 1], [1, 0.2]], "colorOverLife": [[0, "#ffffffff"], [1, "#ffffff00"]],
        "look": "sprite", "sprite": "Spark", "order": 40})");
    JsonReader r("Fx/test.json");
    engine::ParticleEmitterDef def;
    // The message is streamed into the assertion, so a failing read shows which field was refused.
    ASSERT_TRUE(engine::ReadParticleEmitterDef(r, j, "emitter", def)) << r.Message();
    EXPECT_EQ(def.capacity, 40);
    EXPECT_TRUE(def.looping && def.playOnAwake && def.useUnscaledTime);
    EXPECT_FLOAT_EQ(def.rateOverTime, 30.0f);
    // The whole list is compared, which pins the order of the bursts as well as their times and
    // counts.
    EXPECT_EQ(def.bursts, (std::vector<engine::ParticleBurst>{{0.0f, 12}, {0.1f, 3}}));
    EXPECT_EQ(def.lifetime, (engine::FloatRange{0.3f, 0.6f}));
    // A single number stands for a range with equal ends: "speed": 4 becomes {4, 4}, while
    // "lifetime" above gave both ends as a pair.
    EXPECT_EQ(def.speed, (engine::FloatRange{4.0f, 4.0f}));
    EXPECT_EQ(def.gravity, (engine::Vec2{0.0f, -9.5f}));
    // Six hex digits leave out the alpha, which then becomes 255; b0, 10 and 10 fill red, green
    // and blue.
    EXPECT_EQ(def.startColor, (engine::Color{0xb0, 0x10, 0x10, 255}));
    // Eight digits carry the alpha in the last pair, so "#ffffff00" is white with alpha 0.
    EXPECT_EQ(def.colorOverLife.back().color, (engine::Color{255, 255, 255, 0}));
    EXPECT_EQ(def.look, engine::ParticleEmitterDef::Look::Sprite);
    EXPECT_EQ(def.sprite, "Spark");
    EXPECT_EQ(def.order, 40);

    engine::ParticleEmitterDef defaults;
    // No setting is required on its own: an empty object is accepted and must give exactly what a
    // default-constructed definition holds. A default changed in the reader but not in the struct
    // fails here.
    ASSERT_TRUE(engine::ReadParticleEmitterDef(r, Json::MakeObject(), "empty", defaults));
    EXPECT_EQ(defaults, engine::ParticleEmitterDef{});
}

TEST(ParticleEmitterJson, BadSettingsNameTheirField) {
    // One refused input: the JSON text and a piece of the message it must cause. The piece may be
    // just the quoted field path, where the wording after it is not pinned.
    struct Case {
        const char* name;
        const char* json;
        const char* fault;
    };
    // Each entry breaks one rule, so the field in the message can be told for certain. Elements of
    // lists are named by a zero-based index: in [[0.5, 1], [0.2, 1]] the second key steps back in
    // time, so the fault is at sizeOverLife[1]. Two entries depend on a pair of settings: a sprite
    // look needs a sprite name, and a looping emitter needs a duration of at least 0.01.
    const Case cases[] = {
        {"zero lifetime", R"({"lifetime": 0})", "'e.lifetime' should be above 0"},
        {"range upside down", R"({"speed": [3, 1]})", "'e.speed' has its max below its min"},
        {"capacity out of range", R"({"capacity": 0})", "'e.capacity' should be from 1 to 10000"},
        {"burst without count", R"({"bursts": [{"time": 0}]})", "'e.bursts[0].count' is missing"},
        {"negative burst time", R"({"bursts": [{"time": -1, "count": 2}]})", "'e.bursts[0].time'"},
        {"bad colour", R"({"color": "red"})", "'e.color' should be a colour"},
        {"keys out of order", R"({"sizeOverLife": [[0.5, 1], [0.2, 1]]})", "'e.sizeOverLife[1]'"},
        {"unknown look", R"({"look": "star"})", "'e.look' should be circle, square or sprite"},
        {"sprite look without a sprite", R"({"look": "sprite"})", "'e.sprite' is needed"},
        {"endless zero cycle", R"({"looping": true, "duration": 0})", "'e.duration' should be at least 0.01"},
        {"spread beyond a turn", R"({"spread": 400})", "'e.spread'"},
        {"not an object", R"([1, 2])", "'e'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader for each case keeps the message of an earlier refusal from satisfying a
        // later search.
        JsonReader r("Fx/test.json");
        engine::ParticleEmitterDef def;
        // The 7 is a mark set before the call. A reader that reset the output, or stored the
        // refused capacity of 0 before failing, would wipe it out.
        def.capacity = 7;
        EXPECT_FALSE(engine::ReadParticleEmitterDef(r, *Json::Parse(c.json), "e", def));
        EXPECT_NE(r.Message().find(c.fault), std::string::npos) << r.Message();
        // The file name given to the reader must appear too, so that a message can be traced to
        // its data file.
        EXPECT_NE(r.Message().find("Fx/test.json"), std::string::npos) << r.Message();
        EXPECT_EQ(def.capacity, 7) << "a refused definition leaves the output alone";
    }
}

// The key that holds the geometry or content (polygon, line, circle, sprite or text) also selects
// the kind of shape, so a valid shape has exactly one of them.
TEST(ShapeJson, ReadsEachKindAndRefusesMalformedOnes) {
    JsonReader r("Fx/test.json");
    std::vector<engine::Shape> shapes;
    ASSERT_TRUE(engine::ReadShapes(r, *Json::Parse(R"([
        {"polygon": [[0, 0], [1, 0], [0, 1]], "color": "#ff000080"},
        {"line": [[0, 0], [1, 1]], "width": 0.1},
        {"circle": [0.5, 0.5], "radius": 0.3, "filled": false},
        {"sprite": "Coin", "size": [1, 1], "at": [0, 2]},
        {"text": "HEAD SHOT", "size": 30, "align": "left"}])"),
                                   "shapes", shapes))
        << r.Message();
    // An assertion rather than an expectation, because the lines below index up to element 4.
    ASSERT_EQ(shapes.size(), 5u);
    // The alpha pair 80 is hexadecimal, so it reads as 128.
    EXPECT_EQ(shapes[0].color, (engine::Color{255, 0, 0, 128}));
    EXPECT_FALSE(shapes[2].filled);
    // The "at" of a sprite lands in the same center field that the checks use for its position.
    EXPECT_EQ(shapes[3].center, (engine::Vec2{0.0f, 2.0f}));
    // A text shape keeps its string in name.
    EXPECT_EQ(shapes[4].name, "HEAD SHOT");
    EXPECT_EQ(shapes[4].align, engine::TextAlign::Left);

    struct Case {
        const char* name;
        const char* json;
        const char* fault;
    };
    // The size of a polygon is checked at its lower limit: two points are one short of the 3
    // needed. In the last entry the list has enough points but [1] has one number instead of two,
    // so the message has to point at polygon[1] and not at the whole polygon.
    const Case cases[] = {
        {"two kinds", R"({"circle": [0, 0], "radius": 1, "text": "x"})", "'s' should have exactly one of"},
        {"polygon of two", R"({"polygon": [[0, 0], [1, 1]]})", "'s.polygon' should hold 3 to 32 points"},
        {"line without width", R"({"line": [[0, 0], [1, 1]]})", "'s.width'"},
        {"circle without radius", R"({"circle": [0, 0]})", "'s.radius'"},
        {"flat sprite", R"({"sprite": "Coin", "size": [0, 1]})", "'s.size' should not be zero"},
        {"odd align", R"({"text": "x", "align": "middle"})", "'s.align'"},
        {"point not a pair", R"({"polygon": [[0, 0], [1], [0, 1]]})", "'s.polygon[1]'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonReader bad("Fx/test.json");
        engine::Shape s;
        // ReadShape handles one shape under the prefix "s"; ReadShapes above takes an array of
        // them.
        EXPECT_FALSE(engine::ReadShape(bad, *Json::Parse(c.json), "s", s));
        EXPECT_NE(bad.Message().find(c.fault), std::string::npos) << bad.Message();
    }
}

// A clip's length comes from adding up its frame durations, and the event times are checked
// against that sum.
TEST(AnimationClipJson, ReadsFramesAndEventsAndRefusesBadOnes) {
    JsonReader r("Fx/test.json");
    engine::AnimationClip clip;
    ASSERT_TRUE(engine::ReadAnimationClip(r, *Json::Parse(R"({
        "name": "Show", "interpolate": true,
        "frames": [{"duration": 0.2, "scale": 0.5, "shapes": [{"text": "x"}]},
                   {"duration": 0.3, "offset": [0, 1], "alpha": 0}],
        "events": [{"time": 0.5, "name": "OnComplete"}]})"),
                                          "clip", clip))
        << r.Message();
    EXPECT_EQ(clip.name, "Show");
    // The two frames give 0.2 + 0.3 = 0.5. The event in the sample also sits at 0.5, so a time
    // equal to the length is still inside the clip.
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    // The sample scales frame 0 by 0.5 and offsets frame 1 by (0, 1), so the clip changes its
    // transform.
    EXPECT_TRUE(clip.movesTransform());
    ASSERT_NE(clip.FindEvent("OnComplete"), nullptr);

    struct Case {
        const char* name;
        const char* json;
        const char* fault;
    };
    // Name, frames and frame durations are required here, unlike the settings of an emitter. The
    // last entry puts an event at 2 in a clip of length 1, past the inclusive end accepted above.
    const Case cases[] = {
        {"no frames", R"({"name": "Show", "frames": []})", "'c.frames' should hold at least one frame"},
        {"no name", R"({"frames": [{"duration": 1}]})", "'c.name'"},
        {"frame without duration", R"({"name": "S", "frames": [{}]})", "'c.frames[0].duration'"},
        {"zero duration", R"({"name": "S", "frames": [{"duration": 0}]})",
         "'c.frames[0].duration' should be above 0"},
        {"alpha above one", R"({"name": "S", "frames": [{"duration": 1, "alpha": 2}]})",
         "'c.frames[0].alpha'"},
        {"event after the end",
         R"({"name": "S", "frames": [{"duration": 1}], "events": [{"time": 2, "name": "E"}]})",
         "'c.events[0].time' should lie within the clip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonReader bad("Fx/test.json");
        engine::AnimationClip out;
        EXPECT_FALSE(engine::ReadAnimationClip(bad, *Json::Parse(c.json), "c", out));
        EXPECT_NE(bad.Message().find(c.fault), std::string::npos) << bad.Message();
    }
}

}  // namespace
