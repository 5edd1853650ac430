#include "game/layer_collisions.h"

#include <gtest/gtest.h>

#include <string>

#include "common/str_layer.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/physics_world.h"

namespace {

struct Case {
    const char* a;
    const char* b;
    bool meet;
};

TEST(LayerCollisionsTest, EachSideHitsOnlyWhatItShould) {
    slowshot::RegisterGameLayers();
    engine::PhysicsWorld world(engine::Vec2{0.0f, -10.0f});
    slowshot::ConfigureLayerCollisions(world);
    using L = slowshot::StrLayer;
    const Case cases[] = {
        {L::Node_Map, L::Player, true},
        {L::Node_Map, L::Enemy, false},
        {L::Node_Map, L::Bullet_Player, false},
        // The player's arrows and trap bolts: enemies and props, ground, mirrors; never the player.
        {L::Bullet_Player, L::Enemy, true},
        {L::Bullet_Player, L::Default, true},
        {L::Bullet_Player, L::Iris, true},
        {L::Bullet_Player, L::Player, false},
        {L::Bullet_Player, L::IgnoreRaycast, false},
        // Enemy fire: the player and the ground; it passes barrels, hostages and enemies.
        {L::Bullet_Enemy, L::Player, true},
        {L::Bullet_Enemy, L::Default, true},
        {L::Bullet_Enemy, L::Enemy, false},
        {L::Bullet_Enemy, L::Bullet_Player, false},
        {L::Bullet_Enemy, L::Ragdoll, false},
        // Bodies that are not bullets keep meeting each other (a spike weight falls on enemies),
        // but what falls never strikes the player who shot it down.
        {L::Ragdoll, L::Enemy, true},
        {L::Ragdoll, L::Default, true},
        {L::Ragdoll, L::Player, false},
        {L::Enemy, L::Default, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int a = engine::Layers::NameToLayer(c.a);
        const int b = engine::Layers::NameToLayer(c.b);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        EXPECT_EQ(!world.GetIgnoreLayerCollision(a, b), c.meet);
        EXPECT_EQ(!world.GetIgnoreLayerCollision(b, a), c.meet);
    }
}

}  // namespace
