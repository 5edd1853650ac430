#pragma once

namespace engine {
class PhysicsWorld;
}

namespace slowshot {

/// Which layers' colliders meet in the game scene. Path nodes and triggers answer the player's
/// hit zone only; the player's arrows (and the traps' bolts, which fly on the same layer) meet
/// enemies, props, ground and mirrors but never the player; enemy fire meets the player and the
/// ground but passes barrels, hostages and other enemies; bullets never meet bullets, ragdolls or
/// what the aim line ignores (covers); falling bodies (ragdolls, a released spike weight) never
/// meet the player.
void ConfigureLayerCollisions(engine::PhysicsWorld& world);

}  // namespace slowshot
