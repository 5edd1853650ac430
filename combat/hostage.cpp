/*
 * Builds a hostage with its hit zone and head reference, then runs it through waiting, calling for
 * help and being hit. Init enters it in the update list, where OnUpdate polls the player's slow
 * state; Contact ends the level and hands the body to the ragdoll. SetDie takes it off that list,
 * and Reborn glides it back and calls Init again once it arrives. Start has to run before a
 * revive, because it stores the position the glide returns to.
 */
#include "combat/hostage.h"

#include <cmath>
#include <string>
#include <vector>

#include "combat/attack_params.h"
#include "combat/character_trigger.h"
#include "combat/player.h"
#include "combat/prop_skeleton.h"

#include "combat/skeleton_names.h"
#include "common/str_layer.h"
#include "common/str_tag.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace slowshot {
namespace {

namespace names = skeleton_names::hostage;
constexpr float kZoneWidth = 0.55f;
constexpr float kHeadBoostFactor = 2.0f;

/// Why a hostage's hit loses the level: any hit but a trap's or a blast's is the player's shot.
LossCause LossCauseOf(AttackSource source) {
    switch (source) {
        case AttackSource::Trap:
            return LossCause::HostageTrapped;
        case AttackSource::Blast:
            return LossCause::HostageBlasted;
        case AttackSource::Unknown:
        case AttackSource::Player:
        case AttackSource::Enemy:
        case AttackSource::Lightning:
            break;
    }
    return LossCause::HostageHit;
}

/// The launch along a hit; a hit with no direction (a blast from where it stands) throws it up.
engine::Vec2 LaunchVector(const AttackParams& attack) {
    const engine::Vec2 n = attack.NormalizedDirect();
    return n.x == 0.0f && n.y == 0.0f ? engine::Vec2{0.0f, 1.0f} : n;
}

}  // namespace

Hostage& Hostage::Create(const std::string& name, engine::Transform* parent, engine::Vec2 localPosition,
                         bool flip, std::optional<float> headHeight) {
    engine::GameObject& o = engine::GameObject::Create(name, parent);
    o.transform().SetLocalPosition(engine::Vec3{localPosition, 0.0f});
    auto& skeleton = AddCharacterSkeleton(o, names::kFile, skeleton_names::kBoneBody);
    Hostage& hostage = o.AddComponent<Hostage>();
    hostage.flip = flip;
    LoadAnimAssets(hostage, skeleton, names::kFile);
    hostage.tfParentBulletClone = &o;

    // An explicit height wins; otherwise the head bone's setup-pose height is used, or 1 unit when
    // that bone yields no position.
    const float head =
        headHeight
            ? *headHeight
            : SetupBonePosition(skeleton, skeleton_names::kBoneHead).value_or(engine::Vec2{0.0f, 1.0f}).y;
    engine::GameObject& headObject = engine::GameObject::Create("Head", &o.transform());
    headObject.transform().SetLocalPosition({0.0f, head, 0.0f});
    hostage.tfHead = &headObject;

    engine::GameObject& zone = engine::GameObject::Create("HitZone", &o.transform());
    zone.SetLayer(engine::Layers::NameToLayer(StrLayer::Enemy));
    zone.SetTag(StrTag::Enemy);
    auto& box = zone.AddComponent<engine::BoxCollider2D>(engine::Vec2{kZoneWidth, kTop - kBottom});
    // The zone is 1.95 high (1.45 + 0.5) and its centre sits at 0.475, so it spans exactly -0.5 to
    // 1.45 around the origin.
    box.SetOffset({0.0f, (kTop + kBottom) * 0.5f});
    box.SetIsTrigger(true);
    auto& trigger = zone.AddComponent<CharacterTrigger>();
    trigger.character = &hostage;
    trigger.raycastTrigger = true;
    hostage.characterTrigger = &trigger;
    return hostage;
}

float Hostage::HeadHeight() const {
    if (const engine::GameObject* head = tfHead.Get()) return head->transform().position().y;
    return transform().position().y;
}

void Hostage::Start() {
    Init();
    // Taken here and not in Init, which also runs after a revive.
    restorePosition = transform().position();
}

void Hostage::Init() {
    Character::Init();
    isHelp_ = false;
    PlayAnim(static_cast<int>(EState::Idle), 0, true);
    engine::Transform& t = transform();
    const engine::Vec2 scale = t.localScale();
    // Taking the absolute value first keeps repeated Init calls stable: a flipped hostage at -1
    // stays at -1 rather than turning back to 1.
    t.SetLocalScale({flip ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
    if (IGameManager* gm = gameManager()) gm->UpdateList(this);
}

void Hostage::OnUpdate() {
    // isHelp_ lets the switch happen once per Init, so the looping Help animation is not restarted
    // on each update.
    if (!isInit_ || isDie_ || isHelp_ || !IsVisible()) return;
    const Player* p = scene().player.Get();
    if (!p || !p->isSlow()) return;
    isHelp_ = true;
    PlayAnim(static_cast<int>(EState::Help), 0, true);
}

void Hostage::SetDie() {
    Character::SetDie();
    SetAllEmpty(0.1f);
    if (IGameManager* gm = gameManager()) gm->RemoveAtUpdateList(this);
}

void Hostage::Contact(const AttackParams& attack) {
    if (!isInit_ || isDie_ || !IsVisible()) return;
    IGameManager* gm = gameManager();
    // An arrow still flying after the win must not take the hostage, or the win, away.
    if (gm && gm->State() == GameState::Win) return;
    SetDie();
    if (gm) gm->Lose(LossCauseOf(attack.source));
    const engine::Vec3 pos = transform().position();
    // The blood takes its height from the hit but its x and z from the hostage.
    if (IEffects* fx = effects()) fx->CreateBlood(engine::Vec3{pos.x, attack.local.y, pos.z}, attack.direct);
    CharacterRagdoll* rag = characterRagdoll.Get();
    if (!rag) return;
    const engine::Vec2 launch = LaunchVector(attack);
    // The hit height is compared with a world height: with the head reference at 3.0, a hit at 3.0
    // already launches the head bone, with twice the vector the body would get.
    if (attack.local.y >= HeadHeight())
        StartCoroutine(rag->Launch({rag->boneHeadName}, launch * kHeadBoostFactor));
    else
        StartCoroutine(rag->Launch({rag->boneBodyName}, launch));
}

void Hostage::Reborn(engine::Vec3) {
    if (CharacterRagdoll* rag = characterRagdoll.Get()) rag->Reborn();
    // An earlier glide is dropped so that two tweens do not pull on the same transform.
    move_.Kill();
    // The callback holds a handle instead of this, so a hostage destroyed during the glide is
    // skipped.
    const engine::Handle<Hostage> self(this);
    move_ = engine::Tweens::Move(transform(), restorePosition, kRebornSeconds)
                .SetEase(engine::Ease::OutQuart)
                .OnComplete([self] {
                    if (Hostage* c = self.Get()) c->Init();
                });
}

}  // namespace slowshot
