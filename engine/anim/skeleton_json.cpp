/*
 * Turns skeleton JSON into SkeletonData or a failure message. Load fetches the text through Assets
 * and passes it to Read, which parses it and has a SkeletonBuilder fill the data. The builder
 * carries on after a fault, so one run can meet several, and Read gives out the data only if the
 * reader recorded none. The sections are read in order of dependency: slots look up bones, skins
 * look up slots, and animations look up bones, slots, attachments and events.
 */
#include "engine/anim/skeleton_json.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/core/json_reader.h"

namespace engine {
namespace {

using Json = JsonValue;

// Refused as the name of an animation in a file, as is an empty name.
constexpr std::string_view kReservedAnimation = "<empty>";
// In seconds. Applies to animations that have any length at all; a duration of exactly 0 is
// accepted.
constexpr float kMinDuration = 0.001f;

// The value of one hexadecimal digit in either case, or -1 for any other character: '7' gives 7,
// 'c' and 'C' give 12.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char.
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (l >= 'a' && l <= 'f') return l - 'a' + 10;
    return -1;
}

/// Builds SkeletonData from the parsed file, collecting faults as it goes.
class SkeletonBuilder {
public:
    // Keeps references to both arguments, so the reader and the data must outlive the builder.
    SkeletonBuilder(JsonReader& reader, SkeletonData& data) : r_(reader), d_(data) {}

    void Build(const Json& root) {
        ReadBones(root);
        ReadSlots(root);
        ReadSkins(root);
        // Slots are read before the skins that hold their attachments, so the names they show in
        // the setup pose can be checked only now.
        CheckSetupAttachments();
        ReadEvents(root);
        ReadAnimations(root);
    }

private:
    // Writes `out` only on success, so the caller's default survives a fault. "ff8000" gives red
    // 255, green 128, blue 0 and, with no fourth pair, alpha 255.
    bool ReadColor(const Json& value, std::string_view path, Rgba& out) {
        std::string text;
        if (!r_.AsString(value, path, text)) return false;
        if (text.size() != 6 && text.size() != 8)
            return r_.Fail(path, "should be a colour written rrggbb or rrggbbaa, not '" + text + "'");
        uint8_t channels[4] = {255, 255, 255, 255};
        // The length is 6 or 8 here, so reading digits in pairs never runs past the end.
        for (size_t i = 0; i < text.size(); i += 2) {
            const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0)
                return r_.Fail(path, "has a character that is not hexadecimal: '" + text + "'");
            channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        out = Rgba::From(Color{channels[0], channels[1], channels[2], channels[3]});
        return true;
    }

    // An absent key counts as success and leaves `out` as the caller set it; false means that a
    // colour was given but is malformed.
    bool ColorOr(const Json& object, std::string_view path, std::string_view key, Rgba& out) {
        const Json* v = JsonReader::Optional(object, key);
        return !v || ReadColor(*v, JsonReader::Join(path, key), out);
    }

    // False for an empty name too, so callers can hang a lookup on the result and not search for a
    // name that is not there.
    bool RequireName(const Json& object, std::string_view path, std::string& out) {
        if (!r_.ReadString(object, path, "name", out)) return false;
        if (out.empty()) return r_.Fail(JsonReader::Join(path, "name"), "is empty");
        return true;
    }

    // On a value of 0 or below, `out` already holds the rejected number; the recorded fault is
    // what keeps it from leaving Read.
    bool Positive(const Json& object, std::string_view path, std::string_view key, float& out) {
        if (!r_.ReadFloat(object, path, key, out)) return false;
        if (out <= 0.0f) return r_.Fail(JsonReader::Join(path, key), "should be above 0");
        return true;
    }

    // Calls `each(name, value, path)` for every member of the object `value` found at `path`.
    template <class Each>
    void ForEachMember(const Json& value, const std::string& path, Each&& each) {
        const Json* object = r_.AsObject(value, path);
        if (!object) return;
        for (const auto& [name, member] : object->Members()) each(name, member, JsonReader::Join(path, name));
    }

    // The same for the object under `key` of `parent`; an absent key is no fault.
    template <class Each>
    void ForEachMemberOf(const Json& parent, std::string_view parentPath, std::string_view key, Each&& each) {
        if (const Json* value = JsonReader::Optional(parent, key))
            ForEachMember(*value, JsonReader::Join(parentPath, key), each);
    }

