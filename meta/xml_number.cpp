/*
 * Converts between integers and XML attribute text for saves. Both widths share one template, so
 * they differ only in the range they accept.
 */
#include "meta/xml_number.h"

#include <charconv>
#include <string>
#include <system_error>

namespace slowshot {
namespace {

template <class T>
std::optional<T> ParseStrict(std::string_view text) {
    // from_chars takes no leading blanks or '+', but reads a prefix: the end must be the text's end.
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // "2147483648" sets an out-of-range error for 32 bits but parses for 64; "12a" stops at the
    // "a", short of the end.
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseStrict<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseStrict<int64_t>(text); }

std::optional<int32_t> ReadInt32Attribute(engine::XmlNode element, std::string_view name) {
    const std::optional<std::string_view> a = element.Attribute(name);
    // A missing attribute and a malformed one look the same to the caller.
    if (!a) return std::nullopt;
    return ParseInt32(*a);
}

std::optional<int64_t> ReadInt64Attribute(engine::XmlNode element, std::string_view name) {
    const std::optional<std::string_view> a = element.Attribute(name);
    if (!a) return std::nullopt;
    return ParseInt64(*a);
}

// Takes 64 bits to serve both widths; a widened 32-bit value prints the same digits.
void WriteIntAttribute(engine::XmlElement& element, std::string_view name, int64_t value) {
    element.SetAttribute(name, std::to_string(value));
}

}  // namespace slowshot
