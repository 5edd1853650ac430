#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

namespace slowshot {

/// Strict decimal parsing for saves: an optional '-' and digits, nothing else, in range. "12a", " 12",
/// "+12" and "" give nothing, never a silent 0.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

/// The attribute `name` of `element` parsed strictly; nothing when it is missing or does not parse.
std::optional<int32_t> ReadInt32Attribute(pugi::xml_node element, const char* name);
std::optional<int64_t> ReadInt64Attribute(pugi::xml_node element, const char* name);

}  // namespace slowshot
