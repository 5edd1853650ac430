#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "combat/base_gun.h"
#include "combat/character.h"
#include "combat/character_trigger.h"
#include "combat/screen_count_share.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Bone;
class GameObject;
}  // namespace engine

namespace slowshot {

class Map;
class Player;

/// What every boss shares, whatever it fights with: health and the head rule, the boss bar on the
/// HUD, the real-shot gate (sweeps of the aim line, the lock, a short cool-down), the counting of
/// the player's bullets per volley, and the death that wins the level.
///
/// A boss's own class overrides the hooks below (OnFightUpdate, OnFireGateOpen, OnHurt,
/// OnVolleyEnd, ChangeState, ...); the base keeps the rules that must hold for all of them: a
/// kill counts once however many bullets land in its frame, a hit never divides by a health of
/// 0, and a dead boss only counts the bullets still reaching it.
///
/// Life: Start (Init, full health, into the update list) -> fight -> SetDie (out of the list, the
/// win). A revive on a boss map resets the map and puts the boss back in the update list; the
/// boss keeps the health it has left.
class BossBase : public Character {
public:
    /// Where hits count as head hits.
    enum class HitRule {
        /// At or above the head reference: × kHeadDamageFactor; in Head_Shot mode body hits and
        /// body locks count for nothing.
        HeadByHeight,
        /// Every hit is a head hit, in both modes (bosses without a head to aim at).
        AlwaysHead,
    };

    static constexpr int kDefaultHealth = 100;
    static constexpr float kHeadDamageFactor = 1.5f;
    /// Scaled seconds between the gate opening and the shot, after start and after each shot.
    static constexpr float kCoolDown = 0.1f;
    /// The main camera's orthographic size after the death, and the zoom's seconds.
    static constexpr float kDeathZoomSize = 4.0f;
    static constexpr float kDeathZoomSeconds = 1.0f;
    /// The ragdoll's launch: the hit's direction times this.
    static constexpr float kLaunchFactor = 0.3f;

    // --- scene data
    /// Full health; scene data may change it (0 or less: the first damaging hit kills).
    int Health = kDefaultHealth;
    /// Head reference: hits at or above its height are head hits.
    engine::Handle<engine::GameObject> tfHead;
    /// Bones: the aim target, the muzzle, the head (looked up at Init; any may be absent).
    std::string strBoneAim;
    std::string strBoneBullet;
    std::string strBoneHead;
    engine::Handle<BaseGun> gun;
    /// Hit zones (head first when there is one).
    std::vector<engine::Handle<CharacterTrigger>> characterTriggers;
    /// Initial facing.
    bool flip = false;
    /// Sweeps of the aim line needed before each real shot.
    int delayFire = 1;
    /// Sound of every shot; empty for none.
    std::string shootSoundName;
    HitRule hitRule = HitRule::HeadByHeight;
    /// The camera's size after the death; 0 or less: no zoom.
    float deathZoomSize = kDeathZoomSize;

    // --- state
    int currentHealth = kDefaultHealth;
    /// Sweeps still needed before the gate opens.
    int _delayFire = 0;
    /// Seen since it started (the fight began).
    bool visible = false;
    /// Aiming done: the aim tracks the player (bosses that aim).
    bool isTarget = false;
    float coolDown = 0.0f;
    /// A real shot went and the gate is not yet re-armed by a new sweep.
    bool isFire = false;
    /// Player bullets that hit / locked on in the current volley.
    int hitCount = 0;
    int bulletCount = 0;

    engine::Bone* boneAim() const { return boneAim_; }
    engine::Bone* boneBullet() const { return boneBullet_; }
    engine::Bone* boneHead() const { return boneHead_; }
    /// Counted in the game manager's enemyScreenCount this life.
    bool isCounted() const { return screenShare_.held(); }

    /// Init, the gun, the facing, into the update list, the cool-down, full health, the start
    /// position recorded.
    void Start() override;
    /// Character::Init, the gate armed (isFire false, _delayFire = delayFire), bones looked up,
    /// hit zones on, OnInit.
    void Init() override;
    /// While initialised, alive and on screen: the first-seen notice, OnFightUpdate, then the gate.
    void OnUpdate() final;