    // The payload an event declares, or a key of it sets over the declared one.
    template <class E>
    void ReadPayload(const Json& object, std::string_view path, E& e) {
        // Keys that are absent leave their fields untouched. ReadAnimationEvents relies on this to
        // lay a key's payload over the declared one.
        r_.IntOr(object, path, "int", e.intValue);
        r_.FloatOr(object, path, "float", e.floatValue);
        r_.StringOr(object, path, "string", e.stringValue);
    }

    void ReadBones(const Json& root) {
        const Json* list = r_.ReadArray(root, "", "bones");
        if (!list) return;
        if (list->empty()) r_.Fail("bones", "should hold at least one bone");
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string path = JsonReader::At("bones", i);
            BoneData bone;
            bone.index = static_cast<int>(i);
            const Json* obj = r_.AsObject((*list)[i], path);
            if (obj) {
                // The bone being read is not in the list yet, so a match is an earlier bone of the
                // same name.
                if (RequireName(*obj, path, bone.name) && d_.FindBone(bone.name))
                    r_.Fail(JsonReader::Join(path, "name"), "repeats the bone name '" + bone.name + "'");
                if (const Json* p = JsonReader::Optional(*obj, "parent")) {
                    std::string parent;
                    const std::string ppath = JsonReader::Join(path, "parent");
                    if (r_.AsString(*p, ppath, parent)) {
                        // Only the bones already pushed are searched, so a parent always has a
                        // lower index than its child. That rules out cycles and a bone that is its
                        // own parent, and lets one forward pass meet parents first.
                        const BoneData* found = d_.FindBone(parent);
                        if (found)
                            bone.parent = found->index;
                        else
                            r_.Fail(ppath, "names no earlier bone: '" + parent + "'");
                    }
                }
                r_.FloatOr(*obj, path, "x", bone.x);
                r_.FloatOr(*obj, path, "y", bone.y);
                r_.FloatOr(*obj, path, "rotation", bone.rotation);
                r_.FloatOr(*obj, path, "scaleX", bone.scaleX);
                r_.FloatOr(*obj, path, "scaleY", bone.scaleY);
                r_.FloatOr(*obj, path, "length", bone.length);
            }
            // Pushed even when the entry is faulty: a bone's index is its position in the list,
            // and leaving one out would shift all that follow and make children report a missing
            // parent.
            d_.bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const Json& root) {
        const Json* list = JsonReader::Optional(root, "slots");
        // Absent slots end the method without a fault. Otherwise the second test replaces the raw
        // value with the checked array, or leaves when it is of another type.
        if (!list || !(list = r_.AsArray(*list, "slots"))) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string path = JsonReader::At("slots", i);
            SlotData slot;
            slot.index = static_cast<int>(i);
            if (const Json* obj = r_.AsObject((*list)[i], path)) {
                if (RequireName(*obj, path, slot.name) && d_.FindSlot(slot.name))
                    r_.Fail(JsonReader::Join(path, "name"), "repeats the slot name '" + slot.name + "'");
                std::string bone;
                if (r_.ReadString(*obj, path, "bone", bone)) {
                    if (const BoneData* found = d_.FindBone(bone))
                        slot.bone = found->index;
                    else
                        r_.Fail(JsonReader::Join(path, "bone"), "names no bone: '" + bone + "'");
                }
                r_.StringOr(*obj, path, "attachment", slot.attachment);
                ColorOr(*obj, path, "color", slot.color);
            }
            // As with bones, a faulty slot keeps its place so that index and position stay equal.
            d_.slots.push_back(std::move(slot));
        }
    }

