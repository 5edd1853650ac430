/*
 * Builds a target board on a post, reacts to hits on it and draws it as coloured rings. Create
 * sets up a host object and a child trigger zone whose CharacterTrigger points back at the board.
 * Contact counts a hit and restarts two timers, Update runs them down, and Draw turns what is left
 * of them into a flash and a tilt. The same board is also described as a map object type, which
 * checks the size and builds through Create.
 */
#include "combat/practice_target.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "combat/attack_params.h"
#include "combat/character_trigger.h"
#include "common/str_layer.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/render_list.h"

#include "level/camera_manager.h"

namespace slowshot {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kWobbleSwingsPerSecond = 4.0f;

constexpr engine::Color kPostColor{110, 78, 48, 255};
constexpr engine::Color kFlashColor{255, 255, 255, 255};
constexpr engine::Color kHighlightColor{255, 230, 60, 255};
// Outer to inner rings.
constexpr std::array<engine::Color, 4> kRingColors{{
    {235, 235, 225, 255},
    {40, 40, 40, 255},
    {60, 120, 220, 255},
    {220, 50, 40, 255},
}};

}  // namespace

PracticeTarget& PracticeTarget::Create(const std::string& name, engine::Transform* parent,
                                       engine::Vec2 localPosition, float size) {
    engine::GameObject& host = engine::GameObject::Create(name, parent);
    host.transform().SetLocalPosition(engine::Vec3{localPosition, 0.0f});
    PracticeTarget& target = host.AddComponent<PracticeTarget>();
    // Draw reads this field, while the collider below takes its radius from the argument once;
    // changing `size` later resizes the picture but not the hit zone.
    target.size = size;

    engine::GameObject& zone = engine::GameObject::Create("HitZone", &host.transform());
    zone.SetLayer(engine::Layers::NameToLayer(StrLayer::Enemy));
    auto& collider = zone.AddComponent<engine::CircleCollider2D>(size * 0.5f);
    collider.SetIsTrigger(true);
    auto& trigger = zone.AddComponent<CharacterTrigger>();
    trigger.character = &target;
    trigger.raycastTrigger = true;

    target.Init();
    return target;
}

// Leaves the hit count and any running flash or wobble as they are.
void PracticeTarget::Init() {
    isDie_ = false;
    isInit_ = true;
    isLocked = false;
}

void PracticeTarget::Contact(const AttackParams&) {
    ++hitCount_;
    // The timers are set, not added to, so a hit during a wobble starts it again from the upright
    // position.
    flashLeft_ = kFlashSeconds;
    wobbleLeft_ = kWobbleSeconds;
}

float PracticeTarget::wobbleAngle() const {
    if (wobbleLeft_ <= 0.0f) return 0.0f;
    const float elapsed = kWobbleSeconds - wobbleLeft_;
    const float fade = wobbleLeft_ / kWobbleSeconds;
    // Starts at zero and fades out linearly. Halfway, with 0.3 s left, fade is 0.5 and the sine of
    // 2.4 pi is about 0.95, giving a tilt of about 5.7 degrees.
    return kWobbleDegrees * fade * std::sin(2.0f * kPi * kWobbleSwingsPerSecond * elapsed);
}

void PracticeTarget::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // Stopping at exactly zero is what ends the flash and the tilt, as both test for a value above
    // zero.
    if (flashLeft_ > 0.0f) flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    if (wobbleLeft_ > 0.0f) wobbleLeft_ = std::max(0.0f, wobbleLeft_ - dt);
}

void PracticeTarget::Draw(engine::RenderList& list) {
    const engine::Vec2 centre = transform().position().xy();
    const engine::Vec2 foot = centre - engine::Vec2{0.0f, postLength};
    // The board swings about the post's foot, so the post tilts with it.
    const engine::Vec2 board = foot + engine::Rotate(centre - foot, wobbleAngle());
    const std::array<engine::Vec2, 2> post{foot, board};
    list.Line(post, size * 0.12f, kPostColor, order);

    const float radius = size * 0.5f;
    // Drawn beneath the rings and 15% larger, so only a rim shows around the board.
    if (highlighted_) list.Circle(board, radius * 1.15f, kHighlightColor, true, order + 1);
    for (size_t i = 0; i < kRingColors.size(); ++i) {
        // For size 1 the radii are 0.5, 0.375, 0.25 and 0.125; the rising draw order keeps the
        // smaller rings visible.
        const float r = radius * (1.0f - static_cast<float>(i) / static_cast<float>(kRingColors.size()));
        list.Circle(board, r, flashing() ? kFlashColor : kRingColors[i], true,
                    order + 2 + static_cast<int>(i));
    }
}

MapObjectType PracticeTargetMapType() {
    MapObjectType t;
    t.type = "practiceTarget";
    t.validate = [](const PlacedObjectDef& entry, std::string_view, std::vector<MapProblem>& out) {
        WarnUnknownObjectFields(entry.raw, {"size"}, out);
        const engine::JsonValue* v = entry.raw.Find("size");
        if (!v) return;
        const bool number = v->IsNumber();
        // A value that is not a number shares the range error: 5 passes, while 0 and 5.1 are
        // reported.
        const double size = number ? v->AsDouble() : 0.0;
        // Written as a negated range so NaN fails too.
        if (!number || !(size > 0.0 && size <= PracticeTarget::kMaxMapSize))
            out.push_back({MapProblem::Severity::Error, "", "", "size",
                           "must be a number above 0 and at most " +
                               std::to_string(static_cast<int>(PracticeTarget::kMaxMapSize))});
    };
    t.build = [](const PlacedObjectDef& entry, MapBuildContext& ctx) -> engine::GameObject* {
        float size = 1.0f;
        if (const engine::JsonValue& v = entry.raw["size"]; v.IsNumber())
            size = static_cast<float>(v.AsDouble());
        return &PracticeTarget::Create(entry.id, &ctx.parent, entry.position, size).gameObject();
    };
    return t;
}

}  // namespace slowshot
