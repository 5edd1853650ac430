#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/item_id.h"
#include "meta/item_id_names.h"

/// Every name the game looks up in the characters' skeleton files (assets/Skeletons/, written by
/// tools/gen_skeletons.py): files, bones, slots, events, animations and the animation lists. Game
/// code and the content test both use these constants, so a renamed bone fails the test instead
/// of a level.
///
/// All skeletons face +x (a flip turns them to -x) with y up. Standing characters put their feet
/// half a unit under their origin, as the player's path runs half a unit over the ground.
///
/// Each skeleton file carries its class's animation list (kAnimListField): entries in state order,
/// {"index", "state", "animation"}, the index being the class's EState value and an empty
/// animation a state without one. SkeletonAnimList (combat/skeleton_anim_list.h) reads it into the
/// `animAssets` vector of BaseSkeleton.
namespace slowshot::skeleton_names {

inline constexpr std::string_view kAnimListField = "animAssets";

/// The ragdoll file of a skeleton: "Skeletons/player" -> "Skeletons/player_ragdoll".
inline std::string RagdollPath(std::string_view skeleton) { return std::string(skeleton) + "_ragdoll"; }

// --- bones every character skeleton has
inline constexpr std::string_view kBoneRoot = "root";
inline constexpr std::string_view kBoneHead = "head";
/// The ragdoll's start bone for body hits and head hits alike (CharacterRagdoll boneBodyName and
/// boneHeadName): every visible bone hangs under it, so a hit throws the whole body instead of
/// tearing the head off; a head hit only throws it harder.
inline constexpr std::string_view kBoneBody = "body";

// --- weapon rig shared by the player, the shooting enemies and the boss
/// The weapon's bone, on the front hand. Enemies and the boss draw their weapon there in slot
/// kSlotBow; a game that drops the weapon as an object of its own hides that slot and puts the
/// object on this bone (its outline is the slot's attachment).
inline constexpr std::string_view kBoneBow = "cung";
/// The shoulder bone both arms hang from. Animations sweep it to aim; code that wants the arms to
/// follow a placed aim bone turns it after the pose (a posed listener).
inline constexpr std::string_view kBoneArms = "arms";

namespace player {
inline constexpr std::string_view kFile = "Skeletons/player";
/// strBoneGun1, strBoneGun2, strBoneOrigin: the arrow's nock, its tip (the muzzle) and the body
/// centre. The aim runs from gun1 to gun2; the origin bone's x axis is the body's forward.
inline constexpr std::string_view kBoneGun1 = "gun1";
inline constexpr std::string_view kBoneGun2 = "gun2";
inline constexpr std::string_view kBoneOrigin = "origin";
/// The weapon: bow (or crossbow) and its string. The menus clear both.
inline constexpr std::string_view kSlotBow1 = "cung1";
inline constexpr std::string_view kSlotBow2 = "cung2";
/// slotBullet: the nocked arrow.
inline constexpr std::string_view kSlotBullet = "ten";
inline constexpr std::array<std::string_view, 2> kWeaponSlots{kSlotBow1, kSlotBow2};

/// A weapon's attachments (WeaponLook) are all named after the weapon's ItemID member
/// ("WEAPON_SINGLE_STEEL_BOW"): one in each weapon slot and its bulletAttachment in kSlotBullet.
inline std::string_view WeaponAttachment(ItemID weapon) { return ItemIDName(weapon); }
/// Outfits are skins named as the outfit catalogue names them (OutfitData::name, "Warrior").

inline constexpr std::string_view kEventOne = "one";       ///< aiming starts: slow motion, aim line on
inline constexpr std::string_view kEventOff = "off";       ///< aiming ends
inline constexpr std::string_view kEventFootstep = "bui";  ///< a foot hits the ground: dust and a step sound

inline constexpr std::string_view kAnimReload = "thay-ten";  ///< Reload
inline constexpr std::string_view kAnimLv4_1 = "lv4-1";      ///< AttackLv4_1
inline constexpr std::string_view kAnimLv6_1 = "lv6_1";      ///< AttackLv6_1
inline constexpr std::string_view kAnimLv6_2 = "lv6_2";      ///< AttackLv6_2
inline constexpr std::string_view kAnimLv9_2 = "lv9_2";      ///< AttackLv9_2
/// Animations whose completion clears the track they ran on.
inline constexpr std::array<std::string_view, 5> kClearTrackOnComplete{kAnimReload, kAnimLv4_1, kAnimLv6_1,
                                                                       kAnimLv6_2, kAnimLv9_2};
/// Menu poses named by UIGunData, one per kind of weapon.
inline constexpr std::string_view kAnimUiHoldSingle = "ui_hold_single";
inline constexpr std::string_view kAnimUiHoldBurst = "ui_hold_burst";
inline constexpr std::string_view kAnimUiHoldAutomatic = "ui_hold_automatic";

inline constexpr std::array<std::string_view, 6> kBones{kBoneRoot, kBoneBody, kBoneHead,
                                                        kBoneGun1, kBoneGun2, kBoneOrigin};
inline constexpr std::array<std::string_view, 3> kSlots{kSlotBow1, kSlotBow2, kSlotBullet};
inline constexpr std::array<std::string_view, 3> kEvents{kEventOne, kEventOff, kEventFootstep};
inline constexpr std::array<std::string_view, 8> kAnimations{
    kAnimReload, kAnimLv4_1,        kAnimLv6_1,       kAnimLv6_2,
    kAnimLv9_2,  kAnimUiHoldSingle, kAnimUiHoldBurst, kAnimUiHoldAutomatic};
// The state list is PlayerEState (level/player_e_state.h).
}  // namespace player

namespace enemy {
/// By EnemyID: Ground (standing), Flying, Rope, Spider.
inline constexpr std::array<std::string_view, 4> kFiles{"Skeletons/enemy_ground", "Skeletons/enemy_flying",
                                                        "Skeletons/enemy_rope", "Skeletons/enemy_spider"};
/// strBoneAim, strBoneBullet, strBoneHead. The aim bone hangs from the root, so code may place it.
inline constexpr std::string_view kBoneAim = "aim";
inline constexpr std::string_view kBoneBullet = "bullet";
inline constexpr std::string_view kBoneHead = skeleton_names::kBoneHead;
/// The weapon, on kBoneBow.
inline constexpr std::string_view kSlotBow = "cung";
/// Rope enemy: the rope, 3.24 units from the harness up (a rope of vertical scale 1).
inline constexpr std::string_view kSlotRope = "rope";
/// Spider: its thread from the body up (2.65 units in the setup pose).
inline constexpr std::string_view kSlotThread = "thread";

/// Completions Enemy reacts to.
inline constexpr std::string_view kAnimAim = "Aim";
inline constexpr std::string_view kAnimStartIdle = "start-Idle";
inline constexpr std::string_view kAnimStartIdle2 = "start-Idle2";

/// EState by value: Aim 0, Fx 1, Die 2, Idle 3, Idle2 4, StartIdle 5, StartIdle2 6, WalkForward 7 ("DiTien"),
/// WalkBack 8 ("DiLui"); the quoted state names are the skeleton files' own.
inline constexpr std::array<std::string_view, 9> kStates{"Aim",       "Fx",         "Die",    "Idle", "Idle2",
                                                         "StartIdle", "StartIdle2", "DiTien", "DiLui"};
inline constexpr std::array<std::string_view, 5> kBones{kBoneRoot, kBoneBody, kBoneAim, kBoneBullet,
                                                        kBoneHead};
inline constexpr std::array<std::string_view, 3> kAnimations{kAnimAim, kAnimStartIdle, kAnimStartIdle2};
}  // namespace enemy

namespace boss {
inline constexpr std::string_view kFile = "Skeletons/boss";
inline constexpr std::string_view kBoneAim = "aim";
inline constexpr std::string_view kBoneBullet = "bullet";
inline constexpr std::string_view kBoneHead = skeleton_names::kBoneHead;
inline constexpr std::string_view kSlotBow = "cung";
inline constexpr std::string_view kAnimAim = "Aim";
inline constexpr std::string_view kAnimStart = "start";
/// EState by value: Aim 0, Fx 1, HitAttack 2, HitAttack1 3, HitAttack2 4, HitAttack3 5, Hit 6,
/// Idle 7, Start 8.
inline constexpr std::array<std::string_view, 9> kStates{
    "Aim", "Fx", "HitAttack", "HitAttack1", "HitAttack2", "HitAttack3", "Hit", "Idle", "Start"};
inline constexpr std::array<std::string_view, 5> kBones{kBoneRoot, kBoneBody, kBoneAim, kBoneBullet,
                                                        kBoneHead};
inline constexpr std::array<std::string_view, 2> kAnimations{kAnimAim, kAnimStart};
}  // namespace boss

namespace giant {
/// The long-armed rig of the slam and stone bosses: the hands are what strike.
inline constexpr std::string_view kBoneHandL = "hand_l";
inline constexpr std::string_view kBoneHandR = "hand_r";
/// Keyed on each slam's impact.
inline constexpr std::string_view kEventSound = "sound";
}  // namespace giant

namespace boss_slam {
inline constexpr std::string_view kFile = "Skeletons/boss_slam";
/// EState by value: ATK_1_1 0, ATK_1_2_1 1, ATK_1_2 2, ATK_1_3 3, ATK_2_1 4, ATK_2_2_1 5, ATK_2_2 6,
/// ATK_2_3 7, ATK_3_1 8, ATK_3_2_1 9, ATK_3_2 10, ATK_3_3 11, Die 12, Hit 13, Idle 14.
inline constexpr std::array<std::string_view, 15> kStates{
    "ATK_1_1", "ATK_1_2_1", "ATK_1_2", "ATK_1_3", "ATK_2_1", "ATK_2_2_1", "ATK_2_2", "ATK_2_3",
    "ATK_3_1", "ATK_3_2_1", "ATK_3_2", "ATK_3_3", "Die",     "Hit",       "Idle"};
inline constexpr std::array<std::string_view, 5> kBones{kBoneRoot, kBoneBody, kBoneHead, giant::kBoneHandL,
                                                        giant::kBoneHandR};
/// Completions that end an attack: back to the idle.
inline constexpr std::array<std::string_view, 6> kAttackEnds{"attack1-3",   "attack2-3",   "attack3-3",
                                                             "attack1-2-1", "attack2-2-1", "attack3-2-1"};
}  // namespace boss_slam

namespace boss_stone {
inline constexpr std::string_view kFile = "Skeletons/boss_stone";
/// strBoneBullet: the boulder in the far hand, where the throw starts.
inline constexpr std::string_view kBoneBullet = "bullet";
/// EState by value: Aim 0, ATK_1_1 1, ATK_1_2 2, ATK_1_2_1 3, ATK_1_3 4, ATK_2_1 5, ATK_2_2 6,
/// ATK_3 7, ATK_4_1 8, ATK_4_2 9, ATK_4_2_1 10, ATK_4_3 11, ATK_5_1 12, ATK_5_2 13, ATK_5_3 14,
/// ATK_6_1 15, ATK_6_2 16, ATK_6_3 17, Die 18, Hit 19, Idle 20.
inline constexpr std::array<std::string_view, 21> kStates{
    "Aim",     "ATK_1_1", "ATK_1_2", "ATK_1_2_1", "ATK_1_3", "ATK_2_1", "ATK_2_2",
    "ATK_3",   "ATK_4_1", "ATK_4_2", "ATK_4_2_1", "ATK_4_3", "ATK_5_1", "ATK_5_2",
    "ATK_5_3", "ATK_6_1", "ATK_6_2", "ATK_6_3",   "Die",     "Hit",     "Idle"};
inline constexpr std::array<std::string_view, 6> kBones{kBoneRoot,         kBoneBody,         kBoneHead,
                                                        giant::kBoneHandL, giant::kBoneHandR, kBoneBullet};
/// Completions that end an attack: their track is given back to the idle.
inline constexpr std::array<std::string_view, 6> kAttackEnds{"attack1-3",   "attack3",     "attack4-3",
                                                             "attack1-2-1", "attack4-2-1", "attack6-3"};
}  // namespace boss_stone

namespace boss_spider {
inline constexpr std::string_view kFile = "Skeletons/boss_spider";
inline constexpr std::string_view kBoneHead = skeleton_names::kBoneHead;
inline constexpr std::string_view kBoneAbdomen = "abdomen";
/// The body's sound event (the spider's roar and stamps).
inline constexpr std::string_view kEventSound = "sound";
/// The End state's animation: the spider crouched, waiting.
inline constexpr std::string_view kAnimEnd = "ket thuc";
/// EState by value (combat/boss_spider.h).
inline constexpr std::array<std::string_view, 17> kStates{
    "Attack_Duoi_1", "Attack_Duoi_2", "Attack_Duoi_3", "Attack_Nhen", "Attack_1_1", "Attack_1_2",
    "Attack_1_3",    "Attack_4_1",    "Attack_4_2",    "Attack_4_3",  "Die",        "Hit",
    "Idle",          "End",           "Run",           "Run2",        "Xuat_Hien"};
inline constexpr std::array<std::string_view, 4> kBones{kBoneRoot, kBoneBody, kBoneHead, kBoneAbdomen};
inline constexpr std::array<std::string_view, 1> kEvents{kEventSound};
inline constexpr std::array<std::string_view, 1> kAnimations{kAnimEnd};
}  // namespace boss_spider

namespace boss_spider_tail {
inline constexpr std::string_view kFile = "Skeletons/boss_spider_tail";
/// Fired when the stinger is out of the ground.
inline constexpr std::string_view kEventAttack = "attack";
inline constexpr std::string_view kAnimStartAttack = "start-attack1";
inline constexpr std::string_view kAnimAttack1 = "attack-1";
inline constexpr std::string_view kAnimAttack2 = "attack-2";
inline constexpr std::array<std::string_view, 3> kAnimations{kAnimStartAttack, kAnimAttack1, kAnimAttack2};
/// State by value (SpiderTail::EState): StartAttack 0, Attack1 1, Attack2 2.
inline constexpr std::array<std::string_view, 3> kStates{"StartAttack", "Attack1", "Attack2"};
inline constexpr std::array<std::string_view, 2> kBones{kBoneRoot, "sting"};
inline constexpr std::array<std::string_view, 1> kEvents{kEventAttack};
}  // namespace boss_spider_tail

namespace boss_stone_flying {
inline constexpr std::string_view kFile = "Skeletons/boss_stone_flying";
inline constexpr std::string_view kBoneHead = skeleton_names::kBoneHead;
/// The throwing hand's stone, where a throw starts.
inline constexpr std::string_view kBoneBullet = "bullet";
inline constexpr std::string_view kEventAttack1On = "attack-1-on";
inline constexpr std::string_view kEventAttack2 = "attack-2";
inline constexpr std::string_view kAnimAttack1 = "attack1";
inline constexpr std::string_view kAnimAttack2 = "attack2";
inline constexpr std::string_view kAnimAttack3 = "attack3";
/// EState by value (combat/boss_flying_stone.h).
inline constexpr std::array<std::string_view, 8> kStates{"attack1", "attack2", "attack3", "die",
                                                         "hit",     "idle",    "start",   "start_open"};
inline constexpr std::array<std::string_view, 4> kBones{kBoneRoot, kBoneBody, kBoneHead, kBoneBullet};
inline constexpr std::array<std::string_view, 2> kEvents{kEventAttack1On, kEventAttack2};
inline constexpr std::array<std::string_view, 3> kAnimations{kAnimAttack1, kAnimAttack2, kAnimAttack3};
}  // namespace boss_stone_flying

namespace boss_bat {
inline constexpr std::string_view kFile = "Skeletons/boss_bat";
inline constexpr std::string_view kBoneAim = "aim";
/// The claw's tip: the strike comes from here.
inline constexpr std::string_view kBoneBullet = "bullet";
inline constexpr std::string_view kBoneHead = skeleton_names::kBoneHead;
inline constexpr std::string_view kAnimAim = "aim";
/// The strike lands at this event of the attack.
inline constexpr std::string_view kEventStrike = "attack2";
/// EState by value: Aim 0, Attack1 1, Attack2 2, Die 3, Hit 4, Idle 5, Start 6.
inline constexpr std::array<std::string_view, 7> kStates{"Aim", "Attack1", "Attack2", "Die",
                                                         "Hit", "Idle",    "Start"};
inline constexpr std::array<std::string_view, 5> kBones{kBoneRoot, kBoneBody, kBoneAim, kBoneBullet,
                                                        kBoneHead};
inline constexpr std::array<std::string_view, 1> kEvents{kEventStrike};
inline constexpr std::array<std::string_view, 1> kAnimations{kAnimAim};
}  // namespace boss_bat

namespace boss_laser {
inline constexpr std::string_view kFile = "Skeletons/boss_laser";
/// The hands cast the beams: the near one is the right hand (attack 1), the far one the left.
inline constexpr std::string_view kBoneHandR = "orb_f";
inline constexpr std::string_view kBoneHandL = "orb_b";
inline constexpr std::string_view kBoneAimR = "aim_r";
inline constexpr std::string_view kBoneAimL = "aim_l";
inline constexpr std::string_view kBoneHead = skeleton_names::kBoneHead;
inline constexpr std::string_view kAnimWindUp1 = "attak1-1";
inline constexpr std::string_view kAnimHold1 = "attak1-2";
inline constexpr std::string_view kAnimEnd1 = "attak1-3";
inline constexpr std::string_view kAnimWindUp2 = "attak2-1";
inline constexpr std::string_view kAnimHold2 = "attak2-2";
inline constexpr std::string_view kAnimEnd2 = "attak2-3";
/// EState by value: Aim_1 0, Aim_2 1, ATK_1_1 2, ATK_1_2 3, ATK_1_3 4, ATK_2_1 5, ATK_2_2 6,
/// ATK_2_3 7, Die 8, Hit_TP 9, Hit_TT 10, Idle 11, Start 12, Start_2 13.
inline constexpr std::array<std::string_view, 14> kStates{
    "Aim_1",   "Aim_2", "ATK_1_1", "ATK_1_2", "ATK_1_3", "ATK_2_1", "ATK_2_2",
    "ATK_2_3", "Die",   "Hit_TP",  "Hit_TT",  "Idle",    "Start",   "Start_2"};
inline constexpr std::array<std::string_view, 7> kBones{kBoneRoot,  kBoneBody, kBoneHead, kBoneHandR,
                                                        kBoneHandL, kBoneAimR, kBoneAimL};
inline constexpr std::array<std::string_view, 6> kAnimations{kAnimWindUp1, kAnimHold1, kAnimEnd1,
                                                             kAnimWindUp2, kAnimHold2, kAnimEnd2};
}  // namespace boss_laser

namespace hostage {
inline constexpr std::string_view kFile = "Skeletons/hostage";
/// EState by value: Idle 0, Help 1.
inline constexpr std::array<std::string_view, 2> kStates{"Idle", "Help"};
inline constexpr std::array<std::string_view, 3> kBones{kBoneRoot, kBoneBody, kBoneHead};
}  // namespace hostage

namespace trap {
inline constexpr std::string_view kFile = "Skeletons/archer_trap";
/// strBoneTargetFollow: placed by code at the target; no animation keys it.
inline constexpr std::string_view kBoneTarget = "target";
/// strBoneBullet: the bolt's tip, where the arrow starts.
inline constexpr std::string_view kBoneBullet = "bullet";
/// The turret's swivel. No animation keys it, so code may turn it towards the target bone.
inline constexpr std::string_view kBonePivot = "pivot";
/// Fired by Shoot when the bolt leaves.
inline constexpr std::string_view kEventBoltLeaves = "cungten";
/// State by value: Aim 0, Idle 1, Shoot 2.
inline constexpr std::array<std::string_view, 3> kStates{"Aim", "Idle", "Shoot"};
inline constexpr std::array<std::string_view, 5> kBones{kBoneRoot, kBoneBody, kBoneTarget, kBoneBullet,
                                                        kBonePivot};
inline constexpr std::array<std::string_view, 1> kEvents{kEventBoltLeaves};
}  // namespace trap

}  // namespace slowshot::skeleton_names
