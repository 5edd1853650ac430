/*
 * Writes a level's record as three integer XML attributes and reads them back, all or nothing.
 */
#include "meta/level_statistic.h"

#include "meta/xml_number.h"

namespace slowshot {

void LevelStatistic::Serialize(engine::XmlElement& element) const {
    WriteIntAttribute(element, "current_checkpoint", current_checkpoint);
    WriteIntAttribute(element, "total_checkpoint", total_checkpoint);
    WriteIntAttribute(element, "failed", failedCount);
}

std::optional<LevelStatistic> LevelStatistic::Deserialize(engine::XmlNode element) {
    const auto current = ReadInt32Attribute(element, "current_checkpoint");
    const auto total = ReadInt32Attribute(element, "total_checkpoint");
    const auto failed = ReadInt32Attribute(element, "failed");
    // A partial record is refused whole, so a default never stands in for a missing attribute.
    // Values are not compared: 3 of 2 checkpoints is accepted and counts as complete().
    if (!current || !total || !failed) return std::nullopt;
    LevelStatistic s;
    s.current_checkpoint = *current;
    s.total_checkpoint = *total;
    s.failedCount = *failed;
    return s;
}

}  // namespace slowshot