    // Expects `a.name` to be set already, because a sprite falls back on it for its picture.
    // Returns early, with `a` partly filled, when the type or the points cannot be used.
    void ReadAttachment(const Json& value, const std::string& path, Attachment& a) {
        const Json* obj = r_.AsObject(value, path);
        if (!obj) return;
        std::string type;
        if (!r_.ReadString(*obj, path, "type", type)) return;
        Rgba color;
        ColorOr(*obj, path, "color", color);
        a.color = color.ToColor();
        r_.FloatOr(*obj, path, "x", a.offset.x);
        r_.FloatOr(*obj, path, "y", a.offset.y);
        r_.FloatOr(*obj, path, "rotation", a.rotation);
        if (type == "polygon") {
            // The points are taken as written, in the space of the bone: x, y and rotation are
            // read above but do not move them.
            a.shape = AttachmentShape::Polygon;
            const Json* pts = r_.ReadArray(*obj, path, "points");
            if (!pts) return;
            const std::string ppath = JsonReader::Join(path, "points");
            // Six numbers make three points, the least that encloses an area; an odd count would
            // leave an x without its y.
            if (pts->size() < 6 || pts->size() % 2 != 0) {
                r_.Fail(ppath, "should hold x, y pairs of at least three points");
                return;
            }
            for (size_t i = 0; i + 1 < pts->size(); i += 2) {
                Vec2 p;
                r_.AsFloat((*pts)[i], JsonReader::At(ppath, i), p.x);
                r_.AsFloat((*pts)[i + 1], JsonReader::At(ppath, i + 1), p.y);
                a.points.push_back(p);
            }
        } else if (type == "circle") {
            a.shape = AttachmentShape::Circle;
            Positive(*obj, path, "radius", a.radius);
        } else if (type == "rect" || type == "sprite") {
            a.shape = type == "rect" ? AttachmentShape::Rect : AttachmentShape::Sprite;
            Positive(*obj, path, "width", a.width);
            Positive(*obj, path, "height", a.height);
            if (a.shape == AttachmentShape::Rect) {
                // Drawn as a polygon every frame: the corners are worked out once.
                const float hw = a.width * 0.5f, hh = a.height * 0.5f;
                // The offset and rotation are baked into the points, so the drawer treats a rect
                // like a polygon. Width 4 and height 2 at offset (10, 0), unrotated, give (8, -1),
                // (12, -1), (12, 1), (8, 1).
                for (Vec2 c : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{hw, hh}, Vec2{-hw, hh}})
                    a.points.push_back(a.offset + Rotate(c, a.rotation));
            }
            if (a.shape == AttachmentShape::Sprite) {
                // The attachment's own name serves as the picture path unless "path" replaces it,
                // so the check for an empty path also catches an empty name.
                a.path = a.name;
                r_.StringOr(*obj, path, "path", a.path);
                if (a.path.empty()) r_.Fail(JsonReader::Join(path, "path"), "is empty");
            }
        } else {
            r_.Fail(JsonReader::Join(path, "type"),
                    "should be polygon, circle, rect or sprite, not '" + type + "'");
        }
    }

    void ReadSkins(const Json& root) {
        ForEachMemberOf(root, "", "skins", [&](const auto& name, const Json& slots, const auto& path) {
            Skin skin;
            skin.name = name;
            // Gives the skin a map for each slot, including those it does not mention, so that
            // ReadSkinSlot can index by slot without a range check.
            skin.slots.resize(d_.slots.size());
            ForEachMember(slots, path, [&](const auto& slot, const Json& attachments, const auto& spath) {
                ReadSkinSlot(slot, attachments, spath, skin);
            });
            d_.skins.push_back(std::move(skin));
        });
    }

    void ReadSkinSlot(const std::string& slotName, const Json& attachments, const std::string& path,
                      Skin& skin) {
        const SlotData* slot = d_.FindSlot(slotName);
        // The cast to void lets a method without a result record the fault and leave in one
        // statement.
        if (!slot) return void(r_.Fail(path, "names no slot: '" + slotName + "'"));
        ForEachMember(attachments, path, [&](const auto& name, const Json& value, const auto& apath) {
            Attachment a;
            a.name = name;
            ReadAttachment(value, apath, a);
            skin.slots[slot->index].emplace(name, std::move(a));
        });
    }

    // Any skin will do, since the skin to be worn is chosen per component and not known at load. A
    // name found in just one skin passes here, though a lookup in another skin can still return
    // null.
    bool AttachmentExists(int slot, std::string_view name) const {
        for (const Skin& skin : d_.skins)
            if (skin.Find(slot, name)) return true;
        return false;
    }

    void CheckSetupAttachments() {
        for (const SlotData& slot : d_.slots)
            if (!slot.attachment.empty() && !AttachmentExists(slot.index, slot.attachment))
                r_.Fail(
                    JsonReader::Join(JsonReader::At("slots", slot.index), "attachment"),
                    "names no attachment of slot '" + slot.name + "' in any skin: '" + slot.attachment + "'");
    }

    void ReadEvents(const Json& root) {
        ForEachMemberOf(root, "", "events", [&](const auto& name, const Json& value, const auto& path) {
            EventData e;
            e.name = name;
            if (const Json* obj = r_.AsObject(value, path)) ReadPayload(*obj, path, e);
            // The event is kept even if its payload is faulty, so keys that name it do not add
            // misleading faults about an undeclared event.
            d_.events.push_back(std::move(e));
        });
    }

    // Key times: present or 0, never negative, strictly increasing. Returns false to skip the key.
    bool ReadKeyTime(const Json& key, const std::string& path, std::vector<float>& times, float& duration) {
        // Stays 0 when the key has no "time", which suits a first key.
        float time = 0.0f;
        if (!r_.FloatOr(key, path, "time", time)) return false;
        if (time < 0.0f) return r_.Fail(JsonReader::Join(path, "time"), "should not be negative");
        // A later key without a time is caught here as well, since its 0 is never after the one
        // before. Times 0, 0.5, 0.5 lose the third key.
        if (!times.empty() && time <= times.back())
            return r_.Fail(JsonReader::Join(path, "time"), "should be later than the key before it");
        times.push_back(time);
        // `duration` belongs to the whole animation and is passed to each of its timelines in
        // turn, so it ends up as the latest time among them.
        duration = std::max(duration, time);
        return true;
    }

    // Gives a curve for every key, linear when the one in the file is faulty, because the curves
    // are stored in step with the key times.
    Curve ReadCurve(const Json& key, const std::string& path) {
        const Json* c = JsonReader::Optional(key, "curve");
        if (!c) return Curve::Linear();
        const std::string cpath = JsonReader::Join(path, "curve");
        if (c->IsString()) {
            const auto& s = c->AsString();
            if (s == "linear") return Curve::Linear();
            if (s == "stepped") return Curve::Stepped();
            r_.Fail(cpath, "should be linear, stepped or Bezier control points, not '" + s + "'");
            return Curve::Linear();
        }
        const Json* obj = r_.AsObject(*c, cpath);
        if (!obj) return Curve::Linear();
        float v[4] = {0, 0, 1, 1};
        const char* names[4] = {"cx1", "cy1", "cx2", "cy2"};
        bool ok = true;
        // ReadFloat stands before `&& ok` so that it runs for all four names; the other way round,
        // the first missing number would hide the rest.
        for (int i = 0; i < 4; ++i) ok = r_.ReadFloat(*obj, cpath, names[i], v[i]) && ok;
        // Indices 0 and 2 are the x coordinates. Holding them between 0 and 1 keeps the curve from
        // running back in time, so each moment has one value; the y coordinates are free to
        // overshoot.
        for (int i : {0, 2})
            if (ok && (v[i] < 0.0f || v[i] > 1.0f))
                ok = r_.Fail(JsonReader::Join(cpath, names[i]), "should lie between 0 and 1");
        return ok ? Curve::Bezier(v[0], v[1], v[2], v[3]) : Curve::Linear();
    }

    // Calls `each(key, path)` for every key of the timeline `value` (at `path`) whose time is sound;
    // the times go to `times`.
    template <class Each>
    void ForEachKey(const Json& value, const std::string& path, std::vector<float>& times, float& duration,
                    Each&& each) {
        const Json* keys = r_.AsArray(value, path);
        if (!keys) return;
        if (keys->empty()) return void(r_.Fail(path, "should hold at least one key"));
        for (size_t i = 0; i < keys->size(); ++i) {
            const std::string kpath = JsonReader::At(path, i);
            const Json* key = r_.AsObject((*keys)[i], kpath);
            // The time is stored just before `each` runs, so a callback must push exactly one
            // entry to each of its own lists. A rejected key adds neither a time nor a value, and
            // the lists stay equally long.
            if (key && ReadKeyTime(*key, kpath, times, duration)) each(*key, kpath);
        }
    }

    // The timelines an animation keys under `section` ("bones" or "slots"), by the name of the bone or
    // slot they move; `find` looks that up, `read(index, kind, keys, path, out)` reads one timeline.
    template <class Find, class Read>
    void ReadTimelines(const Json& anim, const std::string& apath, std::string_view section,
                       std::string_view noun, Find find, Read read, Animation& out) {
        ForEachMemberOf(anim, apath, section, [&](const auto& name, const Json& kinds, const auto& path) {
            // `find` is a member function of SkeletonData and `read` one of this builder, so
            // invoke is given the object to call each on: `d_` here, `this` below.
            const auto* target = std::invoke(find, d_, name);
            if (!target) return void(r_.Fail(path, "names no " + std::string(noun) + ": '" + name + "'"));
            ForEachMember(kinds, path, [&](const auto& kind, const Json& keys, const auto& kpath) {
                std::invoke(read, this, target->index, kind, keys, kpath, out);
            });
        });
    }

    void ReadBoneTimeline(int bone, const std::string& kind, const Json& keys, const std::string& path,
                          Animation& out) {
        BoneTimeline tl;
        tl.bone = bone;
        if (kind == "rotate") {
            tl.property = BoneProperty::Rotate;
        } else if (kind == "translate") {
            tl.property = BoneProperty::Translate;
        } else if (kind == "scale") {
            tl.property = BoneProperty::Scale;
        } else {
            return void(r_.Fail(path, "is no bone timeline (rotate, translate or scale)"));
        }
        // What a key leaves out falls back to the value that changes nothing: 1 for scale, 0 for
        // the others. A scale key with only x = 2 becomes (2, 1), not (2, 0), which would flatten
        // the bone.
        const Vec2 identity = tl.property == BoneProperty::Scale ? Vec2{1, 1} : Vec2{};
        ForEachKey(keys, path, tl.times, out.duration, [&](const Json& key, const std::string& kpath) {
            Vec2 v = identity;
            if (tl.property == BoneProperty::Rotate) {
                // An angle uses x alone; y stays 0, so all three properties can share one list of
                // Vec2.
                r_.FloatOr(key, kpath, "angle", v.x);
            } else {
                r_.FloatOr(key, kpath, "x", v.x);
                r_.FloatOr(key, kpath, "y", v.y);
            }
            tl.values.push_back(v);
            tl.curves.push_back(ReadCurve(key, kpath));
        });
        // A timeline left without a sound key is dropped, so those stored have at least one.
        if (!tl.times.empty()) out.bones.push_back(std::move(tl));
    }

    void ReadSlotTimeline(int slot, const std::string& kind, const Json& keys, const std::string& path,
                          Animation& out) {
        if (kind == "attachment") {
            // One name cannot be blended into another, so this timeline has no curves.
            AttachmentTimeline tl;
            tl.slot = slot;
            ForEachKey(keys, path, tl.times, out.duration, [&](const Json& key, const std::string& kpath) {
                tl.names.push_back(ReadAttachmentKey(slot, key, kpath));
            });
            if (!tl.times.empty()) out.attachments.push_back(std::move(tl));
        } else if (kind == "color") {
            ColorTimeline tl;
            tl.slot = slot;
            ForEachKey(keys, path, tl.times, out.duration, [&](const Json& key, const std::string& kpath) {
                Rgba color;
                if (const Json* c = r_.Field(key, kpath, "color"))
                    ReadColor(*c, JsonReader::Join(kpath, "color"), color);
                // Pushed even if the colour was missing or malformed, to keep colours, curves and
                // times in step.
                tl.colors.push_back(color);
                tl.curves.push_back(ReadCurve(key, kpath));
            });
            if (!tl.times.empty()) out.colors.push_back(std::move(tl));
        } else {
            r_.Fail(path, "is no slot timeline (attachment or color)");
        }
    }

    // The attachment a key shows; empty (or null) for none.
    std::string ReadAttachmentKey(int slot, const Json& key, const std::string& path) {
        std::string name;
        const Json* n = r_.Field(key, path, "name");
        const std::string npath = JsonReader::Join(path, "name");
        // Null and the empty string hide the slot and need no lookup. Other names must belong to
        // this slot in some skin; the tests run left to right, so the lookup sees only text that
        // was read soundly.
        if (n && !n->IsNull() && r_.AsString(*n, npath, name) && !name.empty() &&
            !AttachmentExists(slot, name))
            r_.Fail(npath,
                    "names no attachment of slot '" + d_.slots[slot].name + "' in any skin: '" + name + "'");
        return name;
    }

    void ReadAnimationEvents(const Json& anim, const std::string& apath, Animation& out) {
        const Json* events = JsonReader::Optional(anim, "events");
        const std::string epath = JsonReader::Join(apath, "events");
        if (!events || !(events = r_.AsArray(*events, epath))) return;
        for (size_t i = 0; i < events->size(); ++i) {
            const std::string path = JsonReader::At(epath, i);
            const Json* key = r_.AsObject((*events)[i], path);
            if (!key) continue;
            Event e;
            // An event without a time is placed at 0; only a value that cannot be read as a number
            // skips it here.
            if (!r_.FloatOr(*key, path, "time", e.time)) continue;
            if (e.time < 0.0f) {
                r_.Fail(JsonReader::Join(path, "time"), "should not be negative");
                continue;
            }
            if (!RequireName(*key, path, e.name)) continue;
            const EventData* data = d_.FindEvent(e.name);
            if (!data) {
                r_.Fail(JsonReader::Join(path, "name"),
                        "names no event declared under 'events': '" + e.name + "'");
                continue;
            }
            // The declared payload goes in first and the key's own over it: with int 5 declared
            // and only "float" in the key, the event keeps 5 and takes the new float.
            e.intValue = data->intValue;
            e.floatValue = data->floatValue;
            e.stringValue = data->stringValue;
            ReadPayload(*key, path, e);
            // An event after the last key lengthens the animation, so that playback reaches it:
            // keys that end at 1.0 and an event at 1.5 give 1.5.
            out.duration = std::max(out.duration, e.time);
            out.events.push_back(std::move(e));
        }
        // Events may be written out of time order. The stable sort leaves those with equal times
        // in the order of the file.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }

    void ReadAnimations(const Json& root) {
        ForEachMemberOf(root, "", "animations", [&](const auto& name, const Json& value, const auto& path) {
            if (name.empty() || name == kReservedAnimation)
                return void(r_.Fail(path, "uses a name kept for the empty animation"));
            Animation anim;
            anim.name = name;
            if (const Json* obj = r_.AsObject(value, path)) {
                ReadTimelines(*obj, path, "bones", "bone", &SkeletonData::FindBone,
                              &SkeletonBuilder::ReadBoneTimeline, anim);
                ReadTimelines(*obj, path, "slots", "slot", &SkeletonData::FindSlot,
                              &SkeletonBuilder::ReadSlotTimeline, anim);
                ReadAnimationEvents(*obj, path, anim);
            }
            // Comes after all timelines and events, since each can raise the duration. A last time
            // of 0.0005 is refused, while keys at 0 alone make a still pose and pass.
            if (anim.duration > 0.0f && anim.duration < kMinDuration)
                r_.Fail(path, "lasts under a millisecond: as a loop it would never stop reporting");
            d_.animations.push_back(std::move(anim));
        });
    }

    JsonReader& r_;
    SkeletonData& d_;
};

}  // namespace

SkeletonJson::Result SkeletonJson::Load(std::string_view path) {
    auto text = Assets::ReadText(path, ".json");
    if (!text.ok()) return Result::Fail(text.error);
    // ReadText took the extension separately; here it is joined to the path so that messages name
    // the real file.
    return Read(*text.value, std::string(path) + ".json");
}

// `file` only labels the messages and the data; nothing is opened under that name.
SkeletonJson::Result SkeletonJson::Read(std::string_view text, std::string file) {
    JsonReader reader(file);
    auto root = reader.ParseObject(text);
    if (!root) return Result::Fail(reader.Message());
    auto data = std::make_shared<SkeletonData>();
    data->file = std::move(file);
    SkeletonBuilder(reader, *data).Build(*root);
    // Checked once, after the whole build. Data with faults may hold default values in place of
    // bad ones, so it is dropped here and not passed on.
    if (reader.failed()) return Result::Fail(reader.Message());
    return Result::Ok(std::move(data));
}

}  // namespace engine
