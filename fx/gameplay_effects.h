#pragma once

#include <set>
#include <string>
#include <string_view>

#include "common/effects.h"

namespace slowshot {

class FxManager;

/// The effects gameplay asks for, answered by the scene's FxManager with the flags their callers
/// pass: pooled effects are hidden for reuse, fresh ones destroyed.
class GameplayEffects final : public IEffects {
public:
    explicit GameplayEffects(FxManager& manager) : manager_(manager) {}

    engine::GameObject* CreateBlood(engine::Vec3 pos, engine::Vec2 direction) override;
    engine::GameObject* CreateFxGround(engine::Vec3 pos, engine::Vec2 direction,
                                       engine::Color color) override;
    engine::GameObject* CreateFxNo(engine::Vec3 pos, bool skipAutoDestroy) override;
    /// An unknown template name is logged once and skipped.
    engine::GameObject* CreateFxParticle(std::string_view templateName, engine::Vec3 pos,
                                         engine::Vec2 direction) override;

    void CreateFxHeadShot(engine::Vec3 pos) override;
    void CreateFxEnemyReborn(engine::Vec3 pos) override;
    void CreateFxBarrelExplosion(engine::Vec3 pos) override;

    void CreateFxSmoke(engine::Vec3 pos) override;
    /// A fresh copy that destroys itself: a hidden one would never be used again.
    void CreateFxNoAmmo(engine::Vec3 pos) override;
    void CreateFxPlayerReborn(engine::Vec3 pos) override;

private:
    FxManager& manager_;
    std::set<std::string, std::less<>> unknown_;
};

}  // namespace slowshot
