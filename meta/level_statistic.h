#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/xml.h"

namespace slowshot {

/// The record of one level in one game mode.
struct LevelStatistic {
    int32_t failedCount = 0;
    int32_t current_checkpoint = 0;
    int32_t total_checkpoint = 1;

    /// Every checkpoint of the level has been reached.
    bool complete() const { return current_checkpoint >= total_checkpoint; }

    /// Adds "current_checkpoint", "total_checkpoint" and "failed", in that order, to `element`.
    void Serialize(engine::XmlElement& element) const;
    /// Nothing when any of the three attributes is missing or does not parse.
    static std::optional<LevelStatistic> Deserialize(engine::XmlNode element);
};

}  // namespace slowshot
