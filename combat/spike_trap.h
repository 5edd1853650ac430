#pragma once

#include <string>
#include <vector>

#include "combat/attack_params.h"
#include "combat/character.h"
#include "combat/contact_interface.h"
#include "combat/raycast_interface.h"
#include "common/i_rebornable.h"
#include "common/scene_component.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "engine/tween/tween.h"

namespace engine {
class RenderList;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace slowshot {

/// A spike trap: a holder hanging from above with a spiked weight on it. Shooting the holder
/// while it is on screen lets the weight go; it falls under gravity, and its spiked head
/// (SpikeWeight) hits whatever it lands on. The holder hands the aim line's and bullets'
/// look-ahead notices to the characters under it while it still holds the weight.
///
/// Held (Start) -> released (stays released) -> held again on a revive at or before it: the
/// weight turns kinematic and glides back up. It draws itself; its hit zone is a trigger on its
/// own object (layer "Enemy", untagged). It is not in the update list.
class SpikeTrap : public SceneComponent,
                  public ContactInterface,
                  public RaycastInterface,
                  public IRebornable {
public:
    // --- scene data
    /// The spiked weight: a child with a Rigidbody2D, kinematic while held.
    engine::Handle<engine::GameObject> objWeight;
    /// The characters under the trap.
    std::vector<engine::Handle<Character>> characters;
    /// Drawn holder size, world units; the view test uses this box around the position.
    engine::Vec2 size{0.6f, 0.4f};
    int order = 18;

    /// The weight's local position at start, where a revive puts it back.
    engine::Vec3 weightRebornPosition;

    /// The one level that opens the spike tutorial, once per installation (preference
    /// kTutorialKey: 1 once shown).
    static constexpr int kTutorialLevel = 20;
    static constexpr const char* kTutorialKey = "baychong.tut";
    /// Seconds of the weight's glide back on a revive.
    static constexpr float kRebornSeconds = 1.0f;
    /// The weight's block and its spikes, world units (the spikes hang below the block).
    static constexpr float kWeightWidth = 0.9f;
    static constexpr float kWeightHeight = 0.35f;
    static constexpr float kSpikeLength = 0.25f;

    /// A trap named `name` with its holder at `localPosition` under `parent` and its weight
    /// `weightOffset` from the holder.
    static SpikeTrap& Create(const std::string& name, engine::Transform* parent, engine::Vec2 localPosition,
                             engine::Vec2 weightOffset = {0.0f, -0.8f});

    /// Its weight's spiked head is in the same scene.
    void SetScene(SceneRef scene) override;
    /// Remembers where the weight hangs and joins the reborn list. Start calls it.
    void Init();
    void Start() override { Init(); }

    /// Released.
    bool isDone() const { return isDone_; }
    bool IsVisible() const;
    /// The holder's box, world units.
    engine::Bounds2D Bounds() const;

    /// Any contact while on screen and holding lets the weight fall.
    void OnContact(const AttackParams& attack) override;
    /// The tutorial of level 20, once per installation.
    void OnRaycastIn() override;
    /// Passed on to its characters while on screen and holding.
    void OnRaycastOut() override;
    void OnRaycastLock(engine::Vec2 pos) override;
    /// A released trap has nothing left to shoot.
    AimMark aimMark() const override { return isDone_ ? AimMark::None : AimMark::Target; }
    /// Holding again when `rebornPos.x` is at or before the holder's x.
    void IReborn(engine::Vec3 rebornPos) override;

    void Draw(engine::RenderList& list) override;

private:
    engine::Rigidbody2D* WeightBody() const;

    bool isDone_ = false;
    engine::Tween move_;
};

/// The spiked head of a spike trap's weight: what it lands on takes a hit of kDamage. It strikes
/// only while the weight falls freely, so a held weight, one gliding back up on a revive, or one
/// lying where it landed harms nothing that passes it.
class SpikeWeight : public SceneComponent, public engine::IContactListener2D {
public:
    static constexpr int kDamage = 10;
    /// Below this downward speed (world units per second) the weight is not falling.
    static constexpr float kMinFallSpeed = 0.5f;

    /// What every strike delivers; filled before each.
    AttackParams attackParams;

    /// The start of every trigger contact of the head: a strike (to anything with a
    /// ContactInterface) and the landing sound.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace slowshot
