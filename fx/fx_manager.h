#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/effects.h"
#include "common/item_id.h"
#include "common/scene_component.h"
#include "common/sound_names.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "fx/collect_split.h"
#include "fx/floating_labels.h"
#include "fx/fx_animation.h"
#include "fx/fx_clamp_item.h"
#include "fx/fx_done.h"
#include "fx/fx_particle.h"
#include "fx/fx_text.h"
#include "fx/slow_motion_vignette.h"

namespace slowshot {

struct FxTemplatesDef;

/// Puts short-lived effects into the world and the interface: particle bursts, the head-shot
/// badge, floating texts, and the flights of coin and gem icons that credit the profile as they
/// land. One per game scene, reached through the scene context.
///
/// Frequent effects come from the object pool and go back to it when they finish; rare ones are
/// fresh copies of their template. Every spawn returns at once; `done` runs when the effect ends.
/// Positions are world positions; `direction` becomes the effect's up axis.
///
/// The templates and the counter anchors are laid out with the scene. A manager whose templates
/// were not wired before it woke lays out the shipped ones (FxTemplatesDef::kPath) under itself.
/// Gameplay asks for effects through effects(), the scene context's IEffects.
class FxManager : public SceneComponent {
public:
    /// Sound of a landing coin.
    static constexpr std::string_view kGetCoinSound = sounds::GetCoin;
    /// Seconds before the first flight of a burst, and between one flight and the next.
    static constexpr float kFirstFlightDelay = 0.5f;
    static constexpr float kFlightInterval = 0.1f;
    /// Largest random shift of each in-app-purchase flight's start, per axis, world units.
    static constexpr float kIapStartJitter = 0.5f;

    FxManager();
    ~FxManager() override;

    /// Lays out the templates when none were wired, and puts the slow-motion vignette beside itself.
    void Awake() override;
    /// The vignette belongs to the same scene.
    void SetScene(SceneRef scene) override;
    /// Credits and saves at once every coin and gem still in the air: the scene is going (a
    /// reload, a level change or the game's end) and its flights with it. Their completions are
    /// not run: the screens that asked for them go with the scene.
    void OnDestroy() override;

    // --- pooled particle effects (back to the pool when they finish)
    FxParticle* CreateFxParticle(const FxParticle* fxParticle, engine::Vec3 pos, engine::Vec2 direction,
                                 bool skipAutoDestroy, FxDone done = {});
    FxParticle* CreateBlood(engine::Vec3 pos, engine::Vec2 direction, bool skipAutoDestroy, FxDone done = {});
    FxParticle* CreateFxGround(engine::Vec3 pos, engine::Vec2 direction, bool skipAutoDestroy,
                               FxDone done = {});
    FxParticle* CreateFxSmoke(engine::Vec3 pos, bool skipAutoDestroy, FxDone done = {});
    FxParticle* CreateFxPlayerReborn(engine::Vec3 pos, bool skipAutoDestroy, FxDone done = {});
    FxParticle* CreateFxEnemyReborn(engine::Vec3 pos, bool skipAutoDestroy, FxDone done = {});
    // --- fresh particle effects
    FxParticle* CreateFxBarrelExplosion(engine::Vec3 pos, bool skipAutoDestroy, FxDone done = {});
    FxParticle* CreateFxNo(engine::Vec3 pos, bool skipAutoDestroy, FxDone done = {});
    // --- badges (pooled) and floating texts (fresh): a label that would land on one showing is
    // stacked above it (FloatingLabels)
    FxAnimation* CreateFxAnimation(const FxAnimation* fxAnimation, engine::Vec3 pos, bool skipDestroy,
                                   FxDone done = {});
    FxAnimation* CreateFxHeadShot(engine::Vec3 pos, bool skipDestroy, FxDone done = {});
    FxText* CreateFxText(const FxText* fxText, engine::Vec3 pos, bool skipDestroy, FxDone done = {});
    /// One "NO AMMO" at a time: while one shows, it starts again at `pos` (with this `done` and
    /// flag) instead of a second one printing over it.
    FxText* CreateFxNoAmmo(engine::Vec3 pos, bool skipDestroy, FxDone done = {});
    FxText* CreateFxCheckPoint(engine::Vec3 pos, bool skipDestroy, FxDone done = {});

