// ===== The flying stone boss =====

#include "combat/boss_flying_stone.h"

#include "combat/aim_pose.h"
#include "combat/boss_builder.h"
#include "combat/player.h"
#include "combat/skeleton_names.h"
#include "common/sound_names.h"
#include "engine/anim/track_entry.h"
#include "engine/core/json_reader.h"
#include "level/map_object_types.h"

namespace slowshot {
namespace {

namespace names = skeleton_names::boss_stone_flying;

int Id(FlyingStoneBoss::EState state) { return static_cast<int>(state); }

// A track entry reports its animation by name, not by state id, so OnHurt needs this comparison to
// tell an attack from hovering or travel.
bool IsAttack(const std::string& animation) {
    return animation == names::kAnimAttack1 || animation == names::kAnimAttack2 ||
           animation == names::kAnimAttack3;
}

}  // namespace

void FlyingStoneBoss::OnInit() { PlayAnim(Id(EState::start_open), kTrackBody, false); }

void FlyingStoneBoss::OnFirstSeen() {
    if (!bossFightSoundName.empty()) services().audio().PlaySound(bossFightSoundName);
}

void FlyingStoneBoss::OnEvent(engine::TrackEntry& /*trackEntry*/, const engine::Event& e) {
    // Only two events carry a sound; any other leaves the pointer null and stays silent. The
    // throw's sound comes from OnFireGateOpen instead.
    const std::string* sound = e.name == names::kEventAttack1On ? &Attack_1_Sound
                               : e.name == names::kEventAttack2 ? &Attack_2_Sound
                                                                : nullptr;
    if (sound && !sound->empty()) services().audio().PlaySound(*sound);
}

bool FlyingStoneBoss::OnFireGateOpen() {
    PlayAnim(Id(EState::attack3), kTrackBody, false);
    // Back to hovering after the throw rather than frozen in its last pose.
    AddAnim(Id(EState::idle), kTrackBody, true, 0.0f);
    BaseGun* g = gun.Get();
    // Without a gun the throw animation still plays and the gate gets the same answer, but no
    // stone is made.
    if (!g) return true;
    const engine::Vec3 from = BoneWorld(boneBullet());
    // The stone flies from the throwing hand towards the lead point, not the player's present
    // place. From (2, 5) to a lead point of (-1, 1) the direction is (-3, -4).
    const engine::Vec3 to = LeadTarget(from);
    if (!shootSoundName.empty()) services().audio().PlaySound(shootSoundName);
    g->CreateBullet(from, EulerFromDirection(to.xy() - from.xy()));
    return true;
}

void FlyingStoneBoss::KillPlayer() { StrikePlayerFromAbove(*this); }

void FlyingStoneBoss::OnHurt(const AttackParams& /*attack*/, bool /*head*/, bool /*firstOfVolley*/) {
    PlayHitReaction(*this, hitSoundName, Id(EState::hit));
    // A hit breaks off an attack on the body track: it hovers again.
    const engine::AnimationState* s = state();
    const auto body = s ? s->GetCurrent(kTrackBody) : nullptr;
    // Only the three attack animations are cut, so a hit in travel leaves the travel loop running.
    // PlayAnim also takes the place of the idle queued behind a throw. The stone itself was
    // created as the gate opened, before this can happen.
    if (body && IsAttack(body->animationName())) PlayAnim(Id(EState::idle), kTrackBody, true);
}

void FlyingStoneBoss::SetDie() {
    // Checked before the base call, so that a repeated call neither runs the base's death twice
    // nor restarts the animation.
    if (isDie()) return;
    BossBase::SetDie();
    PlayAnim(Id(EState::die), kTrackBody, false);
}

void FlyingStoneBoss::ChangeState(int stateId) {
    if (stateId < 0 || stateId >= kStateCount) {
        BossBase::ChangeState(stateId);
        return;
    }
    if (isDie()) return;
    // Staged states all use the body track and replace what it plays. Only idle loops; id 2
    // (attack3), for one, plays once, and no idle is queued after it here.
    PlayAnim(stateId, kTrackBody, stateId == Id(EState::idle));
}

void FlyingStoneBoss::OnTravelled(engine::Vec3 /*position*/, MoveDirection /*direction*/,
                                  bool /*directionChanged*/, bool firstStep, const BossRoute& route) {
    // Started on the first step only, since restarting it on every step would hold the loop at its
    // beginning. A negative anim means the route names no travel state, and the body track is left
    // alone.
    if (firstStep && route.anim >= 0) PlayAnim(route.anim, kTrackBody, true);
}

void FlyingStoneBoss::OnRouteEnd(const BossRoute& route) {
    PlayStateSteps(*this, kTrackBody, route.endStates);
}

// Travel states loop and would not end by themselves, so hovering has to replace them explicitly.
void FlyingStoneBoss::OnMoverReborn() { PlayAnim(Id(EState::idle), kTrackBody, true); }

void FlyingStoneBoss::StartAction(int index) {
    const IGameManager* gm = gameManager();
    // An action asked for while the game is not running, after death or during a live throw is
    // dropped, not kept for later.
    if (!gm || gm->State() != GameState::Running || !CanTravel()) return;
    // The sign is tested before the cast, because a negative index would become a huge unsigned
    // one. With two actions, 0 and 1 are valid.
    if (index < 0 || index >= static_cast<int>(actions.size())) return;
    PlayStateSteps(*this, kTrackBody, actions[static_cast<std::size_t>(index)]);
}

void FlyingStoneBoss::OnTargetReached(int targetIdx) {
    // Only target 0 of the cinema path wakes the boss; reaching later targets changes nothing.
    if (targetIdx != 0 || isDie()) return;
    PlayAnim(Id(EState::start), kTrackBody, false);
    AddAnim(Id(EState::idle), kTrackBody, true, 0.0f);
}

BossKind FlyingStoneBossKind() {
    BossKind k;
    k.kind = "flyingStone";
    k.defaultGun = ItemID::WEAPON_BOSS_FLYING_STONE;
    k.defaultShootSound = std::string(sounds::FlyingStoneBossThrow);
    k.ownFields = {"paths", "actions"};
    k.stateCount = FlyingStoneBoss::kStateCount;
    k.validate = [](engine::JsonReader& r, const engine::JsonValue& raw) {
        ReadBossScript(r, raw, names::kStates, true);
        // Reported as an error, so a map that gives this boss strikes is told of it instead of
        // having them ignored.
        if (raw.Find("strikes")) r.Fail("strikes", "the flying stone strikes no fixed points");
    };
    k.create = [](const std::string& name, engine::Transform* parent, engine::Vec2 at,
                  const BossConfig& config, const GunDataManager* catalogue) -> BossBase& {
        static const BossBody body{
            names::kFile, "", names::kBoneBullet, names::kBoneHead, skeleton_names::kBoneBody, ""};
        const BossKind* self = BossKinds::Find("flyingStone");
        FlyingStoneBoss& boss = CreateBoss<FlyingStoneBoss>(
            name, parent, at, body, self ? *self : FlyingStoneBossKind(), config, catalogue);
        boss.hitRule = BossBase::HitRule::AlwaysHead;
        boss.bossFightSoundName = std::string(sounds::FlyingStoneBossFight);
        boss.Attack_1_Sound = std::string(sounds::FlyingStoneBossAttack1);
        boss.Attack_2_Sound = std::string(sounds::FlyingStoneBossAttack2);
        boss.hitSoundName = std::string(sounds::FlyingStoneBossHit);
        // The script is read with the same state names and flag as in validate; the two calls must
        // agree, or a map could pass the check and be read differently here.
        AdoptBossScript(boss, boss, name, parent, config.raw, names::kStates, true);
        return boss;
    };
    return k;
}

}  // namespace slowshot
