#include "engine/anim/skeleton_json.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/json_field_reader.h"

namespace engine {
namespace {

using Json = JsonFieldReader::Json;

constexpr std::string_view kReservedAnimation = "<empty>";
constexpr float kMinDuration = 0.001f;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (l >= 'a' && l <= 'f') return l - 'a' + 10;
    return -1;
}

/// Builds SkeletonData from the parsed file, collecting faults as it goes.
class SkeletonBuilder {
public:
    SkeletonBuilder(JsonFieldReader& reader, SkeletonData& data) : r_(reader), d_(data) {}

    void Build(const Json& root) {
        ReadBones(root);
        ReadSlots(root);
        ReadSkins(root);
        CheckSetupAttachments();
        ReadEvents(root);
        ReadAnimations(root);
    }

private:
    bool ReadColor(const Json& value, std::string_view path, Rgba& out) {
        std::string text;
        if (!r_.AsString(value, path, text)) return false;
        if (text.size() != 6 && text.size() != 8)
            return r_.Fail(path, "should be a colour written rrggbb or rrggbbaa, not '" + text + "'");
        uint8_t channels[4] = {255, 255, 255, 255};
        for (size_t i = 0; i < text.size(); i += 2) {
            const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0)
                return r_.Fail(path, "has a character that is not hexadecimal: '" + text + "'");
            channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        out = Rgba::From(Color{channels[0], channels[1], channels[2], channels[3]});
        return true;
    }

    bool ColorOr(const Json& object, std::string_view path, std::string_view key, Rgba& out) {
        const Json* v = JsonFieldReader::Optional(object, key);
        return !v || ReadColor(*v, JsonFieldReader::Join(path, key), out);
    }

    bool RequireName(const Json& object, std::string_view path, std::string& out) {
        const Json* v = r_.Field(object, path, "name");
        if (!v || !r_.AsString(*v, JsonFieldReader::Join(path, "name"), out)) return false;
        if (out.empty()) return r_.Fail(JsonFieldReader::Join(path, "name"), "is empty");
        return true;
    }

    bool Positive(const Json& object, std::string_view path, std::string_view key, float& out) {
        const Json* v = r_.Field(object, path, key);
        if (!v || !r_.AsFloat(*v, JsonFieldReader::Join(path, key), out)) return false;
        if (out <= 0.0f) return r_.Fail(JsonFieldReader::Join(path, key), "should be above 0");
        return true;
    }

