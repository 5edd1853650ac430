/*
 * Turns JSON text into a RemoteValues set and back. ParseRemoteDocument refuses text that is not a
 * JSON object, leaving `values` empty, but a single bad key only adds a problem while the others
 * go through. Convert checks each member against the kind of its registered default, so a served
 * value cannot change the kind of a known key. DumpRemoteValues writes a flat object of the form
 * the parser reads.
 */
#include "services/remote_document.h"

#include <cmath>
#include <limits>

#include "engine/core/json.h"

namespace slowshot {
namespace {

std::string KeyFault(std::string_view source, std::string_view key, std::string_view what) {
    return std::string(source) + ": key '" + std::string(key) + "' " + std::string(what) + "; ignored";
}

// The value as the kind `like` asks (any served kind when there is no default); else why not.
std::optional<RemoteValue> Convert(const engine::JsonValue& json, const RemoteValue* like, std::string& why) {
    const std::string kind(json.KindName());
    if (like && std::holds_alternative<int64_t>(*like)) {
        // The comma expression fills `why` first and then returns the empty optional; the refusals
        // below use the same form.
        if (!json.IsInteger()) return why = "should be a whole number, not " + kind, std::nullopt;
        // Stored in 64 bits but limited to 32: 2147483648 is refused for a key with a whole-number
        // default, while the switch below takes it for a key without one.
        const auto n = json.ToInt32();
        if (!n) return why = "is out of range", std::nullopt;
        return RemoteValue(int64_t{*n});
    }
    if (like && std::holds_alternative<double>(*like)) {
        if (!json.IsNumber()) return why = "should be a number, not " + kind, std::nullopt;
        return RemoteValue(json.AsDouble());
    }
    if (like && std::holds_alternative<std::string>(*like)) {
        if (!json.IsString()) return why = "should be a text, not " + kind, std::nullopt;
        return RemoteValue(json.AsString());
    }
    if (like && std::holds_alternative<bool>(*like)) {
        if (!json.IsBool()) return why = "should be true or false, not " + kind, std::nullopt;
        return RemoteValue(json.AsBool());
    }
    // With no default to go by, the JSON kind picks the stored kind. Null, arrays and nested
    // objects are refused in the last case.
    switch (json.kind()) {
        case engine::JsonValue::Kind::Bool:
            return RemoteValue(json.AsBool());
        case engine::JsonValue::Kind::Integer:
            if (const auto n = json.ToInt64()) return RemoteValue(*n);
            return why = "is out of range", std::nullopt;
        case engine::JsonValue::Kind::Decimal:
            return RemoteValue(json.AsDouble());
        case engine::JsonValue::Kind::String:
            return RemoteValue(json.AsString());
        default:
            return why = "should be a number, a text or true/false, not " + kind, std::nullopt;
    }
}

}  // namespace

RemoteDocument ParseRemoteDocument(std::string_view text, std::string_view source) {
    RemoteDocument out;
    engine::JsonParseError error;
    const std::optional<engine::JsonValue> json = engine::JsonValue::Parse(text, &error);
    if (!json) {
        out.problems.push_back(std::string(source) + " is not valid JSON: " + error.message);
        return out;
    }
    if (!json->IsObject()) {
        out.problems.push_back(std::string(source) + " should hold a JSON object, not " +
                               std::string(json->KindName()));
        return out;
    }
    RemoteValues values;
    for (const engine::JsonMember& member : json->Members()) {
        std::string why;
        // A refused member leaves its key unset. When neither key has a default, {"a":1,"b":[]}
        // gives a=1 and one problem for b.
        if (auto value = Convert(member.value, RemoteDefaults().Find(member.key), why))
            values.Set(member.key, std::move(*value));
        else
            out.problems.push_back(KeyFault(source, member.key, why));
    }
    // Set even when no member got through, so an empty object counts as a good document, unlike
    // the two early returns above.
    out.values = std::move(values);
    return out;
}

std::string DumpRemoteValues(const RemoteValues& values) {
    engine::JsonValue object = engine::JsonValue::MakeObject();
    // visit passes each value in its stored type, so a text is written as a JSON string and a bool
    // as true or false.
    for (const auto& [key, value] : values.entries)
        std::visit([&, &k = key](const auto& v) { object.Set(k, engine::JsonValue(v)); }, value);
    return object.Dump();
}

}  // namespace slowshot
