#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "combat/base_gun.h"
#include "combat/character.h"
#include "combat/character_trigger.h"
#include "combat/screen_count_share.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Bone;
class GameObject;
}  // namespace engine

namespace slowshot {

class Map;
class Player;

/// The ordinary opponent: an archer standing, flying or hanging from a rope, or a spider hanging
/// head down. One hit kills it (in Head_Shot mode only a hit on the head counts). Once on screen
/// it fires one shot per life as soon as its gate opens: the aim line has left it `delayFire`
/// times (a rope enemy counts them once it hangs in place), no player bullet is on its way to it
/// (isLocked), and kCoolDown has passed. Separately, once the player is aiming it raises its
/// weapon and then tracks the player's body.
///
/// Counters: the level's EnemyCount when it starts; enemyScreenCount while it is seen and alive
/// (counted once per life, so slow motion ends when the last one seen dies); killedEnemyCount and
/// the kill missions when it dies, taken back when a revive stands it up again.
///
/// Tracks: 0 the body (idle, walk), 1 raising and aiming, 2 the shot.
class Enemy : public Character {
public:
    /// Map files name the kinds by their working names: "Dung", "Bay", "DuDay", "Nhen".
    enum class EnemyID : int32_t { Ground = 0, Flying = 1, Rope = 2, Spider = 3 };
    enum class EFireType : int32_t { Normal = 0, Lightning = 1 };
    /// Animation ids (indexes of animAssets).
    enum class EState : int32_t {
        Aim = 0,
        Fx = 1,
        Die = 2,
        Idle = 3,
        Idle2 = 4,
        StartIdle = 5,
        StartIdle2 = 6,
        WalkForward = 7,
        WalkBack = 8,
    };

    static constexpr int kTrackBody = 0;
    static constexpr int kTrackAim = 1;
    static constexpr int kTrackShot = 2;
    /// World length of a rope of vertical scale 1.
    static constexpr float rope_length_default = 3.24f;
    /// Scaled seconds between the gate opening and the shot.
    static constexpr float kCoolDown = 0.1f;
    /// Levels whose enemies open the tutorial when the aim line first reaches them; on the first
    /// one it opens after kTutorialDelay scaled seconds.
    static constexpr int kTutorialLevel = 1;
    static constexpr int kTutorialLevelNow = 17;
    static constexpr float kTutorialDelay = 0.05f;
    /// In Head_Shot mode a locked enemy's head reaches this far past its head reference, so the
    /// arrow locked on the head still counts where it lands.
    static constexpr float kLockedHeadMargin = 0.2f;
    /// A spider drops off its thread instead of flying along the hit.
    static constexpr engine::Vec2 kSpiderLaunch{0.0f, -0.1f};
    static constexpr float kHeadLaunchFactor = 2.0f;
    /// Seconds of the rope moves: drop-in when first seen, drop-in after a revive, pull-up after
    /// death (after kRopePullDelay).
    static constexpr float kRopeDropSeconds = 0.5f;
    static constexpr float kRopeRebornDropSeconds = 0.75f;
    static constexpr float kRopePullDelay = 0.5f;
    static constexpr float kRopePullSeconds = 1.0f;
    /// Seconds of a dead enemy's glide back to its start on a revive.
    static constexpr float kRebornMoveSeconds = 1.0f;

    // --- scene data
    EnemyID enemyID = EnemyID::Ground;
    EFireType fireType = EFireType::Normal;
    /// Head reference: hits at or above its height are head hits (at or below for spiders).
    engine::Handle<engine::GameObject> tfHead;
    /// Bones: the aim target (placed by code), the muzzle, the head.
    std::string strBoneAim;
    std::string strBoneBullet;
    std::string strBoneHead;
    engine::Handle<BaseGun> gun;
    /// Hit zones; the first is the head zone and follows the head bone.
    std::vector<engine::Handle<CharacterTrigger>> characterTriggers;
    /// Initial facing (mirrored).
    bool flip = false;
    /// How often the aim line must leave the enemy before it may fire.
    int delayFire = 1;
    /// Smoothing time of the aim, seconds.
    float smoothTime = 0.3f;
    /// Keep the facing instead of turning to the player.
    bool skipAutoFlip = false;
    /// Sound of its shot; empty for none.
    std::string shootSoundName;
    /// Rope enemies: the hanging body (hidden until first seen) and the rope on it, whose
    /// vertical scale says how long the rope is (times rope_length_default).
    engine::Handle<engine::GameObject> tfContent;
    engine::Handle<engine::GameObject> tfRope;
    /// Skeleton slots emptied at every Init: what objects of their own draw instead (the bow
    /// that falls, the rope that is pulled up).
    std::vector<std::string> hiddenSlots;

