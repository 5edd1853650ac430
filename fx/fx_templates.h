#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "engine/fx/animation_clip.h"
#include "engine/fx/particle_emitter_def.h"
#include "engine/fx/shape.h"
#include "fx/fx_animation.h"

namespace engine {
class Transform;
}

namespace slowshot {

class FxParticle;
class FxText;
class Fx_ClampItem;

/// A particle effect template: a pooled id and its emitter.
struct FxParticleDef {
    int32_t id = 0;
    engine::ParticleEmitterDef emitter;
};

/// A badge template: its clips (one named "Show"), played by `type`.
struct FxAnimationDef {
    int32_t id = 0;
    FxAnimation::EType type = FxAnimation::EType::Animation;
    std::vector<engine::AnimationClip> clips;
    bool useUnscaledTime = false;
    int order = 0;
};

/// A floating-text template: the text and its "Show" clip.
struct FxTextDef {
    int32_t id = 0;
    std::string text;
    float sizePx = 24.0f;
    engine::Color color;
    int order = 0;
    std::vector<engine::AnimationClip> clips;
    bool useUnscaledTime = false;
};

/// The count shown beside a flying icon.
struct FxCountTextDef {
    float sizePx = 18.0f;
    engine::Color color;
    engine::Vec2 at;  ///< from the icon's centre, world units
};

/// A flying reward icon template.
struct FxClampItemDef {
    std::vector<engine::Shape> icon;
    int order = 0;
    std::optional<engine::ParticleEmitterDef> particleDone;
    std::string audioStart;
    std::string audioClip;
    bool useScaleIcon = false;
    std::optional<FxCountTextDef> txtValue;
};

/// Every effect template of the game scene's effect manager, keyed by the manager's field name
/// ("fxBlood", "fxHeadShot", ...). Particle entries beyond the manager's own are templates that
/// callers bring (a bullet's explosion), found by name.
struct FxTemplatesDef {
    std::map<std::string, FxParticleDef, std::less<>> particles;
    std::map<std::string, FxAnimationDef, std::less<>> animations;
    std::map<std::string, FxTextDef, std::less<>> texts;
    std::map<std::string, FxClampItemDef, std::less<>> clampItems;
    /// The coin and gem counters, from the main camera's centre, world units.
    engine::Vec2 tfCoin;
    engine::Vec2 tfGem;

    static constexpr std::string_view kPath = "Fx/FxTemplates";
    static constexpr std::string_view kParticleFields[] = {
        "fxBlood", "fxThungNo", "fxGround", "fxNo", "fxSmoke", "fxPlayerReborn", "fxEnemyReborn"};
    static constexpr std::string_view kAnimationFields[] = {"fxHeadShot"};
    static constexpr std::string_view kTextFields[] = {"fxNoAmmo", "fxCheckPoint"};
    static constexpr std::string_view kClampItemFields[] = {"fxClampCoin", "fxClampGem"};

    /// Parses and checks a templates file: every manager field present, ids unique within each
    /// class, a "Show" clip wherever one is played (with its "OnComplete" event for animators),
    /// and no looping emitter in an effect that waits for its emitter to stop. `file` names the
    /// file in the faults.
    static engine::LoadResult<FxTemplatesDef> Parse(std::string_view text, std::string_view file);
    /// Reads `path` under assets/ (a ".json" file); the result of a path is kept for the process.
    static engine::LoadResult<FxTemplatesDef> Load(std::string_view path = kPath);
};

// Template objects built from definitions. Each is an inactive object under `parent` (a scene root
// when null), so it never plays or draws itself; copies of it are what the game shows.

FxParticle& BuildFxParticle(std::string_view name, const FxParticleDef& def, engine::Transform* parent);
FxAnimation& BuildFxAnimation(std::string_view name, const FxAnimationDef& def, engine::Transform* parent);
FxText& BuildFxText(std::string_view name, const FxTextDef& def, engine::Transform* parent);
Fx_ClampItem& BuildFxClampItem(std::string_view name, const FxClampItemDef& def, engine::Transform* parent);

}  // namespace slowshot
