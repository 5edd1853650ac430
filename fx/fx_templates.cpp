#include "fx/fx_templates.h"

#include <memory>
#include <string>

#include "engine/anim/json_field_reader.h"
#include "engine/core/game_object.h"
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

using engine::JsonFieldReader;
using Json = nlohmann::json;

/// Reads the fields shared by the sections' entries.
class EntryReader {
public:
    EntryReader(JsonFieldReader& r, const Json& object, std::string path)
        : r_(r), o_(object), path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    std::string At(std::string_view key) const { return JsonFieldReader::Join(path_, key); }
    const Json* Optional(std::string_view key) const { return JsonFieldReader::Optional(o_, key); }

    void Id(int32_t& out) {
        if (const Json* v = r_.Field(o_, path_, "id")) {
            int id = 0;
            if (r_.AsInt(*v, At("id"), id)) out = id;
        }
    }
    void Int(std::string_view key, int& out) {
        if (const Json* v = Optional(key)) r_.AsInt(*v, At(key), out);
    }
    void Bool(std::string_view key, bool& out) {
        if (const Json* v = Optional(key)) engine::ReadBool(r_, *v, At(key), out);
    }
    void String(std::string_view key, std::string& out) {
        if (const Json* v = Optional(key)) r_.AsString(*v, At(key), out);
    }
    void Color(std::string_view key, engine::Color& out) {
        if (const Json* v = Optional(key)) engine::ReadColor(r_, *v, At(key), out);
    }
    void Size(std::string_view key, float& out) {
        const Json* v = Optional(key);
        float size = 0.0f;
        if (!v || !r_.AsFloat(*v, At(key), size)) return;
        if (!(size > 0.0f))
            r_.Fail(At(key), "should be above 0");
        else
            out = size;
    }
    void Clips(std::vector<engine::AnimationClip>& out) {
        const Json* v = r_.Field(o_, path_, "clips");
        if (!v) return;
        const Json* array = r_.AsArray(*v, At("clips"));
        if (!array) return;
        out.resize(array->size());
        for (size_t i = 0; i < array->size(); ++i)
            engine::ReadAnimationClip(r_, (*array)[i], JsonFieldReader::At(At("clips"), i), out[i]);
    }

private:
    JsonFieldReader& r_;
    const Json& o_;
    std::string path_;
};

/// Calls `read(entryReader, entryObject, out)` for every entry of the section `key`, after checking
/// that each of `required` is there.
template <class Def, class Read>
void ReadSection(JsonFieldReader& r, const Json& root, std::string_view key,
                 std::span<const std::string_view> required, std::map<std::string, Def, std::less<>>& out,
                 Read&& read) {
    const Json* section = r.Field(root, "", key);
    if (!section) return;
    const Json* object = r.AsObject(*section, key);
    if (!object) return;
    for (std::string_view field : required)
        if (!object->contains(field)) r.Fail(JsonFieldReader::Join(key, field), "is missing");
    for (const auto& [name, value] : object->items()) {
        const std::string path = JsonFieldReader::Join(key, name);
        const Json* entry = r.AsObject(value, path);
        if (!entry) continue;
        EntryReader e(r, *entry, path);
        Def def;
        read(e, *entry, def);
        out.emplace(name, std::move(def));
    }
}

/// Two templates of one class with one id would hand out each other's pooled copies.
template <class Def>
void CheckIdsUnique(JsonFieldReader& r, std::string_view section,
                    const std::map<std::string, Def, std::less<>>& defs) {
    std::map<int32_t, std::string> seen;
    for (const auto& [name, def] : defs) {
        auto [it, fresh] = seen.emplace(def.id, name);
        if (!fresh)
            r.Fail(JsonFieldReader::Join(JsonFieldReader::Join(section, name), "id"),
                   "repeats the id " + std::to_string(def.id) + " of '" + it->second + "'");
    }
}