    // --- state
    /// Sweeps of the aim line still needed before it may fire.
    int _delayFire = 0;
    /// Has been on screen since the last Init.
    bool visible = false;
    /// Has begun raising its weapon.
    bool isStart = false;
    /// Aiming finished: the aim tracks the player.
    bool isTarget = false;
    engine::Vec3 aimPos;
    engine::Vec2 veloSmooth;
    /// Scaled seconds before the shot once everything else allows it.
    float coolDown = 0.0f;
    /// Has fired (once per life).
    bool isFire = false;
    /// This enemy asked for the tutorial.
    bool isShowTut = false;
    /// The idle drawn at Init (Idle or Idle2).
    EState idleState = EState::Idle;

    engine::Bone* boneAim() const { return boneAim_; }
    engine::Bone* boneBullet() const { return boneBullet_; }
    engine::Bone* boneHead() const { return boneHead_; }
    /// Counted in the game manager's enemyScreenCount for this life.
    bool isCounted() const { return screenShare_.held(); }
    /// Its kill is on the level's count (and the missions) until a revive takes it back.
    bool isKilled() const { return killed_; }
    /// Whether a tutorial asked for on the first tutorial level is still waiting to show.
    bool isTutorialPending() const { return tutorialRoutine_ != 0; }
    /// A rope enemy's body is still sliding down to where it hangs (first seen, or revived).
    bool isDroppingIn() const { return contentMove_.IsActive(); }
    /// World length of the rope: its vertical scale times rope_length_default.
    float RopeLength() const;

    /// Init, one more enemy in the level, the start recorded (position, bow pose); a rope
    /// enemy's body is hidden until first seen.
    void Start() override;
    /// Character::Init, tracks emptied, the gun initialised, a new idle drawn, the gate reset,
    /// into the update list, hit zones on.
    void Init() override;
    /// While initialised, alive and on screen: first-seen count and rope drop, the head zone on
    /// its bone, raising and tracking the aim, and the firing gate.
    void OnUpdate() override;

    /// An attack that counts (on screen, alive, a head hit in Head_Shot mode) kills it: ragdoll
    /// flung along the hit (twice as hard from the head), the bow falls.
    void Contact(const AttackParams& attack) override;
    /// Out of the update list, tracks emptied, hit zones off; the screen count, the kill count
    /// and the missions; a tutorial it opened ends; a rope is pulled up.
    void SetDie() override;
    /// Alive: Init again. Dead: the ragdoll is restored while the enemy glides back to its start,
    /// then OnReborn.
    void Reborn(engine::Vec3 rebornPos) override;
    /// Init, the bow back, the kill taken back, a rope enemy drops in again.
    void OnReborn();
    /// The tutorial opens (asked for on the first tutorial level after kTutorialDelay).
    void OnShowTut();

    bool IsHeadShot(engine::Vec2 contactPos) const override;
    /// The head zone is marked as a head in Head_Shot mode; every other zone is a target.
    AimMark AimMarkOf(const CharacterTrigger& zone) const override;
    /// The tutorial trigger on levels kTutorialLevel and kTutorialLevelNow.
    void RaycastIn() override;
    /// A sweep of the aim line past the enemy: one fewer needed before it may fire. The head and
    /// the body zone together make one enemy, so a line over both counts once. A body sliding
    /// down its rope through the line is not swept past: that crossing does not count.
    void RaycastOut() override;
    /// Locks while on screen; in Head_Shot mode only for a bullet that will hit the head.
    void RaycastLock(engine::Vec2 pos) override;
    void OnComplete(engine::TrackEntry& trackEntry) override;
    void OnDestroy() override;

    /// Where a normal shot from `muzzle` aims: the player's path position after the bullet's
    /// flight time. A gun of no speed aims at the player's body centre.
    engine::Vec3 LeadTarget(engine::Vec3 muzzle) const;
    /// The launch vector of a hit with direction `direct` at world point `local`.
    engine::Vec2 LaunchVector(engine::Vec2 direct, engine::Vec2 local) const;

    /// Whom it shoots, and the map whose path leads its shot: the scene's.
    Player* player() const;
    Map* map() const;

private:
    void Fire(Player& target);
    void CountOnScreen();
    void UpdateHeadZone();
    void PlaceAimBone();
    void TurnArmsToAim();
    void SetZonesActive(bool active);
    void DropIn(float seconds);
    void PullRopeUp();
    void CancelTutorial();
    engine::Routine IEShowTut();
    bool HeadShotMode() const;
    engine::Vec3 BoneWorld(const engine::Bone* bone) const;

    engine::Bone* boneAim_ = nullptr;
    engine::Bone* boneBullet_ = nullptr;
    engine::Bone* boneHead_ = nullptr;
    engine::Bone* boneArms_ = nullptr;
    uint64_t posedListener_ = 0;
    ScreenCountShare screenShare_;
    bool killed_ = false;
    bool tutorialShown_ = false;
    engine::RoutineId tutorialRoutine_ = 0;
    int lineOver_ = 0;  // hit zones the aim line is on
    engine::Tween rebornMove_;
    engine::Tween contentMove_;
    engine::Tween ropeMove_;
};

std::string_view ToString(Enemy::EnemyID id);
std::string_view ToString(Enemy::EFireType type);

}  // namespace slowshot
