/*
 * Builds, runs and draws a hanging spiked weight that a hit on its holder releases. The flag
 * isDone_ ties the parts together: a contact sets it and makes the weight's body dynamic, a revive
 * clears it and makes the body kinematic again, and drawing and look-ahead notices depend on it.
 * The head does not read that flag; it judges by the body's type and speed whether a touch is a
 * strike. The scene must be set before Init, which registers the trap with that scene's game
 * manager.
 */
#include "combat/spike_trap.h"

#include <array>

#include "combat/contact_interface.h"
#include "combat/prop_support.h"
#include "common/sound_names.h"
#include "common/str_layer.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/render_list.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "level/camera_manager.h"

namespace slowshot {
namespace {

constexpr engine::Color kHolderColor{92, 84, 78, 255};
constexpr engine::Color kChainColor{150, 146, 140, 255};
constexpr engine::Color kWeightColor{70, 66, 72, 255};
constexpr engine::Color kSpikeColor{200, 200, 206, 255};
constexpr int kSpikes = 5;
/// The head's trigger reaches a little below the solid block, so it touches what the weight
/// lands on before the block stops on it.
constexpr float kHeadReach = 0.05f;

}  // namespace

// Builds three nested objects: holder, weight, head. Only the weight gets a rigid body, so the
// head moves with it and looks its body up through its parents.
SpikeTrap& SpikeTrap::Create(const std::string& name, engine::Transform* parent, engine::Vec2 localPosition,
                             engine::Vec2 weightOffset) {
    engine::GameObject& host = engine::GameObject::Create(name, parent);
    host.transform().SetLocalPosition(engine::Vec3{localPosition, 0.0f});
    host.SetLayer(engine::Layers::NameToLayer(StrLayer::Enemy));
    SpikeTrap& trap = host.AddComponent<SpikeTrap>();
    // The trigger takes its size here, once. Bounds and Draw read `size` on each call, so a later
    // change to it would not reach this collider.
    auto& zone = host.AddComponent<engine::BoxCollider2D>(trap.size);
    zone.SetIsTrigger(true);

    // The weight rides the Ragdoll layer: it lands on the ground and on bodies, and neither the
    // aim line nor bullets take it for a target or a mirror.
    const int ragdoll = engine::Layers::NameToLayer(StrLayer::Ragdoll);
    engine::GameObject& weight = engine::GameObject::Create("BayChong", &host.transform());
    weight.SetLayer(ragdoll);
    weight.transform().SetLocalPosition(engine::Vec3{weightOffset, 0.0f});
    engine::Rigidbody2DDef def;
    def.bodyType = engine::BodyType2D::Kinematic;
    def.sleepingAllowed = false;
    weight.AddComponent<engine::Rigidbody2D>(def);
    // One solid box covers block and spikes: 0.35 + 0.25 = 0.6 high. The offset of 0.175 - 0.3 =
    // -0.125 keeps its top at the block's top, so it spans 0.175 down to -0.425 around the
    // weight's origin.
    const float solidHeight = kWeightHeight + kSpikeLength;
    auto& solid = weight.AddComponent<engine::BoxCollider2D>(engine::Vec2{kWeightWidth, solidHeight});
    solid.SetOffset({0.0f, kWeightHeight * 0.5f - solidHeight * 0.5f});

    engine::GameObject& head = engine::GameObject::Create("TaBayChong", &weight.transform());
    head.SetLayer(ragdoll);
    // The head's box is 0.3 high and centred at -0.175 - 0.125 - 0.025 = -0.325. It runs from the
    // block's underside at -0.175 to -0.475, which is 0.05 below the solid box.
    const float headY = -kWeightHeight * 0.5f - kSpikeLength * 0.5f - kHeadReach * 0.5f;
    head.transform().SetLocalPosition({0.0f, headY, 0.0f});
    auto& spikes =
        head.AddComponent<engine::BoxCollider2D>(engine::Vec2{kWeightWidth, kSpikeLength + kHeadReach});
    spikes.SetIsTrigger(true);
    head.AddComponent<SpikeWeight>();

    trap.objWeight = &weight;
    return trap;
}

void SpikeTrap::SetScene(SceneRef scene) {
    if (engine::GameObject* weight = objWeight.Get())
        if (auto* head = weight->GetComponentInChildren<SpikeWeight>(true)) head->SetScene(scene);
    // Comes last because it moves `scene` away; the head has to get its copy before that.
    SceneComponent::SetScene(std::move(scene));
}

void SpikeTrap::Init() {
    isDone_ = false;
    // Must run while the weight still hangs: the position read here is the one every revive glides
    // back to. It is local, so it stays relative to the holder.
    if (const engine::GameObject* weight = objWeight.Get())
        weightRebornPosition = weight->transform().localPosition();
    if (IGameManager* gm = scene().gameManager.Get())
        gm->RegisterRebornable(InterfaceHandle<IRebornable>(*this));
}

engine::Rigidbody2D* SpikeTrap::WeightBody() const {
    const engine::GameObject* weight = objWeight.Get();
    return weight ? weight->GetComponent<engine::Rigidbody2D>() : nullptr;
}

engine::Bounds2D SpikeTrap::Bounds() const { return BoxAround(transform(), size); }

bool SpikeTrap::IsVisible() const { return InView(scene(), Bounds()); }

void SpikeTrap::OnContact(const AttackParams&) {
    // The flag makes the release happen once: further hits neither touch the body nor repeat the
    // sound until a revive clears it.
    if (isDone_ || !IsVisible()) return;
    isDone_ = true;
    if (engine::Rigidbody2D* body = WeightBody()) body->SetBodyType(engine::BodyType2D::Dynamic);
    services().audio().PlaySound(sounds::SpikeTrapShot);
}

void SpikeTrap::OnRaycastIn() {
    // The level is compared first, so other levels never read or write the preference.
    if (services().user().level() != kTutorialLevel) return;
    engine::PreferenceStore& prefs = engine::Preferences::Store();
    if (prefs.GetInt(kTutorialKey, 0) != 0) return;
    prefs.SetInt(kTutorialKey, 1);
    if (IHud* h = hud()) h->OnShowTutorial(TutorialHint::SpikeTrap);
}

void SpikeTrap::OnRaycastOut() {
    if (!isDone_ && IsVisible()) PassRaycastOut(characters);
}

void SpikeTrap::OnRaycastLock(engine::Vec2 pos) {
    if (!isDone_ && IsVisible()) PassRaycastLock(characters, pos);
}

void SpikeTrap::IReborn(engine::Vec3 rebornPos) {
    // Only a trap at or to the right of the revive point is reset. With the trap at x = 12, a
    // revive at 10 or 12 re-arms it, and one at 15 leaves it as it is.
    if (rebornPos.x > transform().position().x) return;
    isDone_ = false;
    engine::GameObject* weight = objWeight.Get();
    if (!weight) return;
    if (engine::Rigidbody2D* body = WeightBody()) {
        // Kinematic first, so that gravity no longer pulls on the weight while the tween moves it.
        body->SetBodyType(engine::BodyType2D::Kinematic);
        // A kinematic body keeps its velocity: left as it fell, it would drift off the glide.
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
    // The weight may have tipped over in its fall. The tween restores only the position, so the
    // rotation is reset at once.
    weight->transform().SetLocalRotation(0.0f);
    // A glide from an earlier revive may still be running; two tweens would both write the
    // weight's position.
    move_.Kill();
    move_ = engine::Tweens::LocalMove(weight->transform(), weightRebornPosition, kRebornSeconds)
                .SetEase(engine::Ease::OutQuart);
}

void SpikeTrap::Draw(engine::RenderList& list) {
    const engine::Vec2 c = transform().position().xy();
    const engine::Vec2 half = size * 0.5f;
    const std::array<engine::Vec2, 2> mount{{{c.x, c.y + half.y}, {c.x, c.y + half.y + 30.0f}}};
    list.Line(mount, 0.04f, kChainColor, order);
    const std::array<engine::Vec2, 4> holder{{{c.x - half.x, c.y - half.y},
                                              {c.x + half.x, c.y - half.y},
                                              {c.x + half.x, c.y + half.y},
                                              {c.x - half.x, c.y + half.y}}};
    list.Polygon(holder, kHolderColor, order + 1);

    const engine::GameObject* weight = objWeight.Get();
    if (!weight) return;
    const engine::Transform& w = weight->transform();
    // The chain is drawn only while the weight is held. Its lower end is the top of the block in
    // world space, so it follows the weight as it glides back.
    if (!isDone_) {
        const std::array<engine::Vec2, 2> chain{
            {{c.x, c.y - half.y}, w.TransformPoint({0.0f, kWeightHeight * 0.5f})}};
        list.Line(chain, 0.05f, kChainColor, order);
    }
    const float hw = kWeightWidth * 0.5f;
    const float hh = kWeightHeight * 0.5f;
    // Corners pass through the weight's transform, so the drawn block falls and tilts with the
    // body.
    const std::array<engine::Vec2, 4> block{{w.TransformPoint({-hw, -hh}), w.TransformPoint({hw, -hh}),
                                             w.TransformPoint({hw, hh}), w.TransformPoint({-hw, hh})}};
    list.Polygon(block, kWeightColor, order + 2);
    // Each spike is 0.9 / 5 = 0.18 wide. The first runs from x = -0.45 to -0.27 with its tip at
    // -0.36, and the tips reach y = -0.425, the bottom of the solid box.
    const float step = kWeightWidth / kSpikes;
    for (int i = 0; i < kSpikes; ++i) {
        const float x0 = -hw + step * static_cast<float>(i);
        const std::array<engine::Vec2, 3> spike{{w.TransformPoint({x0, -hh}),
                                                 w.TransformPoint({x0 + step, -hh}),
                                                 w.TransformPoint({x0 + step * 0.5f, -hh - kSpikeLength})}};
        list.Polygon(spike, kSpikeColor, order + 3);
    }
}

void SpikeWeight::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::Rigidbody2D* body = gameObject().GetComponentInParent<engine::Rigidbody2D>();
    // Up is positive, so falling means a negative y velocity: -3 strikes, while -0.5 or slower
    // does not. The body type is tested too, which rules out a held or gliding weight whatever its
    // speed.
    if (!body || body->bodyType() != engine::BodyType2D::Dynamic || !(body->velocity().y < -kMinFallSpeed))
        return;
    attackParams.damage = kDamage;
    attackParams.source = AttackSource::Trap;
    // The hit points along the head's own down axis, so a tilted weight strikes at a slant.
    attackParams.direct = -transform().up();
    attackParams.local = transform().position().xy();
    // Only a receiver on the touched collider's own object is hit. Plain ground without one still
    // gets the sound below.
    if (auto* receiver = other.gameObject().GetComponent<ContactInterface>())
        receiver->OnContact(attackParams);
    services().audio().PlaySound(sounds::SpikeTrapFall);
}

}  // namespace slowshot
