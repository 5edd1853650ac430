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
#include "engine/core/routine.h"
#include "engine/physics/collider_2d.h"

namespace engine {
class RenderList;
class Transform;
}  // namespace engine

namespace slowshot {

/// An explosive barrel. A hit while it is on screen blows it up: every character in its blast
/// takes a hit from the barrel, neighbouring barrels go off with it, and it counts one
/// "Explode_Barels". It hands the aim line's and bullets' look-ahead notices to the characters it
/// threatens, so an enemy about to die in the blast holds its fire as if aimed at directly.
///
/// Intact (Start) -> exploded and hidden -> intact again on a revive at or before it. It draws
/// itself; its hit zone is a trigger on its own object (layer "Enemy", untagged), so bullets and
/// the aim line find this component there. It is not in the update list.
class ExplosiveBarrel : public SceneComponent,
                        public RaycastInterface,
                        public ContactInterface,
                        public IRebornable {
public:
    // --- scene data
    /// Characters inside the blast; entries may be empty.
    std::vector<engine::Handle<Character>> characters;
    /// Neighbouring barrels the blast sets off; entries may be empty.
    std::vector<engine::Handle<ExplosiveBarrel>> barrels;
    /// Drawn width and height, world units; the view test uses this box around the position.
    engine::Vec2 size{kWidth, kHeight};
    /// Its hit zone, switched off while it lies in pieces.
    engine::Handle<engine::Collider2D> hitZone;
    int order = 18;

    static constexpr float kWidth = 0.8f;
    static constexpr float kHeight = 1.0f;
    /// The level whose tutorial the barrel opens when the aim line first crosses it.
    static constexpr int kTutorialLevel = 6;
    static constexpr float kTutorialDelay = 0.04f;

    /// A barrel named `name` centred at `localPosition` under `parent`, with its hit zone.
    static ExplosiveBarrel& Create(const std::string& name, engine::Transform* parent,
                                   engine::Vec2 localPosition);

    /// Intact, in the game manager's reborn list. Start calls it.
    void Init();
    void Start() override { Init(); }

    bool isDie() const { return isDie_; }
    bool isShowTutorial() const { return isShowTutorial_; }
    /// Whether the camera sees the barrel's box.
    bool IsVisible() const;
    /// The box it is drawn in, world units.
    engine::Bounds2D Bounds() const;

    /// Any contact while on screen and intact sets it off, and with it every neighbour that is
    /// intact and on screen, each once (a chain that loops back ends where it started).
    void OnContact(const AttackParams& attack) override;
    /// The level-6 tutorial, once per barrel, 0.04 s after the aim line first crosses it on screen.
    void OnRaycastIn() override;
    /// Passed on to its characters while on screen.
    void OnRaycastOut() override;
    void OnRaycastLock(engine::Vec2 pos) override;
    /// Intact again when `rebornPos.x` is at or before the barrel's x.
    void IReborn(engine::Vec3 rebornPos) override;

    void Draw(engine::RenderList& list) override;

private:
    bool CanExplode() const { return !isDie_ && IsVisible(); }
    /// This barrel's own part of an explosion: its characters, its effect, sound and mission.
    void Blast();
    void SetShown(bool shown);
    engine::Routine IEShowTutorial();

    AttackParams attack_;
    bool isDie_ = false;
    bool isShowTutorial_ = false;
};

}  // namespace slowshot