    // --- collect flights
    /// Flies `value` coins or gems from `tfFrom` (the main camera when null) to their counter in up
    /// to ten icons, crediting the profile and saving it as each lands; `OnCompleted` runs once,
    /// after the last landing has been credited and saved. Sets `isCollectRunning` until a landing.
    /// Any other item is credited at once, with no icons. Callers never credit coins or gems themselves.
    void OnCollectItem(int value, ItemID itemID, const engine::Transform* tfFrom, float duration,
                       std::function<void()> OnCompleted = {});
    /// The same for purchases and free rewards: the flag is not raised, each icon starts up to
    /// kIapStartJitter off the point, and landings play no sound.
    void OnCollectItemFromIAP(int value, ItemID itemID, const engine::Transform* tfFrom, float duration,
                              std::function<void()> OnCompleted = {});
    /// One icon of `id` (coin or gem) flying from `from` to its counter after `delay`, showing
    /// `value`; `done` runs on landing. For any other id `done` runs at once.
    void FxCollectItem(engine::Vec3 from, float duration, float delay, FxDone done, int value, ItemID id);

    /// What gameplay asks for, answered with the flags their callers pass (see GameplayEffects).
    IEffects& gameplayEffects();

    /// A particle template that callers bring, by its name in the templates file, or null.
    const FxParticle* FindParticleTemplate(std::string_view name) const;
    /// The floating labels showing, for the stacking of new ones.
    FloatingLabels& floatingLabels() { return labels_; }
    /// Bursts whose flights have not all landed.
    size_t flyingBursts() const { return bursts_.size(); }

    engine::Handle<FxParticle> fxBlood;
    engine::Handle<FxParticle> fxBarrelExplosion;
    engine::Handle<FxParticle> fxGround;
    engine::Handle<FxParticle> fxNo;
    engine::Handle<FxAnimation> fxHeadShot;
    engine::Handle<FxParticle> fxSmoke;
    engine::Handle<FxText> fxNoAmmo;
    engine::Handle<FxText> fxCheckPoint;
    engine::Handle<FxParticle> fxPlayerReborn;
    engine::Handle<FxParticle> fxEnemyReborn;
    engine::Handle<Fx_ClampItem> fxClampCoin;
    engine::Handle<Fx_ClampItem> fxClampGem;
    /// The coin and gem counters of the interface: where the flights land.
    engine::Handle<engine::GameObject> tfCoin;
    engine::Handle<engine::GameObject> tfGem;
    /// True from the start of a collect burst until one of its flights lands.
    bool isCollectRunning = false;
    /// The shade over the screen while slow motion is on.
    engine::Handle<SlowMotionVignette> vignette;

private:
    struct CollectBurst;

    void LayOutTemplates(const FxTemplatesDef& def);
    bool HasWiredTemplates() const;
    void StartBurst(int value, ItemID itemID, const engine::Transform* tfFrom, float duration,
                    std::function<void()> OnCompleted, bool fromIap);
    void OnFlightLanded(CollectBurst& burst);
    /// Credits whatever the bursts in the air have not, and saves once.
    void SettleFlyingBursts();

    FxParticle* SpawnPooled(const FxParticle* fx, engine::Vec3 pos, const engine::Vec2* direction, bool skip,
                            FxDone done);
    FxParticle* SpawnFresh(const FxParticle* fx, engine::Vec3 pos, bool skip, FxDone done);

    std::map<std::string, engine::Handle<FxParticle>, std::less<>> library_;
    std::unique_ptr<IEffects> gameplayEffects_;
    std::vector<std::shared_ptr<CollectBurst>> bursts_;
    FloatingLabels labels_;
    engine::Handle<FxText> noAmmoShown_;
};

}  // namespace slowshot
