#pragma once

#include <string>
#include <vector>

#include "combat/base_gun.h"
#include "combat/character.h"
#include "common/item_id.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/fx/shape.h"
#include "engine/fx/sprite_renderer.h"

namespace engine {
class Bone;
class Transform;
}  // namespace engine

namespace slowshot {

class CharacterTrigger;

/// An archer trap: a crossbow on a post that keeps its aim on a target and, when hit, shoots its
/// own bolt at it, once. Its status light turns from idle to hit when it is triggered. It hands
/// the aim line's and bullets' look-ahead notices to the characters its bolt will hit, so they
/// hold their fire as if aimed at directly.
///
/// Idle -> triggered (plays Shoot; the bolt leaves on the "cungten" event) -> idle again on a
/// revive at or before it. It stays in the update list while triggered.
class ArcherTrap : public Character {
public:
    enum class State : int { Aim = 0, Idle = 1, Shoot = 2 };

    // --- scene data
    std::string strBoneTargetFollow = "target";
    std::string strBoneBullet = "bullet";
    /// The swivel turned towards the aim bone after every pose.
    std::string strBonePivot = "pivot";
    engine::Handle<BaseGun> gun;
    engine::Handle<CharacterTrigger> characterTrigger;
    /// The status light and its two looks.
    engine::Handle<engine::SpriteRenderer> statusRenderer;
    std::vector<engine::Shape> idleSprite;
    std::vector<engine::Shape> hitSprite;
    /// What it aims and shoots at.
    engine::Handle<engine::GameObject> objTarget;
    /// Those its bolt will hit.
    std::vector<engine::Handle<Character>> characters;
    /// Played as the bolt leaves; may be empty.
    std::string shootSoundName;
    bool flip = false;

    // --- state
    /// The bolt's start: the arrow bone's world position, refreshed every frame on screen.
    engine::Vec3 bulletPos;
    bool isShowTut = false;

    /// The level whose tutorial the trap opens when the aim line first crosses it.
    static constexpr int kTutorialLevel = 76;
    static constexpr const char* kDefaultGun = "WEAPON_TRAP_BOW";

    /// A trap named `name` on skeleton "Skeletons/archer_trap" at `localPosition` (its origin, half
    /// a unit above the post's foot) under `parent`, with its gun (`gunId`), hit zone and status
    /// light. Not yet started; set objTarget and characters before it starts.
    static ArcherTrap& Create(const std::string& name, engine::Transform* parent, engine::Vec2 localPosition,
                              ItemID gunId = ItemID::WEAPON_TRAP_BOW, bool flip = false);

    void Start() override { Init(); }
    /// Character::Init, tracks cleared, the gun ready, Idle looping, the idle light, the bones
    /// found, in the update list.
    void Init() override;
    /// On screen: the aim bone follows the target and bulletPos the arrow bone.
    void OnUpdate() override;
    /// The first attack while it is on screen triggers it: Shoot plays, the light turns.
    void Contact(const AttackParams& attack) override;
    /// "cungten": the bolt leaves for the target.
    void OnEvent(engine::TrackEntry& trackEntry, const engine::Event& e) override;
    /// The level-76 tutorial, once per trap.
    void RaycastIn() override;
    /// Passed on to its characters.
    void RaycastOut() override;
    void RaycastLock(engine::Vec2 pos) override;
    /// Init again.
    void Reborn(engine::Vec3 rebornPos) override;

private:
    void SetStatus(const std::vector<engine::Shape>& look);
    void AimPivot();
    void RefreshBulletPos();

    uint64_t posedListener_ = 0;
};

}  // namespace slowshot
