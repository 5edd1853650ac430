/*
 * Converts analytics records to JSON and back, and formats the time text they carry. ToJson and
 * RecordFromJson must agree on the same six keys, because the uploader stores the output of one
 * and checks it with the other after a restart.
 */
#include "services/analytics_record.h"

#include <chrono>
#include <cstdio>

namespace slowshot {

engine::JsonValue ToJson(const AnalyticsRecord& record) {
    engine::JsonValue params = engine::JsonValue::MakeObject();
    for (const auto& [key, value] : record.params) params.Set(key, value);
    return engine::JsonValue::MakeObject({{"name", record.name},
                                          {"params", std::move(params)},
                                          {"time", record.time},
                                          {"installId", record.installId},
                                          {"session", record.session},
                                          {"seq", record.seq}});
}

std::optional<AnalyticsRecord> RecordFromJson(const engine::JsonValue& json) {
    const engine::JsonValue* name = json.Find("name");
    const engine::JsonValue* params = json.Find("params");
    const engine::JsonValue* time = json.Find("time");
    const engine::JsonValue* installId = json.Find("installId");
    const engine::JsonValue* session = json.Find("session");
    const engine::JsonValue* seq = json.Find("seq");
    if (!name || !name->IsString() || !params || !params->IsObject() || !time || !time->IsString() ||
        !installId || !installId->IsString() || !session || !seq)
        return std::nullopt;
    // The numbers' kind is checked by converting them: an empty result from either rejects the
    // whole record.
    const auto sessionNumber = session->ToInt32();
    const auto seqNumber = seq->ToInt64();
    if (!sessionNumber || !seqNumber) return std::nullopt;
    AnalyticsRecord record{name->AsString(), {},        time->AsString(), installId->AsString(),
                           *sessionNumber,   *seqNumber};
    for (const engine::JsonMember& member : params->Members()) {
        // One parameter that is not text rejects the whole record instead of being skipped.
        if (!member.value.IsString()) return std::nullopt;
        record.params.emplace_back(member.key, member.value.AsString());
    }
    return record;
}

std::string UtcIsoText(DateTime time) {
    using namespace std::chrono;
    using Ticks = duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const sys_time<Ticks> at{Ticks{time.ticks - DateTime::UnixEpochTicks}};
    // Rounding down, not towards zero, keeps the clock part from going negative before 1970: half
    // a second before the epoch gives 1969-12-31 and 23:59:59.500. Milliseconds are cut the same
    // way, so 1.9999 s prints as 01.999.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<milliseconds>(at - day)};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

}  // namespace slowshot
