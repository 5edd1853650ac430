/*
 * Turns a slamming hand bone into one hit on the boss's player, and tells from the animation track
 * whether the slam that was started is still running.
 */
#include "combat/boss_hand_strike.h"

#include "combat/boss_base.h"
#include "combat/player.h"
#include "common/str_layer.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/track_entry.h"
#include "engine/core/layers.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"

namespace slowshot {

bool StrikeWithHand(BossBase& boss, const engine::Bone* hand, uint16_t targetMask, AttackParams& attack,
                    engine::Handle<engine::Collider2D>& found) {
    Player* target = boss.player();
    if (!hand || !target) return false;
    const engine::Vec3 at = boss.BoneWorld(hand);
    const auto hits = engine::PhysicsWorld::Get().OverlapCircle(at.xy(), kHandStrikeRadius, targetMask, true);
    if (hits.empty()) return false;
    // `found` and `attack` are written only on a strike; the early returns leave them as the
    // caller passed them.
    found = hits.front();
    attack.local = target->origin().xy();
    attack.direct = at.x < target->origin().x ? engine::Vec2{1.0f, 0.0f} : engine::Vec2{-1.0f, 0.0f};
    target->Contact(attack);
    return true;
}

bool SlamWatch::Playing(const engine::AnimationState* state, int track) const {
    // Without the test for a null entry, an empty track would compare equal to a slam that was
    // never started.
    const auto entry = entry_.lock();
    return state && entry && state->GetCurrent(track) == entry && !entry->IsComplete();
}

uint16_t DefaultHandTargetMask() { return engine::Layers::GetMask({StrLayer::Player}); }

}  // namespace slowshot
