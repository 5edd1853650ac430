/*
 * Turns the text of an effect templates file into checked definitions, and builds from these the
 * switched-off objects that the game copies. FxTemplatesDef::Load reads and caches a file and
 * Parse runs ReadTemplates over its root. The reading helpers record faults in one shared
 * JsonReader instead of returning them, so Parse asks once, at the end, whether there were any.
 * The BuildFx functions repeat none of those checks and rely on a definition that passed them.
 * Each adds its components to an inactive object and ties them to the effect component through its
 * reference fields.
 */
#include "fx/fx_templates.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/json_reader.h"
#include "engine/fx/clip_animation.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/particle_emitter_json.h"
#include "engine/fx/shape_json.h"
#include "engine/fx/sprite_renderer.h"
#include "engine/fx/text_renderer.h"
#include "fx/fx_clamp_item.h"
#include "fx/fx_particle.h"
#include "fx/fx_text.h"

namespace slowshot {
namespace {

using engine::JsonReader;
using Json = engine::JsonValue;

// The fields the sections' entries share; each is read from the entry `o` at `path`.

void ReadColorOr(JsonReader& r, const Json& o, std::string_view path, std::string_view key,
                 engine::Color& out) {
    if (const Json* v = o.Find(key)) engine::ReadColor(r, *v, JsonReader::Join(path, key), out);
}

/// A size in pixels, above 0; absent: `out` keeps its default.
void ReadSize(JsonReader& r, const Json& o, std::string_view path, std::string_view key, float& out) {
    float size = 0.0f;
    const Json* v = o.Find(key);
    if (!v || !r.AsFloat(*v, JsonReader::Join(path, key), size)) return;
    // Tested as a negation so that NaN is refused along with 0 and negatives; a refused size
    // leaves `out` as it was.
    if (!(size > 0.0f))
        r.Fail(JsonReader::Join(path, key), "should be above 0");
    else
        out = size;
}

void ReadClips(JsonReader& r, const Json& o, std::string_view path, std::vector<engine::AnimationClip>& out) {
    const Json* array = r.ReadArray(o, path, "clips");
    if (!array) return;
    const std::string at = JsonReader::Join(path, "clips");
    out.resize(array->size());
    for (size_t i = 0; i < array->size(); ++i)
        engine::ReadAnimationClip(r, (*array)[i], JsonReader::At(at, i), out[i]);
}

/// Calls `read(entryObject, entryPath, out)` for every entry of the section `key`, after checking
/// that each of `required` is there.
template <class Def, class Read>
void ReadSection(JsonReader& r, const Json& root, std::string_view key,
                 std::span<const std::string_view> required, std::map<std::string, Def, std::less<>>& out,
                 Read&& read) {
    const Json* object = r.ReadObject(root, "", key);
    if (!object) return;
    // `required` asks only that the names be there. The loop below reads every member, required or
    // not, which is how templates beyond the manager's own get into the map.
    for (std::string_view field : required)
        if (!object->Contains(field)) r.Fail(JsonReader::Join(key, field), "is missing");
    for (const auto& [name, value] : object->Members()) {
        const std::string path = JsonReader::Join(key, name);
        const Json* entry = r.AsObject(value, path);
        if (!entry) continue;
        Def def;
        read(*entry, path, def);
        out.emplace(name, std::move(def));
    }
}

/// Two templates of one class with one id would hand out each other's pooled copies.
template <class Def>
void CheckIdsUnique(JsonReader& r, std::string_view section,
                    const std::map<std::string, Def, std::less<>>& defs) {
    // Maps each id to the first name that used it. If "fxBlood" and "fxGround" both have id 3, the
    // map's name order brings "fxBlood" first; the second emplace then inserts nothing, and the
    // fault lands on "fxGround" and names "fxBlood".
    std::map<int32_t, std::string> seen;
    for (const auto& [name, def] : defs) {
        auto [it, fresh] = seen.emplace(def.id, name);
        if (!fresh)
            r.Fail(JsonReader::Join(JsonReader::Join(section, name), "id"),
                   "repeats the id " + std::to_string(def.id) + " of '" + it->second + "'");
    }
}

// Judges the first clip named "Show" and stops there, so other clips may loop. An empty list falls
// through to the last fault. `needsCompleteEvent` is for effects whose end comes from the clip's
// event and not from watching the player.
void CheckShowClip(JsonReader& r, const std::string& path, const std::vector<engine::AnimationClip>& clips,
                   bool needsCompleteEvent) {
    for (const engine::AnimationClip& clip : clips) {
        if (clip.name != FxAnimation::kShowClip) continue;
        if (clip.loop) r.Fail(path + ".clips", "has a looping \"Show\": the effect would never end");
        if (needsCompleteEvent && !clip.FindEvent(FxAnimation::kCompleteEvent))
            r.Fail(path + ".clips",
                   "has no \"OnComplete\" event in \"Show\", which an animator needs to end");
        return;
    }
    r.Fail(path + ".clips", "has no clip \"Show\"");
}

// FxParticle::Update waits for isPlaying() to turn false, which a looping emitter would never let
// happen: `done` would not run and the copy would not return to the pool. An emitter that could
// not be read is not tested further.
void ReadEmitter(JsonReader& r, const Json& value, const std::string& path, engine::ParticleEmitterDef& out) {
    if (!engine::ReadParticleEmitterDef(r, value, path, out)) return;
    if (out.looping) r.Fail(path + ".looping", "should be false: the effect waits for its emitter to stop");
}

constexpr std::pair<std::string_view, FxAnimation::EType> kTypes[] = {
    {"Animator", FxAnimation::EType::Animator},
    {"Animation", FxAnimation::EType::Animation},
};

void ReadTemplates(JsonReader& r, const Json& root, FxTemplatesDef& out) {
    ReadSection(r, root, "particles", FxTemplatesDef::kParticleFields, out.particles,
                [&](const Json& o, const std::string& path, FxParticleDef& def) {
                    r.ReadInt(o, path, "id", def.id);
                    if (const Json* emitter = r.Field(o, path, "emitter"))
                        ReadEmitter(r, *emitter, JsonReader::Join(path, "emitter"), def.emitter);
                });
    ReadSection(r, root, "animations", FxTemplatesDef::kAnimationFields, out.animations,
                [&](const Json& o, const std::string& path, FxAnimationDef& def) {
                    r.ReadInt(o, path, "id", def.id);
                    std::string name;
                    if (r.ReadString(o, path, "type", name)) {
                        bool known = false;
                        for (const auto& [text, value] : kTypes)
                            if (text == name) {
                                def.type = value;
                                known = true;
                            }
                        if (!known)
                            r.Fail(JsonReader::Join(path, "type"),
                                   "should be Animator or Animation, not '" + name + "'");
                    }
                    ReadClips(r, o, path, def.clips);
                    r.BoolOr(o, path, "unscaled", def.useUnscaledTime);
                    r.IntOr(o, path, "order", def.order);
                    // Comes last because it needs both the clips and the type. When "type" is
                    // unknown, def.type is still the default Animation, so no "OnComplete" event
                    // is asked for on top of the type's own fault.
                    CheckShowClip(r, path, def.clips, def.type == FxAnimation::EType::Animator);
                });
    ReadSection(r, root, "texts", FxTemplatesDef::kTextFields, out.texts,
                [&](const Json& o, const std::string& path, FxTextDef& def) {
                    r.ReadInt(o, path, "id", def.id);
                    r.ReadString(o, path, "text", def.text);
                    ReadSize(r, o, path, "size", def.sizePx);
                    ReadColorOr(r, o, path, "color", def.color);
                    r.IntOr(o, path, "order", def.order);
                    r.BoolOr(o, path, "unscaled", def.useUnscaledTime);
                    ReadClips(r, o, path, def.clips);
                    // FxText::IEShow sees the end by polling isPlaying(), so a text's "Show" needs
                    // no "OnComplete" event. It still must not loop, or that poll would go on for
                    // ever.
                    CheckShowClip(r, path, def.clips, false);
                });
    ReadSection(r, root, "clampItems", FxTemplatesDef::kClampItemFields, out.clampItems,
                [&](const Json& o, const std::string& path, FxClampItemDef& def) {
                    if (const Json* icon = r.Field(o, path, "icon"))
                        engine::ReadShapes(r, *icon, JsonReader::Join(path, "icon"), def.icon);
                    r.IntOr(o, path, "order", def.order);
                    // Read into a local first, so that def.particleDone holds a value only when
                    // the key is there; BuildFxClampItem makes the burst child on that condition.
                    if (const Json* p = o.Find("particleDone")) {
                        engine::ParticleEmitterDef emitter;
                        ReadEmitter(r, *p, JsonReader::Join(path, "particleDone"), emitter);
                        def.particleDone = std::move(emitter);
                    }
                    r.StringOr(o, path, "audioStart", def.audioStart);
                    r.StringOr(o, path, "audioClip", def.audioClip);
                    r.BoolOr(o, path, "useScaleIcon", def.useScaleIcon);
                    if (const Json* t = r.ObjectOr(o, path, "txtValue")) {
                        const std::string at = JsonReader::Join(path, "txtValue");
                        FxCountTextDef text;
                        ReadSize(r, *t, at, "size", text.sizePx);
                        ReadColorOr(r, *t, at, "color", text.color);
                        if (const Json* offset = t->Find("at"))
                            engine::ReadVec2(r, *offset, JsonReader::Join(at, "at"), text.at);
                        def.txtValue = text;
                    }
                });
    // Ids are compared within one section, since the pool tells copies apart by class and id
    // together: a particle and a text may both have id 1. Clamp items have no id to compare.
    CheckIdsUnique(r, "particles", out.particles);
    CheckIdsUnique(r, "animations", out.animations);
    CheckIdsUnique(r, "texts", out.texts);

    if (const Json* anchors = r.ReadObject(root, "", "anchors")) {
        if (const Json* coin = r.Field(*anchors, "anchors", "tfCoin"))
            engine::ReadVec2(r, *coin, "anchors.tfCoin", out.tfCoin);
        if (const Json* gem = r.Field(*anchors, "anchors", "tfGem"))
            engine::ReadVec2(r, *gem, "anchors.tfGem", out.tfGem);
    }
}

// Copies each clip into shared, read-only storage, in the same order, so that a template's player
// does not depend on the definition staying alive.
std::vector<std::shared_ptr<const engine::AnimationClip>> Shared(
    const std::vector<engine::AnimationClip>& clips) {
    std::vector<std::shared_ptr<const engine::AnimationClip>> out;
    for (const auto& c : clips) out.push_back(std::make_shared<const engine::AnimationClip>(c));
    return out;
}

// Switched off before a builder adds anything, so that no player or emitter is ever attached to an
// active template.
engine::GameObject& MakeTemplateObject(std::string_view name, engine::Transform* parent) {
    engine::GameObject& go = engine::GameObject::Create(std::string(name), parent);
    go.SetActive(false);
    return go;
}

}  // namespace

// Text that gives no root object fails at once, as there is nothing to go through. Otherwise the
// whole tree is read before failed() is asked, and a definition with a fault is dropped whole,
// never handed out in part.
engine::LoadResult<FxTemplatesDef> FxTemplatesDef::Parse(std::string_view text, std::string_view file) {
    JsonReader r{std::string(file)};
    auto root = r.ParseObject(text);
    if (!root) return engine::LoadResult<FxTemplatesDef>::Fail(r.Message());
    FxTemplatesDef def;
    ReadTemplates(r, *root, def);
    if (r.failed()) return engine::LoadResult<FxTemplatesDef>::Fail(r.Message());
    return engine::LoadResult<FxTemplatesDef>::Ok(std::move(def));
}

engine::LoadResult<FxTemplatesDef> FxTemplatesDef::Load(std::string_view path) {
    // Failures are kept as well as successes: after a missing or faulty file, later calls for that
    // path return the same error without reading it again. The key is the path as the caller gave
    // it, without ".json".
    static std::map<std::string, engine::LoadResult<FxTemplatesDef>, std::less<>> loaded;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    auto text = engine::Assets::ReadText(path, ".json");
    auto result = text.ok() ? Parse(*text.value, std::string(path) + ".json")
                            : engine::LoadResult<FxTemplatesDef>::Fail(text.error);
    loaded.emplace(std::string(path), result);
    return result;
}

FxParticle& BuildFxParticle(std::string_view name, const FxParticleDef& def, engine::Transform* parent) {
    engine::GameObject& go = MakeTemplateObject(name, parent);
    auto& emitter = go.AddComponent<engine::ParticleEmitter>(def.emitter);
    auto& fx = go.AddComponent<FxParticle>(def.id);
    // With the reference set, FxParticle::Emitter() answers from its first line and does not
    // search the children.
    fx.particle.Set(&emitter, fx);
    return fx;
}

FxAnimation& BuildFxAnimation(std::string_view name, const FxAnimationDef& def, engine::Transform* parent) {
    engine::GameObject& go = MakeTemplateObject(name, parent);
    auto& player = go.AddComponent<engine::ClipAnimation>();
    player.clips = Shared(def.clips);
    player.useUnscaledTime = def.useUnscaledTime;
    player.order = def.order;
    // Both types get the same kind of player and differ in the field that refers to it: Animator
    // fills fx.animator, Animation fills fx.anim, and the other field is not set here.
    auto& fx = go.AddComponent<FxAnimation>(def.id, def.type);
    (def.type == FxAnimation::EType::Animator ? fx.animator : fx.anim).Set(&player, fx);
    return fx;
}

FxText& BuildFxText(std::string_view name, const FxTextDef& def, engine::Transform* parent) {
    engine::GameObject& go = MakeTemplateObject(name, parent);
    auto& text = go.AddComponent<engine::TextRenderer>(def.text);
    text.sizePx = def.sizePx;
    text.color = def.color;
    text.order = def.order;
    auto& player = go.AddComponent<engine::ClipAnimation>();
    player.clips = Shared(def.clips);
    player.useUnscaledTime = def.useUnscaledTime;
    player.order = def.order;
    auto& fx = go.AddComponent<FxText>(def.id);
    fx.txt.Set(&text, fx);
    fx.anim.Set(&player, fx);
    return fx;
}

// Only the root is switched off; the icon, count and burst are children left as they were created.
// The count and the burst exist only when the definition has them, and otherwise their references
// on the item are not set.
Fx_ClampItem& BuildFxClampItem(std::string_view name, const FxClampItemDef& def, engine::Transform* parent) {
    engine::GameObject& go = MakeTemplateObject(name, parent);
    auto& item = go.AddComponent<Fx_ClampItem>();
    auto& icon =
        engine::GameObject::Create("Icon", &go.transform()).AddComponent<engine::SpriteRenderer>(def.icon);
    icon.order = def.order;
    item.icon.Set(&icon, item);
    if (def.txtValue) {
        auto& countObject = engine::GameObject::Create("Count", &go.transform());
        countObject.transform().SetLocalPosition({def.txtValue->at, 0.0f});
        auto& count = countObject.AddComponent<engine::TextRenderer>();
        count.sizePx = def.txtValue->sizePx;
        count.color = def.txtValue->color;
        // One above the icon's, so the two never tie: an icon order of 5 gives the count 6.
        count.order = def.order + 1;
        item.txtValue.Set(&count, item);
    }
    if (def.particleDone) {
        auto& burst = engine::GameObject::Create("ParticleDone", &go.transform())
                          .AddComponent<engine::ParticleEmitter>(*def.particleDone);
        item.particleDone.Set(&burst, item);
    }
    item.audioStart = def.audioStart;
    item.audioClip = def.audioClip;
    item.useScaleIcon = def.useScaleIcon;
    return item;
}

}  // namespace slowshot
