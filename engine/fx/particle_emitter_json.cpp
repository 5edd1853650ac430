/*
 * Turns one JSON object into a ParticleEmitterDef, all or nothing. ReadParticleEmitterDef fills a
 * local def through small readers, which report a fault to the shared JsonReader and leave the
 * field's default in place, so one pass can report several faults. Rules that join two fields,
 * such as a sprite look needing a sprite name, are checked once both are read. At the end the
 * reader's error count, compared with its value at the start, decides whether the caller gets the
 * result.
 */
#include "engine/fx/particle_emitter_json.h"

#include <string>

#include "engine/fx/shape_json.h"

namespace engine {
namespace {

using Json = JsonValue;
// Bounds both the pool's capacity and the count of a single burst.
constexpr int kMostParticles = 10000;

std::string Number(float v) {
    // std::to_string writes six decimals, so 0.01 comes as "0.010000" and is cut to "0.01". The
    // decimal point stops the loop, which keeps the zeros of a whole number: "10.000000" becomes
    // "10." and then "10".
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string Minimum(float minimum, bool strictlyAbove) {
    return std::string("should be ") + (strictlyAbove ? "above " : "at least ") + Number(minimum);
}

// Each reads the optional field `key` of the emitter object `o` (at `path`): absent, `out` keeps
// its default; wrong, an error and `out` untouched.

void ReadFloat(JsonReader& r, const Json& o, std::string_view path, std::string_view key, float& out,
               float minimum, bool strictlyAbove = false) {
    const Json* v = o.Find(key);
    float value = 0.0f;
    if (!v || !r.AsFloat(*v, JsonReader::Join(path, key), value)) return;
    // The comparisons are negated so that a NaN, which fails every comparison, counts as a fault
    // rather than slipping through.
    if (strictlyAbove ? !(value > minimum) : !(value >= minimum))
        r.Fail(JsonReader::Join(path, key), Minimum(minimum, strictlyAbove));
    else
        out = value;
}

void ReadInt(JsonReader& r, const Json& o, std::string_view path, std::string_view key, int& out, int minimum,
             int maximum) {
    const Json* v = o.Find(key);
    int value = 0;
    if (!v || !r.AsInt(*v, JsonReader::Join(path, key), value)) return;
    if (value < minimum || value > maximum)
        r.Fail(JsonReader::Join(path, key),
               "should be from " + std::to_string(minimum) + " to " + std::to_string(maximum));
    else
        out = value;
}

/// A number (both ends) or [min, max].
void ReadRange(JsonReader& r, const Json& o, std::string_view path, std::string_view key, FloatRange& out,
               float minimum, bool strictlyAbove) {
    const Json* v = o.Find(key);
    if (!v) return;
    FloatRange range;
    if (v->IsNumber()) {
        // One number sets both ends, and the emitter then uses it as it is, without a random draw.
        range.min = range.max = static_cast<float>(v->AsDouble());
    } else if (v->IsArray() && v->size() == 2 && (*v)[0].IsNumber() && (*v)[1].IsNumber()) {
        range = {static_cast<float>((*v)[0].AsDouble()), static_cast<float>((*v)[1].AsDouble())};
    } else {
        r.Fail(JsonReader::Join(path, key), "should be a number or a range [min, max]");
        return;
    }
    // Only the min is held against the limit; the max is covered by the later check that it is not
    // below the min.
    const bool low = strictlyAbove ? !(range.min > minimum) : !(range.min >= minimum);
    if (low || !(range.max < 1e9f))
        r.Fail(JsonReader::Join(path, key), Minimum(minimum, strictlyAbove));
    else if (range.max < range.min)
        r.Fail(JsonReader::Join(path, key), "has its max below its min");
    else
        out = range;
}

void ReadBursts(JsonReader& r, const Json& o, std::string_view path, std::string_view key,
                std::vector<ParticleBurst>& out) {
    // ReadInt and ReadFloat return nothing, so a rise in the error count is how a bad burst is
    // noticed at the end.
    const std::size_t before = r.errors();
    const Json* array = r.ArrayOr(o, path, key);
    if (!array) return;
    const std::string at = JsonReader::Join(path, key);
    // Checked before the vector is sized, so an oversized list costs no allocation.
    if (array->size() > ParticleEmitterDef::kMaxBursts) {
        r.Fail(at, "holds more than " + std::to_string(ParticleEmitterDef::kMaxBursts) + " bursts");
        return;
    }
    std::vector<ParticleBurst> bursts(array->size());
    for (size_t i = 0; i < array->size(); ++i) {
        const std::string burstPath = JsonReader::At(at, i);
        const Json* burst = r.AsObject((*array)[i], burstPath);
        // A burst must give its count, while a missing time leaves it at 0, the start of the
        // cycle.
        if (!burst || !r.Field(*burst, burstPath, "count")) return;
        ReadInt(r, *burst, burstPath, "count", bursts[i].count, 0, kMostParticles);
        ReadFloat(r, *burst, burstPath, "time", bursts[i].time, 0.0f);
    }
    // The list is taken whole or not at all: one bad burst leaves `out` as it was.
    if (r.errors() == before) out = std::move(bursts);
}

/// Keys [time, value] in time order, times from 0 to 1; `readValue(value, keyPath, key)` reads the
/// value. Stops at the first bad key.
template <class Key, class ReadValue>
void ReadKeys(JsonReader& r, const Json& o, std::string_view path, std::string_view key,
              std::vector<Key>& out, ReadValue readValue) {
    const Json* array = r.ArrayOr(o, path, key);
    if (!array) return;
    const std::string at = JsonReader::Join(path, key);
    std::vector<Key> keys(array->size());
    // Starting at 0 makes the order check below serve as the lower bound for the first key too.
    float last = 0.0f;
    for (size_t i = 0; i < array->size(); ++i) {
        const std::string keyPath = JsonReader::At(at, i);
        const Json& k = (*array)[i];
        if (!k.IsArray() || k.size() != 2 || !k[0].IsNumber()) {
            r.Fail(keyPath, "should be a key [time, value]");
            return;
        }
        keys[i].time = static_cast<float>(k[0].AsDouble());
        // Evaluate walks the keys in order, so a time may not go back. Equal times pass and make a
        // jump: with [0.5, 1] followed by [0.5, 0], the value is 0 from 0.5 on.
        if (!(keys[i].time >= last && keys[i].time <= 1.0f)) {
            r.Fail(keyPath, "should have a time from 0 to 1, in order");
            return;
        }
        last = keys[i].time;
        if (!readValue(k[1], keyPath, keys[i])) return;
    }
    out = std::move(keys);
}

}  // namespace

bool ReadParticleEmitterDef(JsonReader& r, const JsonValue& value, std::string_view path,
                            ParticleEmitterDef& out) {
    const std::size_t before = r.errors();
    const Json* object = r.AsObject(value, path);
    if (!object) return false;
    const Json& o = *object;
    auto at = [&](std::string_view key) { return JsonReader::Join(path, key); };
    // Starts from the defaults, not from what `out` holds, so on success nothing of the caller's
    // earlier settings remains.
    ParticleEmitterDef def;
    ReadInt(r, o, path, "capacity", def.capacity, 1, kMostParticles);
    ReadFloat(r, o, path, "duration", def.duration, 0.0f);
    r.BoolOr(o, path, "looping", def.looping);
    r.BoolOr(o, path, "playOnAwake", def.playOnAwake);
    r.BoolOr(o, path, "unscaled", def.useUnscaledTime);
    ReadFloat(r, o, path, "rate", def.rateOverTime, 0.0f);
    ReadBursts(r, o, path, "bursts", def.bursts);
    ReadRange(r, o, path, "lifetime", def.lifetime, 0.0f, true);
    ReadRange(r, o, path, "speed", def.speed, 0.0f, false);
    ReadRange(r, o, path, "size", def.size, 0.0f, false);
    ReadFloat(r, o, path, "spread", def.spread, 0.0f);
    // ReadFloat checks only a minimum, so the upper limit is tested here. If the read failed,
    // spread is still 0 and no second fault is added.
    if (def.spread > 360.0f) r.Fail(at("spread"), "should be at most 360");
    ReadFloat(r, o, path, "radius", def.radius, 0.0f);
    if (const Json* g = o.Find("gravity")) ReadVec2(r, *g, at("gravity"), def.gravity);
    if (const Json* c = o.Find("color")) ReadColor(r, *c, at("color"), def.startColor);
    ReadKeys(r, o, path, "sizeOverLife", def.sizeOverLife,
             [&](const Json& v, const std::string& keyPath, FloatKey& k) {
                 if (!v.IsNumber() || static_cast<float>(v.AsDouble()) < 0.0f)
                     return r.Fail(keyPath, "should have a value of at least 0");
                 k.value = static_cast<float>(v.AsDouble());
                 return true;
             });
    ReadKeys(r, o, path, "colorOverLife", def.colorOverLife,
             [&](const Json& v, const std::string& keyPath, ColorKey& k) {
                 // The suffix points the fault at the second item of the [time, value] pair, not
                 // at the whole key.
                 return ReadColor(r, v, keyPath + "[1]", k.color);
             });
    if (const Json* look = o.Find("look")) {
        std::string name;
        if (r.AsString(*look, at("look"), name)) {
            if (name == "circle")
                def.look = ParticleEmitterDef::Look::Circle;
            else if (name == "square")
                def.look = ParticleEmitterDef::Look::Square;
            else if (name == "sprite")
                def.look = ParticleEmitterDef::Look::Sprite;
            else
                r.Fail(at("look"), "should be circle, square or sprite, not '" + name + "'");
        }
    }
    r.StringOr(o, path, "sprite", def.sprite);
    // Has to follow both reads. An unknown look leaves Circle in place, so it does not also raise
    // a complaint about the sprite.
    if (def.look == ParticleEmitterDef::Look::Sprite && def.sprite.empty())
        r.Fail(at("sprite"), "is needed when the look is sprite");
    ReadInt(r, o, path, "order", def.order, -100000, 100000);
    // Simulate handles at most 256 cycles in one step, so the shortest loop allowed here still
    // covers a step of about 2.56 seconds. A duration of 0 remains valid without looping: the
    // bursts at time 0 fire and the cycle ends.
    if (def.looping && !(def.duration >= 0.01f))
        r.Fail(at("duration"), "should be at least 0.01 when looping");
    // Compares counts rather than testing for 0, because the reader may already hold errors from
    // elsewhere in the document.
    if (r.errors() != before) return false;
    out = std::move(def);
    return true;
}

}  // namespace engine
