/*
 * Passes gameplay's requests for effects on to the effect manager, choosing for nearly every kind
 * whether the copy is kept or destroyed after its run. Where a caller gets something back, it is
 * the effect's object and not its component, or null when there is no effect.
 */
#include "fx/gameplay_effects.h"

#include "engine/core/log.h"
#include "fx/fx_manager.h"

namespace slowshot {
namespace {

engine::GameObject* ObjectOf(engine::Component* c) { return c ? &c->gameObject() : nullptr; }

}  // namespace

engine::GameObject* GameplayEffects::CreateBlood(engine::Vec3 pos, engine::Vec2 direction) {
    return ObjectOf(manager_.CreateBlood(pos, direction, true));
}

engine::GameObject* GameplayEffects::CreateFxGround(engine::Vec3 pos, engine::Vec2 direction,
                                                    engine::Color color) {
    FxParticle* fx = manager_.CreateFxGround(pos, direction, true);
    // Set on each call because FxParticle does not reset its colour between runs: a reused copy
    // would otherwise keep the colour of its last hit.
    if (fx) fx->SetColor(color);
    return ObjectOf(fx);
}

engine::GameObject* GameplayEffects::CreateFxNo(engine::Vec3 pos, bool skipAutoDestroy) {
    return ObjectOf(manager_.CreateFxNo(pos, skipAutoDestroy));
}

engine::GameObject* GameplayEffects::CreateFxParticle(std::string_view templateName, engine::Vec3 pos,
                                                      engine::Vec2 direction) {
    const FxParticle* tmpl = manager_.FindParticleTemplate(templateName);
    if (!tmpl) {
        // The insertion succeeds only the first time a name is seen, so a missing template is
        // logged once and not at every shot that asks for it.
        if (unknown_.emplace(templateName).second)
            engine::Log::Warning("FxManager: no particle template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    return ObjectOf(manager_.CreateFxParticle(tmpl, pos, direction, true));
}

void GameplayEffects::CreateFxHeadShot(engine::Vec3 pos) { manager_.CreateFxHeadShot(pos, true); }
void GameplayEffects::CreateFxEnemyReborn(engine::Vec3 pos) { manager_.CreateFxEnemyReborn(pos, true); }
// A barrel's blast is not pooled: it destroys itself when done.
void GameplayEffects::CreateFxBarrelExplosion(engine::Vec3 pos) {
    manager_.CreateFxBarrelExplosion(pos, false);
}
void GameplayEffects::CreateFxSmoke(engine::Vec3 pos) { manager_.CreateFxSmoke(pos, true); }
void GameplayEffects::CreateFxNoAmmo(engine::Vec3 pos) { manager_.CreateFxNoAmmo(pos, false); }
void GameplayEffects::CreateFxPlayerReborn(engine::Vec3 pos) { manager_.CreateFxPlayerReborn(pos, true); }

}  // namespace slowshot
