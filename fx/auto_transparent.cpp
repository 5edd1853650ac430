/*
 * Counts the player's trigger contacts and changes the picture's alpha only when the count leaves
 * or returns to zero, so a player with several colliders does not flicker it.
 */
#include "fx/auto_transparent.h"

#include "common/str_tag.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

namespace slowshot {

void AutoTransparent::Awake() {
    if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
}

void AutoTransparent::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(StrTag::Player)) return;
    if (overlaps_++ == 0) SetAlpha(kBehindAlpha);
}

void AutoTransparent::OnTriggerExit2D(engine::Collider2D& other) {
    // An exit with no counted enter is ignored, keeping the count from going negative.
    if (!other.gameObject().CompareTag(StrTag::Player) || overlaps_ == 0) return;
    if (--overlaps_ == 0) SetAlpha(1.0f);
}

void AutoTransparent::SetAlpha(float alpha) {
    if (engine::SpriteRenderer* r = renderer.Get()) r->color = r->color.WithAlpha(alpha);
}

}  // namespace slowshot
