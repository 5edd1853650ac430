/*
 * Switches off collisions between pairs of named layers: path nodes are first set against the
 * whole layer table, then shorter lists add the pairs that bullets and falling bodies ignore.
 */
#include "game/layer_collisions.h"

#include <initializer_list>

#include "common/str_layer.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_world.h"

namespace slowshot {
namespace {

// Names that resolve to no layer are skipped, so the remaining pairs still apply.
void Ignore(engine::PhysicsWorld& world, const char* layer, std::initializer_list<const char*> others) {
    const int a = engine::Layers::NameToLayer(layer);
    if (a < 0) return;
    for (const char* other : others)
        if (const int b = engine::Layers::NameToLayer(other); b >= 0) world.IgnoreLayerCollision(a, b, true);
}

}  // namespace

void ConfigureLayerCollisions(engine::PhysicsWorld& world) {
    const int nodes = engine::Layers::NameToLayer(StrLayer::Node_Map);
    const int player = engine::Layers::NameToLayer(StrLayer::Player);
    // The last argument means "ignore", so it is false for the player's layer alone; nodes ignore
    // one another too. If either layer is missing, the node pairs stay as they were.
    if (nodes >= 0 && player >= 0)
        for (int layer = 0; layer < engine::Layers::kCount; ++layer)
            world.IgnoreLayerCollision(nodes, layer, layer != player);
    Ignore(world, StrLayer::Bullet_Player,
           {StrLayer::Player, StrLayer::Bullet_Player, StrLayer::Bullet_Enemy, StrLayer::Ragdoll,
            StrLayer::IgnoreRaycast});
    Ignore(world, StrLayer::Bullet_Enemy,
           {StrLayer::Enemy, StrLayer::Bullet_Enemy, StrLayer::Ragdoll, StrLayer::IgnoreRaycast});
    // Falling bodies (ragdolls, dropped bows, a released spike weight) are the enemies' end, not
    // the player's: the player's shot released them.
    Ignore(world, StrLayer::Ragdoll, {StrLayer::Player});
}

}  // namespace slowshot
