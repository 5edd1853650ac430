/*
 * Stores, queries, edits, parses and prints JSON values, each held in the variant v_. Parse runs
 * nlohmann's event parser over the text, and JsonTextBuilder writes each value into the place Slot
 * names; Dump goes the other way, through an ordered document. Reads of the wrong kind give
 * neutral values or a shared null, and PushBack and Set turn a null into a container on first use.
 */
#include "engine/core/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

// Writes a JsonValue as nlohmann's ordered document, which keeps the members' order, to dump it.
struct JsonTextWriter {
    static nlohmann::ordered_json ToNlohmann(const JsonValue& v) {
        switch (v.kind()) {
            case JsonValue::Kind::Null:
                return nullptr;
            case JsonValue::Kind::Bool:
                return v.AsBool();
            case JsonValue::Kind::Integer:
                // Integers up to 2^63 - 1 are stored signed, so when this test misses, ToInt64 has
                // a value to dereference.
                if (const auto* u = std::get_if<uint64_t>(&v.v_)) return *u;
                return *v.ToInt64();
            case JsonValue::Kind::Decimal:
                return v.AsDouble();
            case JsonValue::Kind::String:
                return v.AsString();
            case JsonValue::Kind::Array: {
                nlohmann::ordered_json out = nlohmann::ordered_json::array();
                for (const JsonValue& e : v.Elements()) out.push_back(ToNlohmann(e));
                return out;
            }
            case JsonValue::Kind::Object: {
                nlohmann::ordered_json out = nlohmann::ordered_json::object();
                for (const JsonMember& m : v.Members()) out[m.key] = ToNlohmann(m.value);
                return out;
            }
        }
        return nullptr;
    }
};

// Builds a JsonValue straight from the parser's events, with no document of nlohmann's in between:
// the text is read once and every string is moved, not copied, into its place.
class JsonTextBuilder {
public:
    using Nl = nlohmann::json;

    JsonValue root;
    std::optional<JsonParseError> error;

    explicit JsonTextBuilder(std::string_view text) : text_(text) {}

    // In these handlers true tells the parser to go on and false stops it.
    bool null() { return Put(JsonValue()); }
    bool boolean(bool b) { return Put(JsonValue(b)); }
    bool number_integer(Nl::number_integer_t n) { return Put(JsonValue(static_cast<int64_t>(n))); }
    // The parser reports 5 as unsigned, but the JsonValue constructor stores it as int64_t; only
    // numbers above 2^63 - 1 stay uint64_t. Equality of integers relies on this.
    bool number_unsigned(Nl::number_unsigned_t n) { return Put(JsonValue(static_cast<uint64_t>(n))); }
    bool number_float(Nl::number_float_t d, const Nl::string_t&) { return Put(JsonValue(d)); }
    bool string(Nl::string_t& s) { return Put(JsonValue(std::move(s))); }
    bool binary(Nl::binary_t&) { return false; }  // JSON text has no binary values

