/*
 * Handles a checkpoint's flag, its progress report and its revive point. A contact plays the
 * sound, raises the flag, reports the id to the enclosing Map and then turns the collider off,
 * which is what stops a second pass. flagAnimation mirrors the last animation asked for, with or
 * without a skeleton, and Draw chooses the raised or lowered flag from it.
 */
#include "level/check_point.h"

#include <array>
#include <string>

#include "common/sound_names.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/render_list.h"
#include "level/map.h"
#include "level/trigger_gizmo.h"

namespace slowshot {

void CheckPoint::Start() {
    collider2D = GetComponent<engine::Collider2D>();
    Play("check1");
}

void CheckPoint::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
    // Two colliders entering in one step would otherwise pass it twice.
    engine::Collider2D* own = collider2D.Get();
    if (own && !own->enabled()) return;
    services().audio().PlaySound(sounds::CheckPoint);
    Play("check2");
    // Overwrites flagAnimation at once, so it already reads "check3" while a skeleton still has
    // "check2" to play.
    Queue("check3");
    // Outside a Map the flag still rises, but no progress is recorded.
    if (Map* map = gameObject().GetComponentInParent<Map>()) map->OnCheckPointPassed(id);
    if (own) own->SetEnabled(false);
}

// Changes the flag alone; the collider keeps its state, so a checkpoint not yet passed can still
// be.
void CheckPoint::Show() { Play("check3"); }

engine::Vec3 CheckPoint::RevivePosition() const {
    if (const engine::GameObject* marker = tfRevive.Get()) return marker->transform().position();
    return transform().position();
}

void CheckPoint::Play(std::string_view name) {
    flagAnimation = name;
    if (IFlagAnimation* flag = skeletonAnimation.Get()) flag->SetAnimation(0, name, false);
}

void CheckPoint::Queue(std::string_view name) {
    // Without a skeleton the queued animation is where the flag settles.
    flagAnimation = name;
    if (IFlagAnimation* flag = skeletonAnimation.Get()) flag->AddAnimation(0, name, false, 0.0f);
}

void CheckPoint::Draw(engine::RenderList& list) {
    if (!drawGizmo) return;
    const engine::Color color{90, 230, 120, 255};
    // Built at the first draw and then kept, so a later change of id would not show.
    if (gizmoLabel_.empty()) gizmoLabel_ = "CP " + std::to_string(id);
    DrawTriggerGizmo(list, *this, color, gizmoLabel_);
    const engine::Transform& t = transform();
    const std::array<engine::Vec2, 2> pole{t.TransformPoint({0.0f, -1.0f}), t.TransformPoint({0.0f, 1.0f})};
    list.Line(pole, 0.05f, engine::Color{230, 230, 230, 255}, MapDrawOrder::kTrigger);
    const bool raised = flagAnimation != "check1" && !flagAnimation.empty();
    // Raised, the flag hangs from 1.0 to 0.6 on a pole that runs from -1 to 1; lowered, from 0 to
    // -0.4.
    const float top = raised ? 1.0f : 0.0f;
    const std::array<engine::Vec2, 3> flag{t.TransformPoint({0.0f, top}),
                                           t.TransformPoint({0.6f, top - 0.2f}),
                                           t.TransformPoint({0.0f, top - 0.4f})};
    list.Polygon(flag, raised ? color : engine::Color{200, 60, 60, 255}, MapDrawOrder::kLabel);
    const engine::Vec3 revive = RevivePosition();
    list.Circle(revive.xy(), 0.1f, color, false, MapDrawOrder::kLabel);
}

}  // namespace slowshot
