#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/xml.h"

namespace slowshot {

/// Strict decimal parsing for saves: an optional '-' and digits, nothing else, in range. "12a", " 12",
/// "+12" and "" give nothing, never a silent 0.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

/// The attribute `name` of `element` parsed strictly; nothing when it is missing or does not parse.
std::optional<int32_t> ReadInt32Attribute(engine::XmlNode element, std::string_view name);
std::optional<int64_t> ReadInt64Attribute(engine::XmlNode element, std::string_view name);

/// Sets the attribute `name` of `element` to `value` in plain decimal, the form the parsers above read.
void WriteIntAttribute(engine::XmlElement& element, std::string_view name, int64_t value);

}  // namespace slowshot