    void ReadBones(const Json& root) {
        const Json* list = r_.Field(root, "", "bones");
        if (!list || !(list = r_.AsArray(*list, "bones"))) return;
        if (list->empty()) r_.Fail("bones", "should hold at least one bone");
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string path = JsonFieldReader::At("bones", i);
            BoneData bone;
            bone.index = static_cast<int>(i);
            const Json* obj = r_.AsObject((*list)[i], path);
            if (obj) {
                if (RequireName(*obj, path, bone.name) && d_.FindBone(bone.name))
                    r_.Fail(JsonFieldReader::Join(path, "name"), "repeats the bone name '" + bone.name + "'");
                if (const Json* p = JsonFieldReader::Optional(*obj, "parent")) {
                    std::string parent;
                    const std::string ppath = JsonFieldReader::Join(path, "parent");
                    if (r_.AsString(*p, ppath, parent)) {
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
            d_.bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const Json& root) {
        const Json* list = JsonFieldReader::Optional(root, "slots");
        if (!list || !(list = r_.AsArray(*list, "slots"))) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string path = JsonFieldReader::At("slots", i);
            SlotData slot;
            slot.index = static_cast<int>(i);
            if (const Json* obj = r_.AsObject((*list)[i], path)) {
                if (RequireName(*obj, path, slot.name) && d_.FindSlot(slot.name))
                    r_.Fail(JsonFieldReader::Join(path, "name"), "repeats the slot name '" + slot.name + "'");
                std::string bone;
                const Json* b = r_.Field(*obj, path, "bone");
                const std::string bpath = JsonFieldReader::Join(path, "bone");
                if (b && r_.AsString(*b, bpath, bone)) {
                    if (const BoneData* found = d_.FindBone(bone))
                        slot.bone = found->index;
                    else
                        r_.Fail(bpath, "names no bone: '" + bone + "'");
                }
                r_.StringOr(*obj, path, "attachment", slot.attachment);
                ColorOr(*obj, path, "color", slot.color);
            }
            d_.slots.push_back(std::move(slot));
        }
    }

    void ReadAttachment(const Json& value, const std::string& path, Attachment& a) {
        const Json* obj = r_.AsObject(value, path);
        if (!obj) return;
        std::string type;
        const Json* t = r_.Field(*obj, path, "type");
        const std::string tpath = JsonFieldReader::Join(path, "type");
        if (!t || !r_.AsString(*t, tpath, type)) return;
        Rgba color;
        ColorOr(*obj, path, "color", color);
        a.color = color.ToColor();
        r_.FloatOr(*obj, path, "x", a.offset.x);
        r_.FloatOr(*obj, path, "y", a.offset.y);
        r_.FloatOr(*obj, path, "rotation", a.rotation);
        if (type == "polygon") {
            a.shape = AttachmentShape::Polygon;
            const Json* pts = r_.Field(*obj, path, "points");
            const std::string ppath = JsonFieldReader::Join(path, "points");
            if (!pts || !(pts = r_.AsArray(*pts, ppath))) return;
            if (pts->size() < 6 || pts->size() % 2 != 0) {
                r_.Fail(ppath, "should hold x, y pairs of at least three points");
                return;
            }
            for (size_t i = 0; i + 1 < pts->size(); i += 2) {
                Vec2 p;
                r_.AsFloat((*pts)[i], JsonFieldReader::At(ppath, i), p.x);
                r_.AsFloat((*pts)[i + 1], JsonFieldReader::At(ppath, i + 1), p.y);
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
                for (Vec2 c : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{hw, hh}, Vec2{-hw, hh}})
                    a.points.push_back(a.offset + Rotate(c, a.rotation));
            }
            if (a.shape == AttachmentShape::Sprite) {
                a.path = a.name;
                r_.StringOr(*obj, path, "path", a.path);
                if (a.path.empty()) r_.Fail(JsonFieldReader::Join(path, "path"), "is empty");
            }
        } else {
            r_.Fail(tpath, "should be polygon, circle, rect or sprite, not '" + type + "'");
        }
    }

    void ReadSkins(const Json& root) {
        const Json* skins = JsonFieldReader::Optional(root, "skins");
        if (!skins || !(skins = r_.AsObject(*skins, "skins"))) return;
        for (const auto& [skinName, slotsJson] : skins->items()) {
            const std::string spath = JsonFieldReader::Join("skins", skinName);
            Skin skin;
            skin.name = skinName;
            skin.slots.resize(d_.slots.size());
            if (const Json* slots = r_.AsObject(slotsJson, spath)) {
                for (const auto& [slotName, attachments] : slots->items()) {
                    const std::string slotPath = JsonFieldReader::Join(spath, slotName);
                    const SlotData* slot = d_.FindSlot(slotName);
                    if (!slot) {
                        r_.Fail(slotPath, "names no slot: '" + slotName + "'");
                        continue;
                    }
                    const Json* named = r_.AsObject(attachments, slotPath);
                    if (!named) continue;
                    for (const auto& [attName, attJson] : named->items()) {
                        Attachment a;
                        a.name = attName;
                        ReadAttachment(attJson, JsonFieldReader::Join(slotPath, attName), a);
                        skin.slots[slot->index].emplace(attName, std::move(a));
                    }
                }
            }
            d_.skins.push_back(std::move(skin));
        }
    }

    bool AttachmentExists(int slot, std::string_view name) const {
        for (const Skin& skin : d_.skins)
            if (skin.Find(slot, name)) return true;
        return false;
    }

    void CheckSetupAttachments() {
        for (const SlotData& slot : d_.slots)
            if (!slot.attachment.empty() && !AttachmentExists(slot.index, slot.attachment))
                r_.Fail(
                    JsonFieldReader::Join(JsonFieldReader::At("slots", slot.index), "attachment"),
                    "names no attachment of slot '" + slot.name + "' in any skin: '" + slot.attachment + "'");
    }

    void ReadEvents(const Json& root) {
        const Json* events = JsonFieldReader::Optional(root, "events");
        if (!events || !(events = r_.AsObject(*events, "events"))) return;
        for (const auto& [name, value] : events->items()) {
            const std::string path = JsonFieldReader::Join("events", name);
            EventData e;
            e.name = name;
            if (const Json* obj = r_.AsObject(value, path)) {
                if (const Json* i = JsonFieldReader::Optional(*obj, "int"))
                    r_.AsInt(*i, JsonFieldReader::Join(path, "int"), e.intValue);
                r_.FloatOr(*obj, path, "float", e.floatValue);
                r_.StringOr(*obj, path, "string", e.stringValue);
            }
            d_.events.push_back(std::move(e));
        }
    }

    // Key times: present or 0, never negative, strictly increasing. Returns false to skip the key.
    bool ReadKeyTime(const Json& key, const std::string& path, std::vector<float>& times, float& duration) {
        float time = 0.0f;
        if (!r_.FloatOr(key, path, "time", time)) return false;
        if (time < 0.0f) return r_.Fail(JsonFieldReader::Join(path, "time"), "should not be negative");
        if (!times.empty() && time <= times.back())
            return r_.Fail(JsonFieldReader::Join(path, "time"), "should be later than the key before it");
        times.push_back(time);
        duration = std::max(duration, time);
        return true;
    }

    Curve ReadCurve(const Json& key, const std::string& path) {
        const Json* c = JsonFieldReader::Optional(key, "curve");
        if (!c) return Curve::Linear();
        const std::string cpath = JsonFieldReader::Join(path, "curve");
        if (c->is_string()) {
            const auto& s = c->get_ref<const std::string&>();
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
        for (int i = 0; i < 4; ++i) {
            const Json* f = r_.Field(*obj, cpath, names[i]);
            ok = f && r_.AsFloat(*f, JsonFieldReader::Join(cpath, names[i]), v[i]) && ok;
        }
        for (int i : {0, 2})
            if (ok && (v[i] < 0.0f || v[i] > 1.0f))
                ok = r_.Fail(JsonFieldReader::Join(cpath, names[i]), "should lie between 0 and 1");
        return ok ? Curve::Bezier(v[0], v[1], v[2], v[3]) : Curve::Linear();
    }

    const Json* KeyList(const Json& value, const std::string& path) {
        const Json* keys = r_.AsArray(value, path);
        if (keys && keys->empty()) {
            r_.Fail(path, "should hold at least one key");
            return nullptr;
        }
        return keys;
    }

    void ReadBoneTimeline(const Json& value, const std::string& path, BoneTimeline& tl, float& duration) {
        const Json* keys = KeyList(value, path);
        if (!keys) return;
        const Vec2 identity = tl.property == BoneProperty::Scale ? Vec2{1, 1} : Vec2{};
        for (size_t i = 0; i < keys->size(); ++i) {
            const std::string kpath = JsonFieldReader::At(path, i);
            const Json* key = r_.AsObject((*keys)[i], kpath);
            if (!key || !ReadKeyTime(*key, kpath, tl.times, duration)) continue;
            Vec2 v = identity;
            if (tl.property == BoneProperty::Rotate) {
                r_.FloatOr(*key, kpath, "angle", v.x);
            } else {
                r_.FloatOr(*key, kpath, "x", v.x);
                r_.FloatOr(*key, kpath, "y", v.y);
            }
            tl.values.push_back(v);
            tl.curves.push_back(ReadCurve(*key, kpath));
        }
    }

    void ReadAnimationBones(const Json& anim, const std::string& apath, Animation& out) {
        const Json* bones = JsonFieldReader::Optional(anim, "bones");
        const std::string bpath = JsonFieldReader::Join(apath, "bones");
        if (!bones || !(bones = r_.AsObject(*bones, bpath))) return;
        for (const auto& [boneName, timelines] : bones->items()) {
            const std::string path = JsonFieldReader::Join(bpath, boneName);
            const BoneData* bone = d_.FindBone(boneName);
            if (!bone) {
                r_.Fail(path, "names no bone: '" + boneName + "'");
                continue;
            }
            const Json* kinds = r_.AsObject(timelines, path);
            if (!kinds) continue;
            for (const auto& [kind, keys] : kinds->items()) {
                const std::string kpath = JsonFieldReader::Join(path, kind);
                BoneTimeline tl;
                tl.bone = bone->index;
                if (kind == "rotate") {
                    tl.property = BoneProperty::Rotate;
                } else if (kind == "translate") {
                    tl.property = BoneProperty::Translate;
                } else if (kind == "scale") {
                    tl.property = BoneProperty::Scale;
                } else {
                    r_.Fail(kpath, "is no bone timeline (rotate, translate or scale)");
                    continue;
                }
                ReadBoneTimeline(keys, kpath, tl, out.duration);
                if (!tl.times.empty()) out.bones.push_back(std::move(tl));
            }
        }
    }

    void ReadAttachmentTimeline(const Json& value, const std::string& path, AttachmentTimeline& tl,
                                float& duration) {
        const Json* keys = KeyList(value, path);
        if (!keys) return;
        for (size_t i = 0; i < keys->size(); ++i) {
            const std::string kpath = JsonFieldReader::At(path, i);
            const Json* key = r_.AsObject((*keys)[i], kpath);
            if (!key || !ReadKeyTime(*key, kpath, tl.times, duration)) continue;
            std::string name;
            const Json* n = r_.Field(*key, kpath, "name");
            const std::string npath = JsonFieldReader::Join(kpath, "name");
            if (n && !n->is_null() && r_.AsString(*n, npath, name) && !name.empty() &&
                !AttachmentExists(tl.slot, name))
                r_.Fail(npath, "names no attachment of slot '" + d_.slots[tl.slot].name + "' in any skin: '" +
                                   name + "'");
            tl.names.push_back(std::move(name));
        }
    }

    void ReadColorTimeline(const Json& value, const std::string& path, ColorTimeline& tl, float& duration) {
        const Json* keys = KeyList(value, path);
        if (!keys) return;
        for (size_t i = 0; i < keys->size(); ++i) {
            const std::string kpath = JsonFieldReader::At(path, i);
            const Json* key = r_.AsObject((*keys)[i], kpath);
            if (!key || !ReadKeyTime(*key, kpath, tl.times, duration)) continue;
            Rgba color;
            if (const Json* c = r_.Field(*key, kpath, "color"))
                ReadColor(*c, JsonFieldReader::Join(kpath, "color"), color);
            tl.colors.push_back(color);
            tl.curves.push_back(ReadCurve(*key, kpath));
        }
    }

    void ReadAnimationSlots(const Json& anim, const std::string& apath, Animation& out) {
        const Json* slots = JsonFieldReader::Optional(anim, "slots");
        const std::string spath = JsonFieldReader::Join(apath, "slots");
        if (!slots || !(slots = r_.AsObject(*slots, spath))) return;
        for (const auto& [slotName, timelines] : slots->items()) {
            const std::string path = JsonFieldReader::Join(spath, slotName);
            const SlotData* slot = d_.FindSlot(slotName);
            if (!slot) {
                r_.Fail(path, "names no slot: '" + slotName + "'");
                continue;
            }
            const Json* kinds = r_.AsObject(timelines, path);
            if (!kinds) continue;
            for (const auto& [kind, keys] : kinds->items()) {
                const std::string kpath = JsonFieldReader::Join(path, kind);
                if (kind == "attachment") {
                    AttachmentTimeline tl;
                    tl.slot = slot->index;
                    ReadAttachmentTimeline(keys, kpath, tl, out.duration);
                    if (!tl.times.empty()) out.attachments.push_back(std::move(tl));
                } else if (kind == "color") {
                    ColorTimeline tl;
                    tl.slot = slot->index;
                    ReadColorTimeline(keys, kpath, tl, out.duration);
                    if (!tl.times.empty()) out.colors.push_back(std::move(tl));
                } else {
                    r_.Fail(kpath, "is no slot timeline (attachment or color)");
                }
            }
        }
    }

    void ReadAnimationEvents(const Json& anim, const std::string& apath, Animation& out) {
        const Json* events = JsonFieldReader::Optional(anim, "events");
        const std::string epath = JsonFieldReader::Join(apath, "events");
        if (!events || !(events = r_.AsArray(*events, epath))) return;
        for (size_t i = 0; i < events->size(); ++i) {
            const std::string path = JsonFieldReader::At(epath, i);
            const Json* key = r_.AsObject((*events)[i], path);
            if (!key) continue;
            Event e;
            if (!r_.FloatOr(*key, path, "time", e.time)) continue;
            if (e.time < 0.0f) {
                r_.Fail(JsonFieldReader::Join(path, "time"), "should not be negative");
                continue;
            }
            if (!RequireName(*key, path, e.name)) continue;
            const EventData* data = d_.FindEvent(e.name);
            if (!data) {
                r_.Fail(JsonFieldReader::Join(path, "name"),
                        "names no event declared under 'events': '" + e.name + "'");
                continue;
            }
            e.intValue = data->intValue;
            e.floatValue = data->floatValue;
            e.stringValue = data->stringValue;
            if (const Json* v = JsonFieldReader::Optional(*key, "int"))
                r_.AsInt(*v, JsonFieldReader::Join(path, "int"), e.intValue);
            r_.FloatOr(*key, path, "float", e.floatValue);
            r_.StringOr(*key, path, "string", e.stringValue);
            out.duration = std::max(out.duration, e.time);
            out.events.push_back(std::move(e));
        }
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }

    void ReadAnimations(const Json& root) {
        const Json* anims = JsonFieldReader::Optional(root, "animations");
        if (!anims || !(anims = r_.AsObject(*anims, "animations"))) return;
        for (const auto& [name, value] : anims->items()) {
            const std::string path = JsonFieldReader::Join("animations", name);
            if (name.empty() || name == kReservedAnimation) {
                r_.Fail(path, "uses a name kept for the empty animation");
                continue;
            }
            Animation anim;
            anim.name = name;
            if (const Json* obj = r_.AsObject(value, path)) {
                ReadAnimationBones(*obj, path, anim);
                ReadAnimationSlots(*obj, path, anim);
                ReadAnimationEvents(*obj, path, anim);
            }
            if (anim.duration > 0.0f && anim.duration < kMinDuration)
                r_.Fail(path, "lasts under a millisecond: as a loop it would never stop reporting");
            d_.animations.push_back(std::move(anim));
        }
    }

    JsonFieldReader& r_;
    SkeletonData& d_;
};

}  // namespace

SkeletonJson::Result SkeletonJson::Load(std::string_view path) {
    auto text = Assets::ReadText(path, ".json");
    if (!text.ok()) return Result::Fail(text.error);
    return Read(*text.value, std::string(path) + ".json");
}

SkeletonJson::Result SkeletonJson::Read(std::string_view text, std::string file) {
    JsonFieldReader reader(file);
    auto root = reader.ParseObject(text);
    if (!root) return Result::Fail(reader.Message());
    auto data = std::make_shared<SkeletonData>();
    data->file = std::move(file);
    SkeletonBuilder(reader, *data).Build(*root);
    if (reader.failed()) return Result::Fail(reader.Message());
    return Result::Ok(std::move(data));
}

}  // namespace engine
