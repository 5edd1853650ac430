/*
 * Checks how an analytics record turns into text and back: its time as UTC text, the whole record
 * as one line of JSON, and the refusal of JSON that has the wrong shape. Each test calls free
 * functions on values it builds itself, so there is no shared state and no order between them.
 */
#include <gtest/gtest.h>

#include "services/analytics_record.h"

namespace {

using slowshot::AnalyticsRecord;
using slowshot::DateTime;
using slowshot::TimeSpan;

// Builds a time from Unix seconds, negative before 1970. A tick is 100 nanoseconds, so a
// millisecond is 10,000 ticks.
DateTime Utc(int64_t unixSeconds, int64_t millis = 0) {
    return DateTime{DateTime::UnixEpochTicks + unixSeconds * TimeSpan::TicksPerSecond + millis * 10'000};
}

TEST(AnalyticsRecordTest, TimeIsUtcIsoTextWithMilliseconds) {
    struct Case {
        const char* name;
        DateTime time;
        const char* text;
    };
    // The second row starts from midnight of 29 February 2000 and adds 13 h, 4 min and 5 s. One
    // second before the epoch must fall back into 1969, so the division into days has to round
    // down and not towards zero. 9,999 ticks are just short of a millisecond and still give .000.
    const Case cases[] = {
        {"the epoch", Utc(0), "1970-01-01T00:00:00.000Z"},
        {"a leap day with milliseconds", Utc(951'782'400 + 13 * 3600 + 4 * 60 + 5, 678),
         "2000-02-29T13:04:05.678Z"},
        {"the last millisecond of a year", Utc(1'704'067'199, 999), "2023-12-31T23:59:59.999Z"},
        {"before the epoch", Utc(-1), "1969-12-31T23:59:59.000Z"},
        {"sub-millisecond ticks are cut, not rounded", DateTime{Utc(0).ticks + 9'999},
         "1970-01-01T00:00:00.000Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(slowshot::UtcIsoText(c.time), c.text);
    }
}

TEST(AnalyticsRecordTest, JsonKeepsEveryFieldAndTheParametersInOrder) {
    // "status" stands before "level" on purpose: an object that sorts its keys would swap them.
    // The quotes, the line break and the "ü" in the last parameter must be escaped or kept so that
    // the round trip returns them unchanged.
    const AnalyticsRecord record{"winrate",
                                 {{"status", "Failed"}, {"level", "3"}, {"a \"quoted\"\nvalue", "ü"}},
                                 "2024-01-02T03:04:05.006Z",
                                 "0123abcd",
                                 4,
                                 17};
    const engine::JsonValue json = slowshot::ToJson(record);
    const std::string text = json.Dump();
    EXPECT_LT(text.find("\"status\""), text.find("\"level\"")) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one record, one line";
    ASSERT_TRUE(json["session"].IsInteger());
    ASSERT_TRUE(json["seq"].IsInteger());

    const auto parsed = engine::JsonValue::Parse(text);
    ASSERT_TRUE(parsed);
    const auto back = slowshot::RecordFromJson(*parsed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, record.name);
    EXPECT_EQ(back->params, record.params);
    EXPECT_EQ(back->time, record.time);
    EXPECT_EQ(back->installId, record.installId);
    EXPECT_EQ(back->session, record.session);
    EXPECT_EQ(back->seq, record.seq);
}

TEST(AnalyticsRecordTest, ObjectsThatAreNotRecordsAreRefused) {
    // Shows that the full shape is accepted, so the rows that vary it below are refused for their
    // one difference.
    const char* good = R"({"name":"login","params":{},"time":"t","installId":"i","session":1,"seq":1})";
    ASSERT_TRUE(slowshot::RecordFromJson(*engine::JsonValue::Parse(good)));
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"not an object", R"([1, 2])"},
        {"no name", R"({"params":{},"time":"t","installId":"i","session":1,"seq":1})"},
        {"params not an object",
         R"({"name":"n","params":[],"time":"t","installId":"i","session":1,"seq":1})"},
        {"a parameter that is no text",
         R"({"name":"n","params":{"v":3},"time":"t","installId":"i","session":1,"seq":1})"},
        {"a session that is no integer",
         R"({"name":"n","params":{},"time":"t","installId":"i","session":1.5,"seq":1})"},
        {"no seq", R"({"name":"n","params":{},"time":"t","installId":"i","session":1})"},
        {"an id that is no text", R"({"name":"n","params":{},"time":"t","installId":7,"session":1,"seq":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto json = engine::JsonValue::Parse(c.json);
        // The text itself must be valid JSON, so that the refusal comes from RecordFromJson and
        // not from the parser.
        ASSERT_TRUE(json);
        EXPECT_FALSE(slowshot::RecordFromJson(*json));
    }
}

}  // namespace