void CheckShowClip(JsonFieldReader& r, const std::string& path,
                   const std::vector<engine::AnimationClip>& clips, bool needsCompleteEvent) {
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

void ReadEmitter(JsonFieldReader& r, const Json& value, const std::string& path,
                 engine::ParticleEmitterDef& out) {
    if (!engine::ReadParticleEmitterDef(r, value, path, out)) return;
    if (out.looping) r.Fail(path + ".looping", "should be false: the effect waits for its emitter to stop");
}

constexpr std::pair<std::string_view, FxAnimation::EType> kTypes[] = {
    {"Animator", FxAnimation::EType::Animator},
    {"Animation", FxAnimation::EType::Animation},
};

void ReadTemplates(JsonFieldReader& r, const Json& root, FxTemplatesDef& out) {
    ReadSection(r, root, "particles", FxTemplatesDef::kParticleFields, out.particles,
                [&](EntryReader& e, const Json& o, FxParticleDef& def) {
                    e.Id(def.id);
                    if (const Json* emitter = r.Field(o, e.path(), "emitter"))
                        ReadEmitter(r, *emitter, e.At("emitter"), def.emitter);
                });
    ReadSection(r, root, "animations", FxTemplatesDef::kAnimationFields, out.animations,
                [&](EntryReader& e, const Json& o, FxAnimationDef& def) {
                    e.Id(def.id);
                    if (const Json* type = r.Field(o, e.path(), "type")) {
                        std::string name;
                        if (r.AsString(*type, e.At("type"), name)) {
                            bool known = false;
                            for (const auto& [text, value] : kTypes)
                                if (text == name) {
                                    def.type = value;
                                    known = true;
                                }
                            if (!known)
                                r.Fail(e.At("type"), "should be Animator or Animation, not '" + name + "'");
                        }
                    }
                    e.Clips(def.clips);
                    e.Bool("unscaled", def.useUnscaledTime);
                    e.Int("order", def.order);
                    CheckShowClip(r, e.path(), def.clips, def.type == FxAnimation::EType::Animator);
                });
    ReadSection(r, root, "texts", FxTemplatesDef::kTextFields, out.texts,
                [&](EntryReader& e, const Json& o, FxTextDef& def) {
                    e.Id(def.id);
                    if (const Json* text = r.Field(o, e.path(), "text"))
                        r.AsString(*text, e.At("text"), def.text);
                    e.Size("size", def.sizePx);
                    e.Color("color", def.color);
                    e.Int("order", def.order);
                    e.Bool("unscaled", def.useUnscaledTime);
                    e.Clips(def.clips);
                    CheckShowClip(r, e.path(), def.clips, false);
                });
    ReadSection(r, root, "clampItems", FxTemplatesDef::kClampItemFields, out.clampItems,
                [&](EntryReader& e, const Json& o, FxClampItemDef& def) {
                    if (const Json* icon = r.Field(o, e.path(), "icon"))
                        engine::ReadShapes(r, *icon, e.At("icon"), def.icon);
                    e.Int("order", def.order);
                    if (const Json* p = e.Optional("particleDone")) {
                        engine::ParticleEmitterDef emitter;
                        ReadEmitter(r, *p, e.At("particleDone"), emitter);
                        def.particleDone = std::move(emitter);
                    }
                    e.String("audioStart", def.audioStart);
                    e.String("audioClip", def.audioClip);
                    e.Bool("useScaleIcon", def.useScaleIcon);
                    if (const Json* t = e.Optional("txtValue")) {
                        if (const Json* object = r.AsObject(*t, e.At("txtValue"))) {
                            EntryReader count(r, *object, e.At("txtValue"));
                            FxCountTextDef text;
                            count.Size("size", text.sizePx);
                            count.Color("color", text.color);
                            if (const Json* at = count.Optional("at"))
                                engine::ReadVec2(r, *at, count.At("at"), text.at);
                            def.txtValue = text;
                        }
                    }
                });
    CheckIdsUnique(r, "particles", out.particles);
    CheckIdsUnique(r, "animations", out.animations);
    CheckIdsUnique(r, "texts", out.texts);

    if (const Json* anchors = r.Field(root, "", "anchors")) {
        if (const Json* object = r.AsObject(*anchors, "anchors")) {
            if (const Json* coin = r.Field(*object, "anchors", "tfCoin"))
                engine::ReadVec2(r, *coin, "anchors.tfCoin", out.tfCoin);
            if (const Json* gem = r.Field(*object, "anchors", "tfGem"))
                engine::ReadVec2(r, *gem, "anchors.tfGem", out.tfGem);
        }
    }
}

std::vector<std::shared_ptr<const engine::AnimationClip>> Shared(
    const std::vector<engine::AnimationClip>& clips) {
    std::vector<std::shared_ptr<const engine::AnimationClip>> out;
    for (const auto& c : clips) out.push_back(std::make_shared<const engine::AnimationClip>(c));
    return out;
}

engine::GameObject& MakeTemplateObject(std::string_view name, engine::Transform* parent) {
    engine::GameObject& go = engine::GameObject::Create(std::string(name), parent);
    go.SetActive(false);
    return go;
}

}  // namespace

engine::LoadResult<FxTemplatesDef> FxTemplatesDef::Parse(std::string_view text, std::string_view file) {
    JsonFieldReader r{std::string(file)};
    auto root = r.ParseObject(text);
    if (!root) return engine::LoadResult<FxTemplatesDef>::Fail(r.Message());
    FxTemplatesDef def;
    ReadTemplates(r, *root, def);
    if (r.failed()) return engine::LoadResult<FxTemplatesDef>::Fail(r.Message());
    return engine::LoadResult<FxTemplatesDef>::Ok(std::move(def));
}

engine::LoadResult<FxTemplatesDef> FxTemplatesDef::Load(std::string_view path) {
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
    fx.particle.Set(&emitter, fx);
    return fx;
}

FxAnimation& BuildFxAnimation(std::string_view name, const FxAnimationDef& def, engine::Transform* parent) {
    engine::GameObject& go = MakeTemplateObject(name, parent);
    auto& player = go.AddComponent<engine::ClipAnimation>();
    player.clips = Shared(def.clips);
    player.useUnscaledTime = def.useUnscaledTime;
    player.order = def.order;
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
