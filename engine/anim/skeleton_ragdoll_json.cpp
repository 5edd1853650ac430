/*
 * Turns ragdoll JSON into a SkeletonRagdollDef. Load fetches the text and hands it to Read, which
 * takes the shared defaults first, then the per-bone overrides built on them, then the settings
 * common to all bodies. Problems with fields are gathered in the one JsonReader, so a single
 * failed result can report several.
 */
#include <string>

#include "engine/anim/skeleton_ragdoll_json.h"
#include "engine/core/json_reader.h"

namespace engine {
namespace {

using Json = JsonValue;

// Reads the fields present in `object` over `out` (which holds the defaults).
void ReadBone(JsonReader& r, const Json& value, const std::string& path, RagdollBoneDef& out) {
    const Json* obj = r.AsObject(value, path);
    if (!obj) return;
    if (const Json* shape = JsonReader::Optional(*obj, "shape")) {
        std::string s;
        if (r.AsString(*shape, JsonReader::Join(path, "shape"), s)) {
            if (s == "box")
                out.shape = RagdollBoneDef::Shape::Box;
            else if (s == "circle")
                out.shape = RagdollBoneDef::Shape::Circle;
            else
                r.Fail(JsonReader::Join(path, "shape"), "should be box or circle, not '" + s + "'");
        }
    }
    for (auto [key, field] : {std::pair<const char*, float*>{"thickness", &out.thickness},
                              {"radius", &out.radius},
                              {"mass", &out.mass}}) {
        if (r.FloatOr(*obj, path, key, *field) && *field <= 0.0f)
            r.Fail(JsonReader::Join(path, key), "should be above 0");
    }
    r.FloatOr(*obj, path, "lower", out.lowerAngle);
    r.FloatOr(*obj, path, "upper", out.upperAngle);
    // Checked on the merged values, not just on the fields present: with an inherited upper of 30,
    // a bone that gives only a lower of 40 fails.
    if (out.lowerAngle > out.upperAngle)
        r.Fail(JsonReader::Join(path, "lower"), "should not be above 'upper'");
    r.BoolOr(*obj, path, "limit", out.limit);
    r.BoolOr(*obj, path, "body", out.body);
}

}  // namespace

SkeletonRagdollJson::Result SkeletonRagdollJson::Load(std::string_view path, const SkeletonData& skeleton) {
    auto text = Assets::ReadText(path, ".json");
    if (!text.ok()) return Result::Fail(text.error);
    return Read(*text.value, std::string(path) + ".json", skeleton);
}

SkeletonRagdollJson::Result SkeletonRagdollJson::Read(std::string_view text, std::string file,
                                                      const SkeletonData& skeleton) {
    JsonReader r(std::move(file));
    auto root = r.ParseObject(text);
    // Text that cannot be parsed ends the reading here; later problems are collected and the
    // reading goes on.
    if (!root) return Result::Fail(r.Message());
    SkeletonRagdollDef def;
    if (const Json* d = JsonReader::Optional(*root, "defaults")) ReadBone(r, *d, "defaults", def.defaults);
    if (const Json* bones = JsonReader::Optional(*root, "bones")) {
        if (r.AsObject(*bones, "bones")) {
            for (const auto& [name, value] : bones->Members()) {
                const std::string path = JsonReader::Join("bones", name);
                // The fields of an unknown bone are not read, so it yields one message and no
                // override.
                if (!skeleton.FindBone(name)) {
                    r.Fail(path, "names no bone of " + skeleton.file + ": '" + name + "'");
                    continue;
                }
                // Starts from the finished defaults, which is why they are read before the bones:
                // with a default mass of 2, a bone that sets only its radius still weighs 2.
                RagdollBoneDef bone = def.defaults;
                ReadBone(r, value, path, bone);
                def.bones.emplace(name, bone);
            }
        }
    }
    // The layer name is only stored; whether it exists is found out when SkeletonRagdoll makes the
    // bodies.
    r.StringOr(*root, "", "layer", def.layer);
    r.FloatOr(*root, "", "gravityScale", def.gravityScale);
    if (r.FloatOr(*root, "", "linearDrag", def.linearDrag) && def.linearDrag < 0.0f)
        r.Fail("linearDrag", "should not be negative");
    if (r.FloatOr(*root, "", "angularDrag", def.angularDrag) && def.angularDrag < 0.0f)
        r.Fail("angularDrag", "should not be negative");
    r.BoolOr(*root, "", "pinStartBones", def.pinStartBones);
    // One bad field is enough to withhold the whole definition, so callers get no half-read
    // settings.
    if (r.failed()) return Result::Fail(r.Message());
    return Result::Ok(std::move(def));
}

}  // namespace engine
