/*
 * Builds, draws and blows up a barrel that strikes the characters listed on it and sets off the
 * barrels linked to it. OnContact walks the linked barrels and calls Blast on each. isDie_ marks a
 * barrel as spent and stops its drawing, while SetShown turns its hit zone off; Init and IReborn
 * undo both. The raycast methods pass ray events on to the same characters while the barrel is in
 * view, and can start the tutorial hint.
 */
#include "combat/explosive_barrel.h"

#include <array>

#include "combat/prop_support.h"
#include "common/sound_names.h"
#include "common/str_layer.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/render_list.h"
#include "level/camera_manager.h"

namespace slowshot {
namespace {

constexpr engine::Color kBodyColor{196, 52, 38, 255};
constexpr engine::Color kRimColor{70, 60, 56, 255};
constexpr engine::Color kMarkColor{250, 210, 40, 255};

/// Corners of a box of `half` extents around `c`, its corners cut by `cut`.
std::array<engine::Vec2, 8> CutBox(engine::Vec2 c, engine::Vec2 half, float cut) {
    // The corners run counter-clockwise from the bottom edge, so neighbours in the array form the
    // outline. Around the origin, half extents (1, 2) and a cut of 0.25 start at (-0.75, -2) and
    // end at (-1, -1.75).
    return {{{c.x - half.x + cut, c.y - half.y},
             {c.x + half.x - cut, c.y - half.y},
             {c.x + half.x, c.y - half.y + cut},
             {c.x + half.x, c.y + half.y - cut},
             {c.x + half.x - cut, c.y + half.y},
             {c.x - half.x + cut, c.y + half.y},
             {c.x - half.x, c.y + half.y - cut},
             {c.x - half.x, c.y - half.y + cut}}};
}

}  // namespace

ExplosiveBarrel& ExplosiveBarrel::Create(const std::string& name, engine::Transform* parent,
                                         engine::Vec2 localPosition) {
    engine::GameObject& host = engine::GameObject::Create(name, parent);
    host.transform().SetLocalPosition(engine::Vec3{localPosition, 0.0f});
    host.SetLayer(engine::Layers::NameToLayer(StrLayer::Enemy));
    auto& zone = host.AddComponent<engine::BoxCollider2D>(engine::Vec2{kWidth, kHeight});
    zone.SetIsTrigger(true);
    ExplosiveBarrel& barrel = host.AddComponent<ExplosiveBarrel>();
    // SetShown reaches the collider only through this handle; left unset, a spent barrel would
    // keep its hit zone.
    barrel.hitZone = &zone;
    return barrel;
}

void ExplosiveBarrel::Init() {
    isDie_ = false;
    SetShown(true);
    // Registration is what lets the game manager call IReborn later; without a manager it is
    // skipped.
    if (IGameManager* gm = scene().gameManager.Get())
        gm->RegisterRebornable(InterfaceHandle<IRebornable>(*this));
}

engine::Bounds2D ExplosiveBarrel::Bounds() const { return BoxAround(transform(), size); }

bool ExplosiveBarrel::IsVisible() const { return InView(scene(), Bounds()); }

void ExplosiveBarrel::OnContact(const AttackParams&) {
    if (!CanExplode()) return;
    // A work list, not recursion: each barrel is marked before its neighbours are looked at, so
    // a ring of barrels naming each other goes off once each and the chain's depth costs no stack.
    std::vector<engine::Handle<ExplosiveBarrel>> pending{engine::Handle<ExplosiveBarrel>(this)};
    isDie_ = true;
    // Goes by index because emplace_back may move the vector's storage and would break iterators.
    // The size is read afresh on each pass, so barrels added on the way are reached: A linked to B
    // and C, and B to D, go off as A, B, C, D.
    for (size_t i = 0; i < pending.size(); ++i) {
        ExplosiveBarrel* barrel = pending[i].Get();
        if (!barrel) continue;
        barrel->Blast();
        for (const engine::Handle<ExplosiveBarrel>& h : barrel->barrels) {
            ExplosiveBarrel* next = h.Get();
            if (!next || !next->CanExplode()) continue;
            next->isDie_ = true;
            pending.emplace_back(next);
        }
    }
}

void ExplosiveBarrel::Blast() {
    const engine::Vec3 pos = transform().position();
    // One attack is reused for the whole list: these fields are set once, and only the direction
    // changes. From a barrel at (2, 0), a character at (5, 4) gets (3, 4).
    attack_.damage = 1;
    attack_.source = AttackSource::Blast;
    attack_.local = pos.xy();
    for (const engine::Handle<Character>& h : characters) {
        Character* c = h.Get();
        if (!c) continue;
        // Not normalised: the receiver decides how far the blast throws. A character standing
        // exactly on the barrel is thrown straight up rather than along no direction at all.
        attack_.direct = c->transform().position().xy() - pos.xy();
        if (attack_.direct.x == 0.0f && attack_.direct.y == 0.0f) attack_.direct = {0.0f, 1.0f};
        c->Contact(attack_);
    }
    if (IEffects* fx = effects()) fx->CreateFxBarrelExplosion(pos);
    SetShown(false);
    services().audio().PlaySound(sounds::BarrelExplosion);
    // Runs once per barrel, so a chain of three reports three.
    services().dailyQuests().AchieveQuest(kExplodeBarrelsQuest, 1);
}

void ExplosiveBarrel::SetShown(bool shown) {
    // Touches only the hit zone. Drawing depends on isDie_, so the two have to change together.
    if (engine::Collider2D* zone = hitZone.Get()) zone->SetEnabled(shown);
}

void ExplosiveBarrel::OnRaycastIn() {
    if (isShowTutorial_ || !IsVisible()) return;
    if (services().user().level() != kTutorialLevel) return;
    // Set before the wait begins, so further rays during the delay start no second hint. Neither
    // Init nor IReborn clears it.
    isShowTutorial_ = true;
    StartCoroutine(IEShowTutorial());
}

engine::Routine ExplosiveBarrel::IEShowTutorial() {
    co_await engine::Seconds{kTutorialDelay};
    if (IHud* h = hud()) h->OnShowTutorial(TutorialHint::Barrel);
}

void ExplosiveBarrel::OnRaycastOut() {
    if (IsVisible()) PassRaycastOut(characters);
}

void ExplosiveBarrel::OnRaycastLock(engine::Vec2 pos) {
    if (IsVisible()) PassRaycastLock(characters, pos);
}

void ExplosiveBarrel::IReborn(engine::Vec3 rebornPos) {
    // A barrel to the left of the rebirth point stays as it is: for a rebirth at x 10, one at 8 is
    // skipped, while those at 10 and 12 return.
    if (rebornPos.x > transform().position().x) return;
    isDie_ = false;
    SetShown(true);
}

void ExplosiveBarrel::Draw(engine::RenderList& list) {
    if (isDie_) return;
    const engine::Vec2 c = transform().position().xy();
    const engine::Vec2 half = size * 0.5f;
    const auto body = CutBox(c, half, half.x * 0.25f);
    list.Polygon(body, kBodyColor, order);
    // Two steel hoops and a hazard mark.
    for (float y : {-0.3f, 0.3f}) {
        // `y` is a share of the full height: on a barrel 2 high, half.y * 2 * 0.3 puts the hoops
        // 0.6 above and below the middle.
        const std::array<engine::Vec2, 2> hoop{
            {{c.x - half.x, c.y + half.y * 2.0f * y}, {c.x + half.x, c.y + half.y * 2.0f * y}}};
        list.Line(hoop, size.y * 0.07f, kRimColor, order + 1);
    }
    const float r = half.x * 0.45f;
    const std::array<engine::Vec2, 3> mark{
        {{c.x, c.y + r}, {c.x - r, c.y - r * 0.7f}, {c.x + r, c.y - r * 0.7f}}};
    list.Polygon(mark, kMarkColor, order + 2);
}

}  // namespace slowshot
