/*
 * Draws a box in an object's local space as a translucent fill, an outline and an optional label.
 * Both public functions check the global visibility switch, choose a centre and size, and leave
 * the drawing to one shared helper.
 */
#include "level/trigger_gizmo.h"

#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/render_list.h"

namespace slowshot {
namespace {

constexpr float kLabelPx = 12.0f;
constexpr float kOutlineWidth = 0.03f;

// Takes centre and size in local units and transforms each corner separately, so the picture
// follows the object's rotation and scale as well as its position.
void DrawBox(engine::RenderList& list, const engine::Transform& t, engine::Vec2 center, engine::Vec2 size,
             engine::Color color, std::string_view label) {
    const engine::Vec2 h = size * 0.5f;
    // The first corner is repeated to close the outline; the fill takes only the first four. Size
    // 2 by 1 around the origin gives corners at x -1 and 1, y -0.5 and 0.5.
    const std::array<engine::Vec2, 5> corners{t.TransformPoint(center + engine::Vec2{-h.x, -h.y}),
                                              t.TransformPoint(center + engine::Vec2{h.x, -h.y}),
                                              t.TransformPoint(center + engine::Vec2{h.x, h.y}),
                                              t.TransformPoint(center + engine::Vec2{-h.x, h.y}),
                                              t.TransformPoint(center + engine::Vec2{-h.x, -h.y})};
    list.Polygon(std::span<const engine::Vec2>(corners.data(), 4), color.WithAlpha(0.25f),
                 MapDrawOrder::kTrigger);
    list.Line(corners, kOutlineWidth, color.WithAlpha(0.8f), MapDrawOrder::kTrigger);
    // The label's anchor lies 0.25 local units above the top edge, so it moves and scales with the
    // box.
    if (!label.empty())
        list.Text(t.TransformPoint(center + engine::Vec2{0.0f, h.y + 0.25f}), label, kLabelPx, color,
                  engine::TextAlign::Center, MapDrawOrder::kLabel, engine::DrawSpace::World);
}

}  // namespace

void DrawTriggerGizmo(engine::RenderList& list, const engine::Component& owner, engine::Color color,
                      std::string_view label) {
    if (!MapGizmos::visible) return;
    const auto* box = owner.GetComponent<engine::BoxCollider2D>();
    // Without a collider the box is 1 by 1 at the object's origin; a disabled collider passes a
    // fainter colour.
    DrawBox(list, owner.transform(), box ? box->offset() : engine::Vec2{},
            box ? box->size() : engine::Vec2{1, 1}, box && !box->enabled() ? color.WithAlpha(0.4f) : color,
            label);
}

void DrawBoxGizmo(engine::RenderList& list, const engine::Component& owner, engine::Vec2 size,
                  engine::Color color, std::string_view label) {
    if (!MapGizmos::visible) return;
    DrawBox(list, owner.transform(), {}, size, color, label);
}

}  // namespace slowshot
