#include "meta/level_statistic.h"

#include <string>

#include "meta/xml_number.h"

namespace slowshot {

void LevelStatistic::Serialize(pugi::xml_node element) const {
    element.append_attribute("current_checkpoint").set_value(std::to_string(current_checkpoint).c_str());
    element.append_attribute("total_checkpoint").set_value(std::to_string(total_checkpoint).c_str());
    element.append_attribute("failed").set_value(std::to_string(failedCount).c_str());
}

std::optional<LevelStatistic> LevelStatistic::Deserialize(pugi::xml_node element) {
    const auto current = ReadInt32Attribute(element, "current_checkpoint");
    const auto total = ReadInt32Attribute(element, "total_checkpoint");
    const auto failed = ReadInt32Attribute(element, "failed");
    if (!current || !total || !failed) return std::nullopt;
    LevelStatistic s;
    s.current_checkpoint = *current;
    s.total_checkpoint = *total;
    s.failedCount = *failed;
    return s;
}

}  // namespace slowshot
