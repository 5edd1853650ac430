// The engine's JSON value: kinds as written, the number rules the readers rely on, members in the
// order written, and where a text stops being JSON.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace {

using engine::JsonValue;
using Kind = JsonValue::Kind;

// Text that does not parse fails the test but yields a null value, so the caller goes on without
// dereferencing an empty result.
JsonValue Parsed(std::string_view text) {
    auto v = JsonValue::Parse(text);
    EXPECT_TRUE(v) << text;
    return v ? *v : JsonValue();
}

TEST(JsonValueTest, EveryKindAsWritten) {
    struct Case {
        const char* text;
        Kind kind;
        const char* name;
    };
    // The spelling decides between integer and decimal, not the value: 3.0 and 2e3 are whole
    // numbers but count as decimals, while -0 stays an integer.
    const Case cases[] = {
        {"null", Kind::Null, "null"},
        {"true", Kind::Bool, "a boolean"},
        {"3", Kind::Integer, "an integer"},
        {"-0", Kind::Integer, "an integer"},
        {"3.0", Kind::Decimal, "a decimal number"},
        {"2e3", Kind::Decimal, "a decimal number"},
        {"\"3\"", Kind::String, "a string"},
        {"[]", Kind::Array, "an array"},
        {"{}", Kind::Object, "an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonValue v = Parsed(c.text);
        EXPECT_EQ(v.kind(), c.kind);
        EXPECT_EQ(v.KindName(), c.name);
    }
    // The raw string passes the backslashes on to the parser. The escape u00e9 becomes the two
    // UTF-8 bytes c3 a9.
    EXPECT_EQ(Parsed(R"("a\"b\u00e9")").AsString(), "a\"b\xc3\xa9") << "escapes are decoded";
}

TEST(JsonValueTest, NumberRangeRules) {
    struct Case {
        const char* text;
        std::optional<int32_t> int32;
        std::optional<float> asFloat;
    };
    // ToInt32 wants a value written as an integer and within range, so 3.0 is refused. ToFloat
    // takes both number kinds and accepts rounding, as for 2147483647, which no float holds
    // exactly, but refuses a magnitude beyond the float range. Strings and booleans are not
    // converted by either.
    const Case cases[] = {
        {"2147483647", 2147483647, 2147483647.0f},
        {"-2147483648", -2147483648, -2147483648.0f},
        {"2147483648", std::nullopt, 2147483648.0f},
        {"-2147483649", std::nullopt, -2147483649.0f},
        {"18446744073709551615", std::nullopt, 18446744073709551615.0f},
        {"1.5", std::nullopt, 1.5f},
        {"3.0", std::nullopt, 3.0f},
        {"1e39", std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonValue v = Parsed(c.text);
        EXPECT_EQ(v.ToInt32(), c.int32);
        EXPECT_EQ(v.ToFloat(), c.asFloat);
    }
    EXPECT_TRUE(Parsed("18446744073709551615").IsInteger()) << "past 2^63 it is still an integer";
    EXPECT_EQ(Parsed("18446744073709551615").ToInt64(), std::nullopt) << "but no signed 64-bit one";
    EXPECT_EQ(Parsed("-9223372036854775808").ToInt64(), INT64_MIN);
    // 2^63 is one more than the greatest signed 64-bit integer, so it has to be refused rather
    // than wrapped to a negative number.
    EXPECT_EQ(JsonValue(uint64_t{1} << 63).ToInt64(), std::nullopt);
    EXPECT_EQ(JsonValue(7u).ToInt32(), 7);
    EXPECT_EQ(Parsed("2").AsDouble(), 2.0);
    EXPECT_EQ(Parsed("\"2\"").AsDouble(), 0.0) << "no number, no value";
}

TEST(JsonValueTest, MembersKeepTheirOrderAndAKeyAppearsOnce) {
    // alpha is written twice, to show which value stays and where the member ends up.
    const JsonValue o = Parsed(R"({"zeta": 1, "alpha": 2, "mid": {"b": 1, "a": 2}, "alpha": 3})");
    std::vector<std::string> keys;
    for (const auto& [key, value] : o.Members()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(o["alpha"], 3) << "the later value wins, in the first one's place";
    EXPECT_EQ(o.size(), 3u);
    EXPECT_EQ(o["mid"].Members()[0].key, "b");
    EXPECT_EQ(o.Dump(), R"({"zeta":1,"alpha":3,"mid":{"b":1,"a":2}})") << "written in the same order";

    JsonValue built = JsonValue::MakeObject({{"b", 1}, {"a", "x"}});
    built.Set("c", JsonValue::MakeArray({1, 2.5, true, nullptr}));
    // Setting an existing key replaces the value where it stands, so b stays first in the dump
    // although it was set last.
    built.Set("b", 4);
    EXPECT_EQ(built.Dump(), R"({"b":4,"a":"x","c":[1,2.5,true,null]})");
    // Returns whether there was a member to remove, so the second call on the same key gives
    // false.
    EXPECT_TRUE(built.Erase("a"));
    EXPECT_FALSE(built.Erase("a"));
    EXPECT_EQ(built.Dump(), R"({"b":4,"c":[1,2.5,true,null]})");
    // Equality also looks past the spelling of numbers: the 1 built above equals the 1.0 parsed
    // here, although their kinds differ.
    EXPECT_EQ(built, Parsed(R"({"c": [1.0, 2.5, true, null], "b": 4})")) << "equal whatever the order";
}

TEST(JsonValueTest, LookupsOnTheWrongKindFindNothing) {
    const JsonValue a = Parsed("[10, 20]");
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1], 20);
    // Failed lookups give a null value or an empty list and do not throw, so readers can chain
    // them without checking each step.
    EXPECT_TRUE(a[2].IsNull()) << "past the end";
    EXPECT_EQ(a.Find("x"), nullptr);
    EXPECT_TRUE(a["x"].IsNull());
    EXPECT_TRUE(a.Members().empty());
    const JsonValue s = Parsed("\"text\"");
    EXPECT_EQ(s.size(), 0u);
    EXPECT_TRUE(s.Elements().empty());
    EXPECT_FALSE(s.AsBool());
    JsonValue n;
    n.PushBack(1);
    EXPECT_TRUE(n.IsArray()) << "null becomes what it is filled as";
}

TEST(JsonValueTest, ParseErrorsSayWhere) {
    struct Case {
        const char* text;
        std::size_t byte, line, column;
    };
    const Case cases[] = {
        {"{", 2, 1, 2},                        // stops short: past the end
        {"{\"a\": 1,\n \"b\": x}", 16, 2, 7},  // the x
        {"[1, 2]\n[3]", 8, 2, 1},              // a second value
        {"", 1, 1, 1},
        {"{\"a\": 1e400}", 11, 1, 11},  // no double holds it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::JsonParseError error;
        EXPECT_FALSE(JsonValue::Parse(c.text, &error));
        EXPECT_EQ(error.byte, c.byte);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_FALSE(error.message.empty());
    }
    engine::JsonParseError error;
    EXPECT_FALSE(JsonValue::Parse("{\"a\": 1,\n \"b\": x}", &error));
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the wording after it open.
    EXPECT_EQ(error.message.rfind("parse error at line 2, column 7: ", 0), 0u) << error.message;
}

// The JSON library stays behind the facade: no engine header (which game code may include) and no
// game file names it. The tests run from the source tree.
TEST(JsonValueTest, OnlyTheEnginesSourcesNameTheJsonLibrary) {
    namespace fs = std::filesystem;
    // Without this stop, a run from another directory would find no folders, collect nothing and
    // pass.
    ASSERT_TRUE(fs::is_directory("engine")) << "run from the source tree";
    std::vector<std::string> naming;
    for (const char* folder :
         {"engine", "common", "meta", "fx", "level", "combat", "ui", "game", "autoplay"}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const fs::path& path = entry.path();
            // Only .cpp files below engine are exempt. Headers there are searched like all the
            // others.
            const bool engineSource = std::string_view(folder) == "engine" && path.extension() == ".cpp";
            if (!entry.is_regular_file() || engineSource) continue;
            if (path.extension() != ".h" && path.extension() != ".cpp") continue;
            std::stringstream text;
            text << std::ifstream(path).rdbuf();
            // A plain text search, so a mention in a comment counts as well as an include.
            if (text.str().find("nlohmann") != std::string::npos) naming.push_back(path.generic_string());
        }
    }
    // Comparing with an empty list, rather than testing for emptiness, prints the paths of the
    // files at fault.
    EXPECT_EQ(naming, std::vector<std::string>{});
}

}  // namespace
