/*
 * Answers questions about a clip and reads clips from JSON. Reading fills a local clip and goes on
 * past most failures, so later fields are checked too; the caller's clip is replaced only when
 * everything passed. Frames are read before events because an event's time is checked against the
 * summed frame durations.
 */
#include "engine/fx/animation_clip.h"

#include "engine/fx/shape_json.h"

namespace engine {

float AnimationClip::length() const {
    float total = 0.0f;
    for (const ClipFrame& f : frames) total += f.duration;
    return total;
}

// One frame with an offset or scale other than the default is enough. The scale is compared
// exactly, so 1.0001 counts as movement.
bool AnimationClip::movesTransform() const {
    for (const ClipFrame& f : frames)
        if (f.offset != Vec2{} || f.scale != 1.0f) return true;
    return false;
}

// Of events sharing a name the first in the list is returned. The pointer leads into events and
// goes stale if that vector reallocates.
const ClipEvent* AnimationClip::FindEvent(std::string_view eventName) const {
    for (const ClipEvent& e : events)
        if (e.name == eventName) return &e;
    return nullptr;
}

namespace {

using Json = JsonValue;

bool ReadNumber(JsonReader& r, const Json& object, std::string_view path, std::string_view key, float& out,
                float minimum, bool strictlyAbove) {
    const Json* v = JsonReader::Optional(object, key);
    // An absent key is a success and leaves out at the default its owner gave it.
    if (!v) return true;
    const std::string at = JsonReader::Join(path, key);
    float value = 0.0f;
    if (!r.AsFloat(*v, at, value)) return false;
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (strictlyAbove ? !(value > minimum) : !(value >= minimum))
        return r.Fail(at, strictlyAbove ? "should be above 0" : "should be at least 0");
    out = value;
    return true;
}

bool ReadFrame(JsonReader& r, const Json& value, std::string_view path, ClipFrame& out) {
    const Json* object = r.AsObject(value, path);
    if (!object) return false;
    ClipFrame f;
    bool ok = true;
    // ReadNumber accepts an absent key, so the required duration is asked for here first.
    if (!r.Field(*object, path, "duration")) return false;
    ok &= ReadNumber(r, *object, path, "duration", f.duration, 0.0f, true);
    if (const Json* shapes = JsonReader::Optional(*object, "shapes"))
        ok &= ReadShapes(r, *shapes, JsonReader::Join(path, "shapes"), f.shapes);
    if (const Json* offset = JsonReader::Optional(*object, "offset"))
        ok &= ReadVec2(r, *offset, JsonReader::Join(path, "offset"), f.offset);
    ok &= ReadNumber(r, *object, path, "scale", f.scale, 0.0f, false);
    ok &= ReadNumber(r, *object, path, "alpha", f.alpha, 0.0f, false);
    // ReadNumber checks the lower bound only. If it refused the value, f.alpha still holds its
    // default of 1 and no second error is raised here.
    if (f.alpha > 1.0f) ok &= r.Fail(JsonReader::Join(path, "alpha"), "should be at most 1");
    if (ok) out = std::move(f);
    return ok;
}

}  // namespace

bool ReadAnimationClip(JsonReader& r, const Json& value, std::string_view path, AnimationClip& out) {
    const Json* object = r.AsObject(value, path);
    if (!object) return false;
    AnimationClip clip;
    bool ok = true;
    if (const Json* name = r.Field(*object, path, "name"))
        ok &= r.AsString(*name, JsonReader::Join(path, "name"), clip.name);
    else
        ok = false;
    ok &= r.BoolOr(*object, path, "loop", clip.loop);
    ok &= r.BoolOr(*object, path, "interpolate", clip.interpolate);

    const std::string framesPath = JsonReader::Join(path, "frames");
    if (const Json* frames = r.Field(*object, path, "frames")) {
        if (const Json* array = r.AsArray(*frames, framesPath)) {
            if (array->empty()) ok &= r.Fail(framesPath, "should hold at least one frame");
            // A frame that fails to read stays in its slot with default values, including a
            // duration of 0.1, so the clip's length means something only while ok is true.
            clip.frames.resize(array->size());
            for (size_t i = 0; i < array->size(); ++i)
                ok &= ReadFrame(r, (*array)[i], JsonReader::At(framesPath, i), clip.frames[i]);
        } else {
            ok = false;
        }
    } else {
        ok = false;
    }

    if (const Json* events = JsonReader::Optional(*object, "events")) {
        const std::string eventsPath = JsonReader::Join(path, "events");
        if (const Json* array = r.AsArray(*events, eventsPath)) {
            const float length = clip.length();
            float last = 0.0f;
            clip.events.resize(array->size());
            for (size_t i = 0; i < array->size(); ++i) {
                const std::string at = JsonReader::At(eventsPath, i);
                const Json* e = r.AsObject((*array)[i], at);
                if (!e) {
                    ok = false;
                    continue;
                }
                ClipEvent& ev = clip.events[i];
                const Json* name = r.Field(*e, at, "name");
                const Json* time = r.Field(*e, at, "time");
                if (!name || !time || !r.AsString(*name, JsonReader::Join(at, "name"), ev.name) ||
                    !r.AsFloat(*time, JsonReader::Join(at, "time"), ev.time)) {
                    ok = false;
                    continue;
                }
                // Skipped after an earlier failure, since length may then be wrong. With frames of
                // 0.1 and 0.2 s, events at 0.1, 0.1 and 0.3 pass, while 0.2 followed by 0.1 fails.
                // Starting last at 0 rules out negative times, and the small margin absorbs
                // rounding in the sum.
                if (ok && !(ev.time >= last && ev.time <= length + 1e-6f))
                    ok &= r.Fail(JsonReader::Join(at, "time"), "should lie within the clip, in time order");
                last = ev.time;
            }
        } else {
            ok = false;
        }
    }
    // On failure the caller's clip keeps what it held before.
    if (ok) out = std::move(clip);
    return ok;
}

}  // namespace engine
