#include "engine/fx/particle_emitter_json.h"

#include <string>

#include "engine/fx/shape_json.h"

namespace engine {
namespace {

using Json = nlohmann::json;
constexpr int kMostParticles = 10000;

class DefReader {
public:
    DefReader(JsonFieldReader& r, const Json& object, std::string_view path)
        : r_(r), o_(object), path_(path) {}

    const Json* Get(std::string_view key) const { return JsonFieldReader::Optional(o_, key); }
    std::string At(std::string_view key) const { return JsonFieldReader::Join(path_, key); }

    void Float(std::string_view key, float& out, float minimum, bool strictlyAbove = false) {
        const Json* v = Get(key);
        float value = 0.0f;
        if (!v || !Check(r_.AsFloat(*v, At(key), value))) return;
        if (strictlyAbove ? !(value > minimum) : !(value >= minimum)) {
            Fault(key,
                  std::string("should be ") + (strictlyAbove ? "above " : "at least ") + Number(minimum));
            return;
        }
        out = value;
    }
    void Int(std::string_view key, int& out, int minimum, int maximum) {
        const Json* v = Get(key);
        int value = 0;
        if (!v || !Check(r_.AsInt(*v, At(key), value))) return;
        if (value < minimum || value > maximum) {
            Fault(key, "should be from " + std::to_string(minimum) + " to " + std::to_string(maximum));
            return;
        }
        out = value;
    }
    void Bool(std::string_view key, bool& out) {
        if (const Json* v = Get(key)) Check(ReadBool(r_, *v, At(key), out));
    }
    /// A number (both ends) or [min, max].
    void Range(std::string_view key, FloatRange& out, float minimum, bool strictlyAbove) {
        const Json* v = Get(key);
        if (!v) return;
        FloatRange range;
        if (v->is_number()) {
            range.min = range.max = v->get<float>();
        } else if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
            range = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        } else {
            Fault(key, "should be a number or a range [min, max]");
            return;
        }
        const bool low = strictlyAbove ? !(range.min > minimum) : !(range.min >= minimum);
        if (low || !(range.max < 1e9f)) {
            Fault(key,
                  std::string("should be ") + (strictlyAbove ? "above " : "at least ") + Number(minimum));
            return;
        }
        if (range.max < range.min) {
            Fault(key, "has its max below its min");
            return;
        }
        out = range;
    }
    void Bursts(std::string_view key, std::vector<ParticleBurst>& out) {
        const Json* v = Get(key);
        if (!v) return;
        const Json* array = r_.AsArray(*v, At(key));
        if (!Check(array != nullptr)) return;
        if (array->size() > ParticleEmitterDef::kMaxBursts) {
            Fault(key, "holds more than " + std::to_string(ParticleEmitterDef::kMaxBursts) + " bursts");
            return;
        }
        std::vector<ParticleBurst> bursts(array->size());
        for (size_t i = 0; i < array->size(); ++i) {
            const std::string at = JsonFieldReader::At(At(key), i);
            const Json* burst = r_.AsObject((*array)[i], at);
            if (!Check(burst != nullptr)) return;
            if (!Check(r_.Field(*burst, at, "count") != nullptr)) return;
            DefReader inner(r_, *burst, at);
            inner.Int("count", bursts[i].count, 0, kMostParticles);
            inner.Float("time", bursts[i].time, 0.0f);
            failed_ |= inner.failed_;
        }
        if (!failed_) out = std::move(bursts);
    }
    template <class Key, class ReadValue>
    void Keys(std::string_view key, std::vector<Key>& out, ReadValue readValue) {
        const Json* v = Get(key);
        if (!v) return;
        const Json* array = r_.AsArray(*v, At(key));
        if (!Check(array != nullptr)) return;
        std::vector<Key> keys(array->size());
        float last = 0.0f;
        for (size_t i = 0; i < array->size(); ++i) {
            const std::string at = JsonFieldReader::At(At(key), i);
            const Json& k = (*array)[i];
            if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
                Check(r_.Fail(at, "should be a key [time, value]"));
                return;
            }
            keys[i].time = k[0].get<float>();
            if (!(keys[i].time >= last && keys[i].time <= 1.0f)) {
                Check(r_.Fail(at, "should have a time from 0 to 1, in order"));
                return;
            }
            last = keys[i].time;
            if (!Check(readValue(k[1], at, keys[i]))) return;
        }
        out = std::move(keys);
    }

    bool Check(bool ok) {
        failed_ |= !ok;
        return ok;
    }
    void Fault(std::string_view key, std::string_view what) { Check(r_.Fail(At(key), what)); }
    bool failed() const { return failed_; }
    JsonFieldReader& reader() { return r_; }

private:
    static std::string Number(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    JsonFieldReader& r_;
    const Json& o_;
    std::string_view path_;
    bool failed_ = false;
};

}  // namespace

bool ReadParticleEmitterDef(JsonFieldReader& r, const Json& value, std::string_view path,
                            ParticleEmitterDef& out) {
    const Json* object = r.AsObject(value, path);
    if (!object) return false;
    ParticleEmitterDef def;
    DefReader d(r, *object, path);
    d.Int("capacity", def.capacity, 1, kMostParticles);
    d.Float("duration", def.duration, 0.0f);
    d.Bool("looping", def.looping);
    d.Bool("playOnAwake", def.playOnAwake);
    d.Bool("unscaled", def.useUnscaledTime);
    d.Float("rate", def.rateOverTime, 0.0f);
    d.Bursts("bursts", def.bursts);
    d.Range("lifetime", def.lifetime, 0.0f, true);
    d.Range("speed", def.speed, 0.0f, false);
    d.Range("size", def.size, 0.0f, false);
    d.Float("spread", def.spread, 0.0f);
    if (def.spread > 360.0f) d.Fault("spread", "should be at most 360");
    d.Float("radius", def.radius, 0.0f);
    if (const Json* g = d.Get("gravity")) d.Check(ReadVec2(r, *g, d.At("gravity"), def.gravity));
    if (const Json* c = d.Get("color")) d.Check(ReadColor(r, *c, d.At("color"), def.startColor));
    d.Keys("sizeOverLife", def.sizeOverLife, [&](const Json& v, const std::string& at, FloatKey& k) {
        if (!v.is_number() || v.get<float>() < 0.0f) return r.Fail(at, "should have a value of at least 0");
        k.value = v.get<float>();
        return true;
    });
    d.Keys("colorOverLife", def.colorOverLife, [&](const Json& v, const std::string& at, ColorKey& k) {
        return ReadColor(r, v, at + "[1]", k.color);
    });
    if (const Json* look = d.Get("look")) {
        std::string name;
        if (d.Check(r.AsString(*look, d.At("look"), name))) {
            if (name == "circle")
                def.look = ParticleEmitterDef::Look::Circle;
            else if (name == "square")
                def.look = ParticleEmitterDef::Look::Square;
            else if (name == "sprite")
                def.look = ParticleEmitterDef::Look::Sprite;
            else
                d.Fault("look", "should be circle, square or sprite, not '" + name + "'");
        }
    }
    if (const Json* sprite = d.Get("sprite")) d.Check(r.AsString(*sprite, d.At("sprite"), def.sprite));
    if (def.look == ParticleEmitterDef::Look::Sprite && def.sprite.empty())
        d.Fault("sprite", "is needed when the look is sprite");
    d.Int("order", def.order, -100000, 100000);
    if (def.looping && !(def.duration >= 0.01f)) d.Fault("duration", "should be at least 0.01 when looping");
    if (d.failed()) return false;
    out = std::move(def);
    return true;
}

}  // namespace engine
