// The engine's JSON field reader: value checks at their edges, the wordings in use, the two
// severities and how problems name their field.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/json_reader.h"

namespace {

using engine::JsonReader;
using Json = engine::JsonValue;

// Messages begin with this name. The JSON itself comes from literals in the tests.
constexpr const char* kFile = "Data/test.json";

// Selects which of the reader's three value checks FaultsOf runs.
enum class Kind { Int, Float, String };

// The faults one read of `value` as `kind` leaves, joined.
std::string FaultsOf(Kind kind, const Json& value, engine::JsonReaderWording wording = {}) {
    JsonReader r(kFile, wording);
    // Start values that differ from every value the cases pass in, so a refused read that still
    // wrote to its output would show below.
    int32_t i = 7;
    float f = 7.0f;
    std::string s = "kept";
    bool ok = false;
    switch (kind) {
        case Kind::Int:
            ok = r.AsInt(value, "v", i);
            break;
        case Kind::Float:
            ok = r.AsFloat(value, "v", f);
            break;
        case Kind::String:
            ok = r.AsString(value, "v", s);
            break;
    }
    // The reader is new for each call, so the result of this single read and the reader's overall
    // state must agree.
    EXPECT_EQ(ok, !r.failed());
    if (!ok) {
        EXPECT_EQ(i, 7) << "a refused value leaves the output alone";
        EXPECT_EQ(f, 7.0f);
        EXPECT_EQ(s, "kept");
    }
    // Empty when the value was read, since a reader without errors has no message.
    return r.Message();
}

TEST(JsonReaderTest, ValuesAtTheEdgesOfTheirType) {
    struct Case {
        const char* name;
        Kind kind;
        Json value;
        const char* fault;  ///< after "Data/test.json: field 'v' "; empty when it reads
    };
    // Each limit is tried from both sides: 2147483647 reads and 2147483648 does not.
    // 18446744073709551615 is 2^64 - 1, which as a signed 64-bit number would be -1 and would pass
    // a 32-bit check, so the reader has to test the range before it converts. 1e39 lies above the
    // greatest float, about 3.4e38.
    const Case cases[] = {
        {"the least 32-bit integer", Kind::Int, Json(-2147483648LL), ""},
        {"the greatest 32-bit integer", Kind::Int, Json(2147483647LL), ""},
        {"one past the greatest", Kind::Int, Json(2147483648LL), "is out of range"},
        {"one below the least", Kind::Int, Json(-2147483649LL), "is out of range"},
        {"an unsigned integer past 2^63 does not wrap into range", Kind::Int, Json(18446744073709551615ULL),
         "is out of range"},
        {"a decimal number for an integer", Kind::Int, Json(1.5),
         "should be an integer, not a decimal number"},
        {"an integer for a float", Kind::Float, Json(3), ""},
        {"a double no float holds", Kind::Float, Json(1e39), "is out of range"},
        {"a string for a number", Kind::Float, Json("3"), "should be a number, not a string"},
        {"null for a string", Kind::String, Json(nullptr), "should be a string, not null"},
        {"a boolean for a string", Kind::String, Json(true), "should be a string, not a boolean"},
        {"an object for a string", Kind::String, Json::MakeObject(), "should be a string, not an object"},
        {"an array for a string", Kind::String, Json::MakeArray(), "should be a string, not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty fault means that no message at all is expected. Otherwise the file and field
        // prefix goes in front, as in "Data/test.json: field 'v' is out of range".
        const std::string expected = *c.fault ? std::string(kFile) + ": field 'v' " + c.fault : "";
        EXPECT_EQ(FaultsOf(c.kind, c.value), expected);
    }
}

TEST(JsonReaderTest, AWordingChangesOnlyItsOwnWords) {
    // Replaces the separator and the two range texts and sets the cap to 0, which shows every
    // fault. Whatever is not named here keeps its default.
    const engine::JsonReaderWording config{.fileSeparator = ": ",
                                           .intOutOfRange = "is out of the 32-bit integer range",
                                           .floatOutOfRange = "is not a finite number",
                                           .shownFaults = 0};
    // 2^40 is an integer but needs more than 32 bits, so it is the range text that appears and not
    // the one for a wrong kind.
    EXPECT_EQ(FaultsOf(Kind::Int, Json(1LL << 40), config),
              "Data/test.json: field 'v' is out of the 32-bit integer range");
    EXPECT_EQ(FaultsOf(Kind::Float, Json(1e300), config), "Data/test.json: field 'v' is not a finite number");
    // The wrong-kind text was not replaced, so it reads the same as with the default wording.
    EXPECT_EQ(FaultsOf(Kind::Int, Json("x"), config),
              "Data/test.json: field 'v' should be an integer, not a string");

    // The two readers fail for different reasons: one text is not JSON, the other is valid JSON
    // whose top value is an array.
    JsonReader engineWords(kFile), configWords(kFile, config);
    EXPECT_FALSE(engineWords.ParseObject("{"));
    EXPECT_FALSE(configWords.ParseObject("[1]"));
    // The separator applies to faults of the whole file: by default the text follows the name
    // directly, while the configured one puts a colon between them.
    EXPECT_EQ(engineWords.Message(), "Data/test.json is not valid JSON");
    EXPECT_EQ(configWords.Message(), "Data/test.json: should hold a JSON object, not an array");
}

TEST(JsonReaderTest, MessageCountsTheFaultsPastItsCap) {
    JsonReader capped(kFile, {.shownFaults = 2}), all(kFile, {.shownFaults = 0});
    // Both readers get the same five faults, so the cap is the only difference between their
    // messages.
    for (JsonReader* r : {&capped, &all})
        for (int i = 0; i < 5; ++i) r->Fail(JsonReader::At("list", i), "is wrong");
    // The first two faults are written out in the order reported, and the rest are only counted: 5
    // - 2 = 3.
    EXPECT_EQ(capped.Message(),
              "Data/test.json: field 'list[0]' is wrong\n"
              "Data/test.json: field 'list[1]' is wrong\n"
              "Data/test.json: 3 more faults");
    EXPECT_EQ(all.problems().size(), 5u);
    EXPECT_EQ(all.Message().find("more faults"), std::string::npos);
    // The last letter of "is wrong", so the final line carries no line break.
    EXPECT_EQ(all.Message().back(), 'g') << "no newline at the end";
}

TEST(JsonReaderTest, RequiredAndOptionalFields) {
    JsonReader r(kFile);
    const Json o = *Json::Parse(R"({"a": {"n": 2, "s": 3}})");
    const Json& a = o["a"];
    int32_t n = 0, absent = 9;
    std::string s = "kept";
    // Takes the object, the path of that object for messages, the key and the output. Path and key
    // are joined with a dot, as in 'a.s' below.
    EXPECT_TRUE(r.ReadInt(a, "a", "n", n));
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(r.IntOr(a, "a", "missing", absent)) << "an absent optional field is no fault";
    EXPECT_EQ(absent, 9);
    // Optional covers absence only: s is present but holds the integer 3, which is a fault, and
    // the output keeps its value.
    EXPECT_FALSE(r.StringOr(a, "a", "s", s)) << "a present one must be well typed";
    EXPECT_EQ(s, "kept");
    float x = 0.0f;
    // A required field that is absent is a fault, unlike the IntOr case above.
    EXPECT_FALSE(r.ReadFloat(a, "a", "x", x));
    EXPECT_EQ(JsonReader::Optional(Json::MakeArray(), "n"), nullptr) << "no object, no field";
    // Only the two refused reads leave a line, in the order they were made. The absent optional
    // field and the lookup in an array add nothing.
    EXPECT_EQ(r.Message(),
              "Data/test.json: field 'a.s' should be a string, not an integer\n"
              "Data/test.json: field 'a.x' is missing");
}

TEST(JsonReaderTest, WarningsAreReportedButDoNotRefuse) {
    JsonReader r(kFile);
    const Json o = *Json::Parse(R"({"n": 1, "extra": 2, "more": {"x": 1}})");
    // The list names the fields that are known; each other member of the object gets a warning.
    // The empty path stands for the top level, so the names carry no prefix.
    r.UnknownFields(o, "", {"n"});
    EXPECT_FALSE(r.failed()) << "unknown fields only warn";
    EXPECT_EQ(r.errors(), 0u);
    EXPECT_EQ(r.Message(), "") << "the message lists errors";
    EXPECT_EQ(r.Warnings(), (std::vector<std::string>{"Data/test.json: field 'extra' unknown field, ignored",
                                                      "Data/test.json: field 'more' unknown field, ignored"}))
        << "in the order written";
    int32_t n = 0;
    // An error after the warnings turns the reader to failed. The counter rises to 1 because
    // warnings are not part of it.
    EXPECT_FALSE(r.ReadInt(o, "", "missing", n));
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.errors(), 1u);
    // Both severities share one list in the order reported: two warnings and then the error at
    // index 2. Asserted because the next line indexes into it.
    ASSERT_EQ(r.problems().size(), 3u);
    EXPECT_EQ(r.problems()[2].severity, JsonReader::Severity::Error);
    EXPECT_EQ(r.Message(), "Data/test.json: field 'missing' is missing");
}

TEST(JsonReaderTest, ProblemsNameTheirFieldByPath) {
    using Style = engine::JsonReaderWording::Style;
    // This style drops the word "field" and the quotes, and puts the current entry, if there is
    // one, in front of the field.
    const engine::JsonReaderWording maps{.style = Style::EntryAndField,
                                         .fileSeparator = ": ",
                                         .notBool = "must be true or false",
                                         .notInt = "must be a whole number"};
    // Entry 1 is wrong twice, with a number for the boolean and a decimal for the integer. Entry 0
    // is right and serves as the control.
    const Json root = *Json::Parse(R"({"list": [{"ok": true}, {"ok": 1, "n": 1.5}], "top": "x"})");
    struct Case {
        const char* name;
        engine::JsonReaderWording wording;
        const char* entry;  ///< the entry scope the read runs in; empty: none
        const char* expected;
    };
    const Case cases[] = {
        {"a quoted field path",
         {},
         "",
         "Data/test.json: field 'list[1].ok' should be true or false\n"
         "Data/test.json: field 'list[1].n' should be an integer, not a decimal number"},
        {"an entry and its field", maps, "list[1]",
         "Data/test.json: list[1]: list[1].ok: must be true or false\n"
         "Data/test.json: list[1]: list[1].n: must be a whole number"},
        {"a field without an entry", maps, "",
         "Data/test.json: list[1].ok: must be true or false\n"
         "Data/test.json: list[1].n: must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonReader r(kFile, c.wording);
        // Optional, so that the scope opens only for cases with an entry. Declared after the
        // reader and therefore destroyed before it, and it stays open until the message has been
        // checked.
        std::optional<JsonReader::EntryScope> scope;
        // Tests the first character, so an empty string opens no scope.
        if (*c.entry) scope.emplace(r, c.entry);
        const Json& second = root["list"][1];
        bool ok = false;
        int32_t n = 0;
        const std::string path = JsonReader::At("list", 1);
        EXPECT_FALSE(r.BoolOr(second, path, "ok", ok));
        EXPECT_FALSE(r.IntOr(second, path, "n", n));
        // A good read on the same reader returns true and adds no line, so the message below still
        // holds just the two faults.
        EXPECT_TRUE(r.BoolOr(root["list"][0], JsonReader::At("list", 0), "ok", ok));
        EXPECT_TRUE(ok);
        EXPECT_EQ(r.Message(), c.expected);
    }
    JsonReader file(kFile, maps);
    // The colon after the key is missing on the second line. The message leaves the position out,
    // while parseError keeps it.
    EXPECT_FALSE(file.ParseObject("{\n\"a\" 1}"));
    EXPECT_EQ(file.Message(), "Data/test.json: is not valid JSON");
    ASSERT_TRUE(file.parseError());
    EXPECT_EQ(file.parseError()->line, 2u) << "the position is kept for those who want it";
}

TEST(JsonReaderTest, SharedShapesOfValue) {
    // Two numbers fill x and y and leave z at 0. Without the extra arguments three numbers are
    // refused, and passing 2 and 3 admits both lengths.
    EXPECT_EQ(JsonReader::ToPoint(*Json::Parse("[1, 2.5]")), (engine::Vec3{1.0f, 2.5f, 0.0f}));
    EXPECT_EQ(JsonReader::ToPoint(*Json::Parse("[1, 2, 3]"), 2, 3), (engine::Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_FALSE(JsonReader::ToPoint(*Json::Parse("[1, 2, 3]")));
    // A component has to fit a float, so 1e39 refuses the whole point instead of giving infinity.
    EXPECT_FALSE(JsonReader::ToPoint(*Json::Parse("[1, 1e39]")));
    EXPECT_FALSE(JsonReader::ToPoint(*Json::Parse("[1, \"2\"]")));
    // Three bytes get an opaque alpha of 255. Each component must be an integer from 0 to 255: 256
    // is too large, and 3.0 is refused because it is written as a decimal.
    EXPECT_EQ(JsonReader::ToColorBytes(*Json::Parse("[1, 2, 3]")), (engine::Color{1, 2, 3, 255}));
    EXPECT_FALSE(JsonReader::ToColorBytes(*Json::Parse("[1, 2, 256]")));
    EXPECT_FALSE(JsonReader::ToColorBytes(*Json::Parse("[1, 2, 3.0]")));
    // Two hex digits per channel in either case: 0a is 10, Ff is 255, 10 is 16 and 80 is 128, the
    // alpha. The refused texts below have five digits, no leading # and a letter that is no hex
    // digit.
    EXPECT_EQ(JsonReader::ToHexColor("#0aFf1080"), (engine::Color{10, 255, 16, 128}));
    EXPECT_FALSE(JsonReader::ToHexColor("#0aFf1"));
    EXPECT_FALSE(JsonReader::ToHexColor("0aFf10"));
    EXPECT_FALSE(JsonReader::ToHexColor("#0aFg10"));
}

}  // namespace
