#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

struct JsonMember;

/// Where and why a text is not JSON. `byte` counts the bytes the parser had read when it gave up,
/// the offending one included (past the end for a text that stops short); `line` (from 1) and
/// `column` (the characters read on that line) say the same for a person.
struct JsonParseError {
    std::size_t byte = 0;
    std::size_t line = 1;
    std::size_t column = 0;
    /// The parser's own words: "parse error at line 1, column 2: syntax error while parsing ...".
    std::string message;
};

/// One JSON value as the game reads and writes it: null, a boolean, an integer, a decimal number,
/// a string, an array, or an object whose members keep the order they were written or set in (a
/// key appears once: a later one replaces the value and keeps the first one's place).
///
/// Integers stay integers: 3 is an integer and 3.0 a decimal number, as the file wrote them. Reads
/// that can fail say so through std::optional (ToInt32, ToFloat); the plain As* reads give the
/// value of their own kind and a neutral one (false, 0, "") for any other, so a caller checks the
/// kind first when it cares. Text is parsed and written by Parse and Dump.
class JsonValue {
public:
    enum class Kind : uint8_t { Null, Bool, Integer, Decimal, String, Array, Object };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : v_(b) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) JsonValue(T n) {
        if constexpr (std::is_signed_v<T>) {
            v_ = static_cast<int64_t>(n);
        } else if (static_cast<uint64_t>(n) <= static_cast<uint64_t>(INT64_MAX)) {
            v_ = static_cast<int64_t>(n);
        } else {
            v_ = static_cast<uint64_t>(n);
        }
    }
    template <std::floating_point T>
    JsonValue(T d) : v_(static_cast<double>(d)) {}
    JsonValue(const char* s) : v_(std::string(s)) {}
    JsonValue(std::string s) : v_(std::move(s)) {}
    JsonValue(std::string_view s) : v_(std::string(s)) {}

    /// An array of `elements`; MakeArray() is an empty one.
    static JsonValue MakeArray(std::initializer_list<JsonValue> elements = {});
    static JsonValue MakeArray(std::vector<JsonValue> elements);
    /// An object of `members` in that order; MakeObject() is an empty one.
    static JsonValue MakeObject(std::initializer_list<JsonMember> members = {});

    Kind kind() const;
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsInteger() const { return kind() == Kind::Integer; }
    /// A number written with a fraction or an exponent ("1.5", "2e3").
    bool IsDecimal() const { return kind() == Kind::Decimal; }
    bool IsNumber() const { return IsInteger() || IsDecimal(); }
    bool IsString() const { return kind() == Kind::String; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsObject() const { return kind() == Kind::Object; }
    /// The kind in words, for messages: "null", "a boolean", "an integer", "a decimal number",
    /// "a string", "an array", "an object".
    std::string_view KindName() const;

    /// The boolean; false for any other kind.
    bool AsBool() const;
    /// The string; empty for any other kind.
    const std::string& AsString() const;
    /// Any number as a double (an integer past 2^53 rounds); 0 for any other kind.
    double AsDouble() const;

    /// An integer that a 64-bit signed integer holds (one written past 2^63 - 1 is none).
    std::optional<int64_t> ToInt64() const;
    /// An integer in the 32-bit range; a decimal number is none, even 3.0.
    std::optional<int32_t> ToInt32() const;
    /// Any number that a float holds as a finite value (integers included).
    std::optional<float> ToFloat() const;

    /// Elements of an array, members of an object; 0 for any other kind.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    /// The elements of an array; empty for any other kind.
    std::span<const JsonValue> Elements() const;
    std::span<JsonValue> Elements();
    /// The members of an object, in order; empty for any other kind.
    std::span<const JsonMember> Members() const;
    std::span<JsonMember> Members();
    /// The element at `index` of an array; null past the end or for any other kind.
    const JsonValue& operator[](std::size_t index) const;
    /// The member under `key` of an object; null when absent or for any other kind.
    const JsonValue& operator[](std::string_view key) const;
    /// The member under `key`, or null when it is absent or this is no object.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    /// Appends to an array (a null value becomes an empty array first); returns the new element.
    /// Does nothing to a value of another kind but hand back a scratch value.
    JsonValue& PushBack(JsonValue element);
    /// Sets the member `key` of an object (a null value becomes an empty object first): an
    /// existing key keeps its place, a new one goes last. Returns the member's value.
    JsonValue& Set(std::string key, JsonValue value);
    /// Removes the member `key` of an object; false when there was none.
    bool Erase(std::string_view key);

    /// Same kind and value; numbers compare by value (2 == 2.0), objects member by member
    /// whatever their order.
    bool operator==(const JsonValue& other) const;

    /// Parses one JSON text (and nothing after it but white space). On failure returns nothing and
    /// fills `error` when given.
    static std::optional<JsonValue> Parse(std::string_view text, JsonParseError* error = nullptr);
    /// The value as JSON text: on one line when `indent` is negative, else pretty-printed with
    /// `indent` spaces per level. Members come out in their order.
    std::string Dump(int indent = -1) const;

private:
    friend class JsonTextBuilder;
    friend struct JsonTextWriter;
    using Array = std::vector<JsonValue>;
    using Object = std::vector<JsonMember>;

    // int64_t holds every integer up to 2^63 - 1; uint64_t only those above it.
    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Array, Object> v_;
};

/// One member of a JSON object.
struct JsonMember {
    std::string key;
    JsonValue value;

    bool operator==(const JsonMember&) const = default;
};

}  // namespace engine