    bool start_object(std::size_t elements) { return Open(JsonValue::Object{}, elements); }
    bool key(Nl::string_t& k) {
        // Keys arrive only inside an object, so the innermost open value holds one.
        auto& members = std::get<JsonValue::Object>(open_.back()->v_);
        // A key written twice: the later value wins, in the first one's place.
        for (JsonMember& m : members)
            if (m.key == k) {
                m.value = JsonValue();
                slot_ = &m.value;
                return true;
            }
        members.push_back({std::move(k), JsonValue()});
        // Taken after push_back, which may move the members. The pointer is used for this key's
        // value, before another key can be added.
        slot_ = &members.back().value;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t elements) { return Open(JsonValue::Array{}, elements); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        JsonParseError e;
        e.byte = position;
        // Counted as the parser counts: a newline ends its line, the column is what was read after.
        const std::string_view read = text_.substr(0, std::min(position, text_.size()));
        e.line = 1 + static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
        const std::size_t lastNewline = read.rfind('\n');
        e.column = lastNewline == std::string_view::npos ? position : position - lastNewline - 1;
        // "[json.exception.parse_error.101] parse error at ...": the words after the id.
        std::string_view what = ex.what();
        if (const std::size_t close = what.find("] "); close != std::string_view::npos)
            what.remove_prefix(close + 2);
        e.message = std::string(what);
        error = std::move(e);
        // Ends the parse; the caller learns why from `error`.
        return false;
    }

private:
    // Where the next value goes: the root, the end of the open array, or the member just keyed.
    JsonValue* Slot() {
        if (open_.empty()) return &root;
        JsonValue& top = *open_.back();
        // The array grows by a null element, which the caller then overwrites.
        if (auto* array = std::get_if<JsonValue::Array>(&top.v_)) return &array->emplace_back();
        return slot_;
    }
    bool Put(JsonValue v) {
        *Slot() = std::move(v);
        return true;
    }
    template <class Container>
    bool Open(Container empty, std::size_t elements) {
        JsonValue* v = Slot();
        // The parser of text knows no sizes beforehand (it says -1).
        if (elements != static_cast<std::size_t>(-1)) empty.reserve(elements);
        // The container sits in its final place before it is filled, so closing it needs no move.
        v->v_ = std::move(empty);
        // Nothing is added to the containers below while this one is open, so the pointer holds.
        open_.push_back(v);
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    // The path from the root to the innermost open container; empty before the first value and
    // after the last.
    std::vector<JsonValue*> open_;
    // Meaningful between a key and its value; Slot reads it only when the innermost container is
    // an object.
    JsonValue* slot_ = nullptr;
};

namespace {

// One shared null lets operator[] return a reference on a miss, so a chain such as v["a"]["b"]
// works when "a" is absent.
const JsonValue& NullValue() {
    static const JsonValue null;
    return null;
}

}  // namespace

JsonValue JsonValue::MakeArray(std::initializer_list<JsonValue> elements) {
    return MakeArray(std::vector<JsonValue>(elements));
}

JsonValue JsonValue::MakeArray(std::vector<JsonValue> elements) {
    JsonValue v;
    v.v_ = std::move(elements);
    return v;
}

JsonValue JsonValue::MakeObject(std::initializer_list<JsonMember> members) {
    JsonValue v;
    v.v_ = Object{};
    // Going through Set keeps keys unique: a repeated one takes the later value in the first
    // place.
    for (const JsonMember& m : members) v.Set(m.key, m.value);
    return v;
}

JsonValue::Kind JsonValue::kind() const {
    // The numbers follow the order of the alternatives in v_, so a type inserted there shifts the
    // cases after it. Both 2 (int64_t) and 3 (uint64_t) are integers.
    switch (v_.index()) {
        case 0:
            return Kind::Null;
        case 1:
            return Kind::Bool;
        case 2:
        case 3:
            return Kind::Integer;
        case 4:
            return Kind::Decimal;
        case 5:
            return Kind::String;
        case 6:
            return Kind::Array;
        default:
            return Kind::Object;
    }
}

std::string_view JsonValue::KindName() const {
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Integer:
            return "an integer";
        case Kind::Decimal:
            return "a decimal number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "an unreadable value";
}

bool JsonValue::AsBool() const {
    const bool* b = std::get_if<bool>(&v_);
    return b && *b;
}

const std::string& JsonValue::AsString() const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    const std::string* s = std::get_if<std::string>(&v_);
    return s ? *s : empty;
}

