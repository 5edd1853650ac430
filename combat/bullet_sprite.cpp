/*
 * Draws a bullet as a line ending at its position plus a triangular head.
 */
#include "combat/bullet_sprite.h"

#include "engine/core/game_object.h"
#include "engine/render/render_list.h"

namespace slowshot {

void BulletSprite::Draw(engine::RenderList& list) {
    const engine::Vec2 tip = transform().position().xy();
    // Bullets fly along their up axis.
    const engine::Vec2 ahead = transform().up();
    const engine::Vec2 side{-ahead.y, ahead.x};
    const engine::Vec2 shaft[] = {tip - ahead * length, tip};
    list.Line(shaft, width, color, 60);
    // With length 0.6, head is 0.15: the point lies 0.075 past the tip, the base 0.075 behind it,
    // and each base corner 0.06 to the side.
    const float head = length * 0.25f;
    const engine::Vec2 arrowHead[] = {tip + ahead * (head * 0.5f),
                                      tip - ahead * (head * 0.5f) + side * (head * 0.4f),
                                      tip - ahead * (head * 0.5f) - side * (head * 0.4f)};
    list.Polygon(arrowHead, color, 61);
}

}  // namespace slowshot
