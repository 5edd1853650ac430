// ===== The spider boss =====

#include "combat/boss_spider.h"

#include <cmath>

#include "combat/boss_builder.h"
#include "combat/player.h"
#include "combat/skeleton_anim_list.h"
#include "combat/skeleton_names.h"
#include "common/sound_names.h"
#include "common/str_layer.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "level/map.h"
#include "level/map_object_types.h"

namespace slowshot {
namespace {

namespace names = skeleton_names::boss_spider;
namespace tail_names = skeleton_names::boss_spider_tail;

int Id(SpiderBoss::EState state) { return static_cast<int>(state); }
int Id(SpiderTail::EState state) { return static_cast<int>(state); }

// Above the ground and the enemies, under the spider's body.
constexpr int kTailOrder = 31;

bool Loops(int state) {
    using S = SpiderBoss::EState;
    return state == Id(S::Idle) || state == Id(S::Run) || state == Id(S::Run2);
}

}  // namespace

void SpiderTail::OnEvent(engine::TrackEntry& /*trackEntry*/, const engine::Event& e) {
    // The stinger's own animation event times the blow, so damage follows the picture and not the
    // moment the gate opened.
    if (e.name != tail_names::kEventAttack) return;
    if (SpiderBoss* b = owner.Get()) b->OnTailStrike();
}

void SpiderTail::OnComplete(engine::TrackEntry& trackEntry) {
    if (trackEntry.animationName() != tail_names::kAnimAttack1) return;
    if (SpiderBoss* b = owner.Get()) b->OnTailStrikeOver();
}

void SpiderBoss::OnInit() {
    strikeOut = false;
    if (SpiderTail* t = tail.Get()) {
        t->Init();
        HideTail();
    }
    PlayAnim(Id(EState::End), kTrackBody, false);
}

void SpiderBoss::HideTail() {
    // Cleared by hand because a cut-off Attack1 may not complete, and its completion is what
    // normally ends the strike.
    strikeOut = false;
    if (SpiderTail* t = tail.Get())
        t->PlayAnim(Id(SpiderTail::EState::StartAttack), SpiderTail::kTrack, false);
}

void SpiderBoss::OnEvent(engine::TrackEntry& /*trackEntry*/, const engine::Event& e) {
    if (e.name == names::kEventSound && !bossFightSoundName.empty())
        services().audio().PlaySound(bossFightSoundName);
}

// Aims ahead of the player: the map gives the position kLeadSeconds from now. Without an
// initialised map the player's present position serves, and without a player the spider's own. The
// downward ray then sets the point on the ground, keeping z; if it hits nothing, the point stays
// as it was.
engine::Vec3 SpiderBoss::StrikePoint() const {
    const Map* path = map();
    const Player* target = player();
    engine::Vec3 p = path && path->isInit() ? path->NextPos(kLeadSeconds)
                                            : (target ? target->origin() : transform().position());
    const engine::RaycastHit2D hit =
        engine::PhysicsWorld::Get().Raycast(p.xy(), {0.0f, -1.0f}, kGroundProbe, maskGround, false);
    if (hit) p = {hit.point, p.z};
    return p;
}

// The place is fixed here and strikeOut is not yet set, so the player can still get away until the
// animation's event arrives.
void SpiderBoss::AttackAnim(engine::Vec3 target) {
    SpiderTail* t = tail.Get();
    if (!t) return;
    t->transform().SetPosition(target);
    t->PlayAnim(Id(SpiderTail::EState::Attack1), SpiderTail::kTrack, false);
    t->AddAnim(Id(SpiderTail::EState::Attack2), SpiderTail::kTrack, false, 0.0f);
}

bool SpiderBoss::OnFireGateOpen() {
    AttackAnim(StrikePoint());
    return true;
}

// Tests the zone at once; OnFightUpdate goes on testing until Attack1 ends, which catches a player
// who comes in late. The sound plays on a miss too.
void SpiderBoss::OnTailStrike() {
    if (isDie()) return;
    strikeOut = true;
    if (!bossAttackSoundName.empty()) services().audio().PlaySound(bossAttackSoundName);
    if (PlayerInStrikeZone()) KillPlayer();
}

void SpiderBoss::OnTailStrikeOver() { strikeOut = false; }

bool SpiderBoss::PlayerInStrikeZone() const {
    const Player* target = player();
    const SpiderTail* t = tail.Get();
    if (!target || !t) return false;
    // With the tail at (10, 2), the zone reaches kStrikeHalfWidth to either side of x 10 and from
    // y 1.5 to 2 + kStrikeHeight, edges included. The 0.5 admits a body origin slightly below the
    // strike point.
    const engine::Vec3 root = t->transform().position();
    const engine::Vec3 body = target->origin();
    return std::abs(body.x - root.x) <= kStrikeHalfWidth && body.y >= root.y - 0.5f &&
           body.y <= root.y + kStrikeHeight;
}

void SpiderBoss::OnFightUpdate() {
    if (strikeOut && PlayerInStrikeZone()) KillPlayer();
}

// Despite its name this deals one point of damage; what that does to the player is up to Contact.
void SpiderBoss::KillPlayer() {
    // A re-armed boss (the aim line swept it again), a dead one or no strike: harmless.
    StrikePlayerFromAbove(*this);
}

void SpiderBoss::OnHurt(const AttackParams& /*attack*/, bool /*head*/, bool /*firstOfVolley*/) {
    PlayHitReaction(*this, hitSoundName, Id(EState::Hit));
    // A strike under way is broken off: the stinger goes back into the ground.
    if (strikeOut || isFire) {
        // isFire covers the time between the gate and the tail's event, when the stinger is
        // already playing but strikeOut is still false.
        if (SpiderTail* t = tail.Get())
            t->PlayAnim(Id(SpiderTail::EState::Attack2), SpiderTail::kTrack, false);
        strikeOut = false;
    }
}

void SpiderBoss::OnKilled(const AttackParams& /*attack*/, bool /*head*/) {
    // It folds up where it stands (its Die animation), the legs curling under it.
}

void SpiderBoss::SetDie() {
    if (isDie()) return;
    BossBase::SetDie();
    PlayAnim(Id(EState::Die), kTrackBody, false);
    if (strikeOut || isFire)
        if (SpiderTail* t = tail.Get())
            t->PlayAnim(Id(SpiderTail::EState::Attack2), SpiderTail::kTrack, false);
    strikeOut = false;
}

void SpiderBoss::Reborn(engine::Vec3 rebornPos) {
    BossBase::Reborn(rebornPos);
    // The base call comes first because it settles whether the spider is alive again; if it is
    // still dead, the tail is left as it is.
    if (!isDie()) HideTail();
}

void SpiderBoss::ChangeState(int stateId) {
    // Ids outside 0 to kStateCount - 1 go to the base before the death test, so only valid ids
    // reach PlayAnim here.
    if (stateId < 0 || stateId >= kStateCount) {
        BossBase::ChangeState(stateId);
        return;
    }
    if (isDie()) return;
    PlayAnim(stateId, kTrackBody, Loops(stateId));
}

void SpiderBoss::OnTravelled(engine::Vec3 /*position*/, MoveDirection direction, bool directionChanged,
                             bool /*firstStep*/, const BossRoute& /*route*/) {
    // Playing only on a change keeps the running loop from restarting each frame. A mover's start
    // resets its direction to None, so its first sideways step passes this test.
    if (!directionChanged || direction == MoveDirection::None) return;
    PlayAnim(Id(direction == MoveDirection::Right ? EState::Run : EState::Run2), kTrackBody, true);
}

void SpiderBoss::OnRouteEnd(const BossRoute& route) { PlayStateSteps(*this, kTrackBody, route.endStates); }

// Several movers can call this in one revive, so the test for End keeps them from restarting the
// same animation.
void SpiderBoss::OnMoverReborn() {
    const engine::AnimationState* s = state();
    const auto current = s ? s->GetCurrent(kTrackBody) : nullptr;
    if (current && current->animationName() == names::kAnimEnd) return;
    PlayAnim(Id(EState::End), kTrackBody, false);
}

void SpiderBoss::StartAction(int index) {
    const IGameManager* gm = gameManager();
    if (!gm || gm->State() != GameState::Running || isDie()) return;
    if (index < 0 || index >= static_cast<int>(actions.size())) return;
    PlayStateSteps(*this, kTrackBody, actions[static_cast<std::size_t>(index)]);
}

// Unlike the gate's strike this uses the map's point as given, with no ray to the ground; the
// point has no depth, so z comes from the spider. The tail hurts only if isFire is set while the
// strike is out.
void SpiderBoss::StartStrike(int index) {
    if (isDie() || index < 0 || index >= static_cast<int>(strikes.size())) return;
    AttackAnim({strikes[static_cast<std::size_t>(index)], transform().position().z});
}

// Target 0 brings the spider in and leaves it in a looping Idle; the end of its hold plays End.
// Other targets change nothing.
void SpiderBoss::OnTargetReached(int targetIdx) {
    if (targetIdx != 0 || isDie()) return;
    PlayAnim(Id(EState::Xuat_Hien), kTrackBody, false);
    AddAnim(Id(EState::Idle), kTrackBody, true, 0.0f);
}

void SpiderBoss::OnTargetHoldFinished(int targetIdx) {
    if (targetIdx != 0 || isDie()) return;
    PlayAnim(Id(EState::End), kTrackBody, false);
}

BossKind SpiderBossKind() {
    BossKind k;
    k.kind = "spider";
    k.ownFields = {"paths", "actions", "strikes"};
    k.stateCount = SpiderBoss::kStateCount;
    k.validate = [](engine::JsonReader& r, const engine::JsonValue& raw) {
        // The same state names and the same false for `travelAnim` go to AdoptBossScript below, so
        // both readings apply the same rules; a path with "anim" is reported.
        ReadBossScript(r, raw, names::kStates, false);
    };
    k.create = [](const std::string& name, engine::Transform* parent, engine::Vec2 at,
                  const BossConfig& config, const GunDataManager* catalogue) -> BossBase& {
        static const BossBody body{names::kFile, "", "", names::kBoneHead, skeleton_names::kBoneBody, ""};
        const BossKind* self = BossKinds::Find("spider");
        SpiderBoss& boss = CreateBoss<SpiderBoss>(name, parent, at, body, self ? *self : SpiderBossKind(),
                                                  config, catalogue);
        boss.hitRule = BossBase::HitRule::AlwaysHead;
        boss.maskGround = engine::Layers::GetMask({StrLayer::Default});
        boss.bossFightSoundName = std::string(sounds::SpiderBossFight);
        boss.bossAttackSoundName = std::string(sounds::SpiderBossAttack);
        boss.hitSoundName = std::string(sounds::SpiderBossHit);

        // The tail and the movers live beside the boss, not under it: the body walks away from
        // where the tail strikes, and the paths are in map units.
        engine::GameObject& tailObject = engine::GameObject::Create(name + "_Tail", parent);
        tailObject.transform().SetLocalPosition({at, 0.0f});
        engine::SkeletonDef def;
        def.dataPath = std::string(tail_names::kFile);
        def.sortingOrder = kTailOrder;
        auto& skeleton = tailObject.AddComponent<engine::SkeletonAnimation>(def);
        auto& tail = tailObject.AddComponent<SpiderTail>();
        tail.skeletonAnimation = &skeleton;
        tail.owner = &boss;
        // A skeleton or animation list that fails to load leaves the tail without its animations,
        // while the boss is built all the same.
        if (skeleton.Initialize()) {
            if (auto list = SkeletonAnimList::Load(tail_names::kFile, skeleton.skeleton()->data()); list.ok())
                tail.animAssets = list.value->AnimAssets();
            else
                engine::Log::Error(list.error);
        }
        boss.tail = &tail;

        // The boss is passed twice because it is both the body that is moved and the traveller
        // that receives the lists.
        AdoptBossScript(boss, boss, name, parent, config.raw, names::kStates, false);
        return boss;
    };
    return k;
}

}  // namespace slowshot