double JsonValue::AsDouble() const {
    if (const auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
    if (const auto* u = std::get_if<uint64_t>(&v_)) return static_cast<double>(*u);
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    return 0.0;
}

std::optional<int64_t> JsonValue::ToInt64() const {
    if (const auto* i = std::get_if<int64_t>(&v_)) return *i;
    // A uint64_t ends here too, since it is stored only when it is past the signed range.
    return std::nullopt;
}

std::optional<int32_t> JsonValue::ToInt32() const {
    const auto i = ToInt64();
    // Checked before the cast: 2147483647 passes, 2147483648 gives nothing.
    if (!i || *i < std::numeric_limits<int32_t>::min() || *i > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*i);
}

std::optional<float> JsonValue::ToFloat() const {
    if (!IsNumber()) return std::nullopt;
    const double d = AsDouble();
    // Tested as a double, because casting one beyond float's range is undefined. 1e39 is refused;
    // 0.1 passes and is rounded, as lost precision is no failure.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::size_t JsonValue::size() const {
    if (const auto* a = std::get_if<Array>(&v_)) return a->size();
    if (const auto* o = std::get_if<Object>(&v_)) return o->size();
    return 0;
}

// The span looks into the vector itself, so adding or removing elements can leave it dangling.
std::span<const JsonValue> JsonValue::Elements() const {
    if (const auto* a = std::get_if<Array>(&v_)) return *a;
    return {};
}

std::span<JsonValue> JsonValue::Elements() {
    if (auto* a = std::get_if<Array>(&v_)) return *a;
    return {};
}

std::span<const JsonMember> JsonValue::Members() const {
    if (const auto* o = std::get_if<Object>(&v_)) return *o;
    return {};
}

std::span<JsonMember> JsonValue::Members() {
    if (auto* o = std::get_if<Object>(&v_)) return *o;
    return {};
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    const auto* a = std::get_if<Array>(&v_);
    return a && index < a->size() ? (*a)[index] : NullValue();
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    const JsonValue* v = Find(key);
    return v ? *v : NullValue();
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (const auto* o = std::get_if<Object>(&v_))
        for (const JsonMember& m : *o)
            if (m.key == key) return &m.value;
    return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
    // Shares the const search; dropping const is fine because this object is not const here.
    return const_cast<JsonValue*>(static_cast<const JsonValue&>(*this).Find(key));
}

JsonValue& JsonValue::PushBack(JsonValue element) {
    if (IsNull()) v_ = Array{};
    if (auto* a = std::get_if<Array>(&v_)) return a->emplace_back(std::move(element));
    // Reset on each such call, so what a caller wrote into it does not carry over; one per thread,
    // so threads do not share it.
    static thread_local JsonValue scratch;
    return scratch = JsonValue();
}

JsonValue& JsonValue::Set(std::string key, JsonValue value) {
    if (IsNull()) v_ = Object{};
    auto* o = std::get_if<Object>(&v_);
    if (!o) {
        static thread_local JsonValue scratch;
        return scratch = JsonValue();
    }
    if (JsonValue* existing = Find(key)) return *existing = std::move(value);
    // May move the members, so references from earlier Set calls last only until a new key is
    // added.
    o->push_back({std::move(key), std::move(value)});
    return o->back().value;
}

bool JsonValue::Erase(std::string_view key) {
    auto* o = std::get_if<Object>(&v_);
    if (!o) return false;
    const auto it = std::find_if(o->begin(), o->end(), [&](const JsonMember& m) { return m.key == key; });
    if (it == o->end()) return false;
    // Later members shift down by one and keep their order.
    o->erase(it);
    return true;
}

bool JsonValue::operator==(const JsonValue& other) const {
    const Kind k = kind();
    if (k != other.kind()) {
        // Of two different kinds, only an integer and a decimal can be equal. They meet as
        // doubles, so past 2^53 the integer is rounded first: 9007199254740993 equals
        // 9007199254740992.0.
        return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
    }
    switch (k) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return AsBool() == other.AsBool();
        case Kind::Integer:
            // Compares the stored type as well as the number, which works because each integer has
            // just one stored form.
            return v_ == other.v_;
        case Kind::Decimal:
            return AsDouble() == other.AsDouble();
        case Kind::String:
            return AsString() == other.AsString();
        case Kind::Array:
            return std::get<Array>(v_) == std::get<Array>(other.v_);
        case Kind::Object: {
            // With equal sizes and unique keys, finding each of these members in the other object
            // is enough; it has no room for an extra one.
            if (size() != other.size()) return false;
            for (const JsonMember& m : Members()) {
                const JsonValue* theirs = other.Find(m.key);
                if (!theirs || !(*theirs == m.value)) return false;
            }
            return true;
        }
    }
    return false;
}

std::optional<JsonValue> JsonValue::Parse(std::string_view text, JsonParseError* error) {
    JsonTextBuilder builder(text);
    // By default sax_parse also rejects anything but white space after the value, and reports
    // errors to the builder instead of throwing.
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok || builder.error) {
        // The fallback serves a stop that left no error behind, as when a handler returns false.
        if (error) *error = builder.error.value_or(JsonParseError{text.size(), 1, 0, "parse error"});
        return std::nullopt;
    }
    // The move spares copying the whole tree out of the builder.
    return std::move(builder.root);
}

// The library throws on a string that is not valid UTF-8, and writes an infinite or NaN decimal as
// null.
std::string JsonValue::Dump(int indent) const { return JsonTextWriter::ToNlohmann(*this).dump(indent); }

}  // namespace engine
