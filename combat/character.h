#pragma once

#include <vector>

#include "combat/aim_mark.h"
#include "combat/attack_params.h"
#include "combat/base_skeleton.h"
#include "combat/character_ragdoll.h"
#include "common/i_rebornable.h"
#include "engine/anim/bone_follower.h"
#include "engine/anim/skeleton_component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tween.h"
#include "level/player_state_params.h"

namespace slowshot {

class CameraManager;
class CharacterTrigger;

/// Base of everything animated that can be hit: the player, enemies, hostages, archer traps and
/// bosses. Adds life state, visibility, the target lock, the reborn filter, a bow that can fall
/// off, and a ragdoll to the animation wrapper.
///
/// Life: alive (Init) -> dead (SetDie) -> alive again only through Reborn, which subclasses end
/// with Init. Hit zones (CharacterTrigger) forward contacts and ray notices to the virtual
/// operations below.
class Character : public BaseSkeleton, public IRebornable {
public:
    // --- scene data
    /// The skeleton whose drawn bounds decide visibility; skeletonAnimation when left empty.
    engine::Handle<engine::SkeletonComponent> renderer;
    /// Where arrows stuck in the body and hit effects are attached; may be absent.
    engine::Handle<engine::GameObject> tfParentBulletClone;
    /// This character's ragdoll; the CharacterRagdoll on this object when left empty.
    engine::Handle<CharacterRagdoll> characterRagdoll;
    /// Keeps objBow on the hand bone; may be absent (then the bow never falls).
    engine::Handle<engine::BoneFollower> bowBoneFollower;
    /// The bow object that falls off when the character dies.
    engine::Handle<engine::GameObject> objBow;
    /// Outline of the fallen bow's collider, in the bow object's local units.
    std::vector<engine::Vec2> bowColliderPoints{
        {-0.05f, -0.4f}, {0.05f, -0.4f}, {0.05f, 0.4f}, {-0.05f, 0.4f}};
    // --- state
    /// A bullet in flight will hit this character; enemies and bosses hold their fire.
    bool isLocked = false;
    /// Where a reborn returns the character to (recorded by subclasses when they start or die).
    engine::Vec3 restorePosition;
    /// The bow's local pose, recorded at start (RecordBowRestorePose).
    engine::Vec3 bowRestoreLocalPosition;
    float bowRestoreLocalRotation = 0.0f;

    bool isInit() const { return isInit_; }
    bool isDie() const { return isDie_; }

    void Awake() override;

    /// BaseSkeleton::Init, one entry in the game manager's reborn list, then alive, initialised and
    /// unlocked. Subclasses call it first.
    void Init() override;
    /// Whether the camera sees the renderer's bounds (its origin when it shows nothing). False
    /// without a camera manager.
    bool IsVisible() const;

    /// The reborn filter: a character behind the revive point (`rebornPos.x` greater than its x)
    /// stays as it is; anything at or ahead of it runs Reborn.
    void IReborn(engine::Vec3 rebornPos) override;
    /// Marks the character dead. Subclasses extend it.
    virtual void SetDie();
    /// Restores the character for a revive at `rebornPos` (world units). Empty here.
    virtual void Reborn(engine::Vec3 /*rebornPos*/) {}
    /// A hit reached one of its hit zones (in the manner of a damage call). Empty here.
    virtual void Contact(const AttackParams& /*attack*/) {}
    /// A path node gave its orders to one of its hit zones. Empty here; the player follows them.
    virtual void OnPathOrders(const PlayerStateParams& /*orders*/) {}
    /// Whether a hit at `contactPos` (world units) is on the head. False here.
    virtual bool IsHeadShot(engine::Vec2 /*contactPos*/) const { return false; }
    /// How the aim line marks `zone`, one of its hit zones, while it lives. A target here.
    virtual AimMark AimMarkOf(const CharacterTrigger& /*zone*/) const { return AimMark::Target; }
    /// The aim line started / stopped passing over a hit zone. Empty here.
    virtual void RaycastIn() {}
    virtual void RaycastOut() {}
    /// A bullet just fired will hit at `pos`: locks the character, only while it is on screen.
    virtual void RaycastLock(engine::Vec2 pos);

    // --- the bow
    /// Records objBow's local position and rotation, where RestoreBow puts it back.
    void RecordBowRestorePose();
    /// The bow falls: its bone follower stops, it gets a collider and a dynamic body flung with
    /// a random whole velocity (each component -3 to 2). Only with a bone follower; once per death.
    void DropBow();
    /// Undoes DropBow: collider and body go, the recorded rotation is set at once, the bow glides
    /// back to its recorded local position over kBowRestoreSeconds, then follows its bone again.
    void RestoreBow();

    static constexpr float kBowRestoreSeconds = 1.0f;

protected:
    /// The scene's game manager and camera; null when the scene has none.
    IGameManager* gameManager() const { return scene().gameManager.Get(); }
    CameraManager* cameraManager() const;
    /// What IsVisible tests: the renderer's drawn bounds, or a box of no size at the origin.
    engine::Bounds2D RendererBounds() const;

    bool isInit_ = false;
    bool isDie_ = false;

private:
    engine::Handle<engine::Rigidbody2D> bowBody_;
    engine::Handle<engine::PolygonCollider2D> bowCollider_;
    engine::Tween bowMove_;
};

}  // namespace slowshot