    /// Bullets locked on the boss and hits taken: the volley counting, the head rule, the hit,
    /// the death.
    void Contact(const AttackParams& attack) override;
    /// Once: out of the update list, tracks faded out, zones off, the screen count, "Boss_Die",
    /// one Kill_Bosses, the camera zoom. Subclasses extend it (their death animation) and call it
    /// first.
    void SetDie() override;
    /// Alive: nothing is undone (the health stays). Dead: nothing (a won level is not revived).
    void Reborn(engine::Vec3 rebornPos) override;

    bool IsHeadShot(engine::Vec2 contactPos) const override;
    AimMark AimMarkOf(const CharacterTrigger& zone) const override;
    /// The aim line over several zones of one boss is one sweep: these call OnAimLineIn /
    /// OnAimLineOut once per sweep.
    void RaycastIn() final;
    void RaycastOut() final;
    /// Locks while on screen; in Head_Shot mode (HeadByHeight) only for a bullet that will hit the
    /// head. Each lock is one more bullet of the volley.
    void RaycastLock(engine::Vec2 pos) override;

    /// A staged attack by its state id (the "boss.state:N" map action). Unknown ids are warned of and
    /// ignored. Nothing here.
    virtual void ChangeState(int stateId);
    /// The boss kind's state ids run 0 .. StateCount() - 1 (what "boss.state" may name).
    virtual int StateCount() const { return 0; }

    /// The damage a hit does under the head rule, 0 when it counts for nothing (a body hit in
    /// Head_Shot mode). `head` tells whether it was a head hit.
    int DamageOf(const AttackParams& attack, bool& head) const;
    /// Ends the volley: both counters to 0, then OnVolleyEnd.
    void EndVolley();
    /// Whom it fights and the map it fights on (the scene's).
    Player* player() const;
    Map* map() const;
    bool HeadShotMode() const;
    /// A bone's world position (the skeleton's when the bone is missing).
    engine::Vec3 BoneWorld(const engine::Bone* bone) const;
    /// Where a shot from `from` should aim: the player's predicted path position after the
    /// bullet's flight, or the player's body when the gun has no speed.
    engine::Vec3 LeadTarget(engine::Vec3 from) const;
    /// Ends the player's slow motion (a damaging hit does).
    void EndSlowMotion();

protected:
    // --- what a boss overrides
    /// After the base's Init (its idle animation, its own state).
    virtual void OnInit() {}
    /// The first frame it is seen, after the fight began on the HUD.
    virtual void OnFirstSeen() {}
    /// Every frame it is alive and on screen, before the gate: aim, facing, staging.
    virtual void OnFightUpdate() {}
    /// The gate is open (swept delayFire times, not locked, not fired, cool-down over): fire. Return
    /// false to keep it open for a later frame (not ready yet); true re-arms it.
    virtual bool OnFireGateOpen() { return false; }
    /// A new sweep of the aim line arrived: unlocks and re-arms the gate here.
    virtual void OnAimLineIn();
    /// The sweep left: while on screen and unlocked, one fewer needed.
    virtual void OnAimLineOut();
    /// A damaging hit left it alive: its hit reaction. `firstOfVolley` when no hit of this volley
    /// came before. The base counts the hit and may end the volley after this.
    virtual void OnHurt(const AttackParams& /*attack*/, bool /*head*/, bool /*firstOfVolley*/) {}
    /// A damaging hit killed it, after SetDie: the ragdoll launched from the head or body bone
    /// and the bow falling here. The win follows.
    virtual void OnKilled(const AttackParams& attack, bool head);
    /// The volley ended (both counters are 0 again).
    virtual void OnVolleyEnd() {}

    /// One more for the HUD bar: OnBossHpProgress with a health never 0.
    void ReportHealth();

private:
    void NoticeFirstSeen();
    void CountOnScreen();
    /// The head zone follows the head bone.
    void UpdateHeadZone();
    bool GateOpen();
    void CountVolleyHit();
    void SetZonesActive(bool active);

    engine::Bone* boneAim_ = nullptr;
    engine::Bone* boneBullet_ = nullptr;
    engine::Bone* boneHead_ = nullptr;
    ScreenCountShare screenShare_;
    bool killed_ = false;
    int lineOver_ = 0;
};

}  // namespace slowshot
