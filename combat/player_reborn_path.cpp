/*
 * Shapes the revived player's flight as a two-part curve and derives its duration from the
 * distance.
 */
#include "combat/player_reborn_path.h"

namespace slowshot {

engine::BezierPath PlayerRebornPath(engine::Vec3 from, engine::Vec3 rebornPos) {
    const engine::Vec3 c = from;
    const engine::Vec3 r = rebornPos;
    const engine::Vec3 p{(3.0f * c.x + 7.0f * r.x) / 10.0f, r.y + 3.0f, c.z};
    // Keeps the handles beside the apex pointing along the travel: from x 0 to 10 the apex is at 7
    // and s is 1.
    const float s = p.x - c.x > 0.0f ? 1.0f : -1.0f;
    const engine::Vec3 up{0.0f, 1.0f, 0.0f};
    const engine::Vec3 side{s, 0.0f, 0.0f};
    engine::BezierPath path(c);
    path.AddSegment(c + up, p - side, p);
    path.AddSegment(p + side, r + up, r);
    return path;
}

float PlayerRebornSeconds(engine::Vec3 from, engine::Vec3 rebornPos) {
    return (from - rebornPos).Length() / 10.0f;
}

}  // namespace slowshot
