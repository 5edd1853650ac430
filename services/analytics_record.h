#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/services/analytics.h"
#include "engine/core/json.h"
#include "meta/date_time.h"

namespace slowshot {

/// One event as the sinks keep and send it (docs/analytics.md).
struct AnalyticsRecord {
    std::string name;
    EventParameters params;  ///< in the order the event built them
    std::string time;        ///< UTC, ISO-8601 with milliseconds: "2024-03-05T07:08:09.123Z"
    std::string installId;
    int session = 0;  ///< the visit's number on this install, from 1
    int64_t seq = 0;  ///< the record's number within its visit, from 1
};

/// The record as one JSON object: name, params (an object of texts, in order), time, installId,
/// session, seq.
engine::JsonValue ToJson(const AnalyticsRecord& record);

/// A record read back from its JSON object; nothing when a field is missing or of the wrong kind.
std::optional<AnalyticsRecord> RecordFromJson(const engine::JsonValue& json);

/// `time` as UTC ISO-8601 text with milliseconds and a "Z".
std::string UtcIsoText(DateTime time);

}  // namespace slowshot
