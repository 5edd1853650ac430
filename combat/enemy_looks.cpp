/*
 * Draws an attachment and a hanging rope from their objects' current transforms, so the picture
 * follows any move, turn or scaling of the object.
 */
#include "combat/enemy_looks.h"

#include <array>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/render_list.h"

namespace slowshot {

void EnemyAttachmentLook::Draw(engine::RenderList& list) {
    const engine::Affine2 m = transform().LocalToWorld();
    switch (attachment.shape) {
        case engine::AttachmentShape::Polygon:
        case engine::AttachmentShape::Rect:
            points_.clear();
            for (engine::Vec2 p : attachment.points) points_.push_back(m.Apply(p));
            if (points_.size() >= 3) list.Polygon(points_, attachment.color, order);
            break;
        case engine::AttachmentShape::Circle:
            // A circle has one radius, so it takes the mean scale: under a scale of 2 by 8 the
            // determinant is 16, its root 4, and a radius of 0.1 draws as 0.4. A mirrored object
            // has a negative determinant, which fabs keeps from turning into NaN.
            list.Circle(m.Apply(attachment.offset), attachment.radius * std::sqrt(std::fabs(m.Determinant())),
                        attachment.color, true, order);
            break;
        case engine::AttachmentShape::Sprite:
            list.Sprite(attachment.path, m.Apply(attachment.offset), {attachment.width, attachment.height},
                        transform().rotation() + attachment.rotation, attachment.color, order);
            break;
    }
}

void EnemyRopeLook::Draw(engine::RenderList& list) {
    const engine::Transform& t = transform();
    const std::array<engine::Vec2, 2> line{t.TransformPoint({0.0f, 0.0f}), t.TransformPoint({0.0f, length})};
    list.Line(line, width, color, order);
}

}  // namespace slowshot
