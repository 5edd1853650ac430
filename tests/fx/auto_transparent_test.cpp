// AutoTransparent: half transparent while the player is behind it, whatever else passes.

#include <gtest/gtest.h>

#include "common/str_tag.h"
#include "engine/core/game_object.h"
#include "engine/fx/sprite_renderer.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "fx/auto_transparent.h"
#include "support/engine_fixture.h"

namespace fx_test {
namespace {

class AutoTransparentTest : public testing_support::EngineTest {
protected:
    AutoTransparentTest() {
        // The physics system has to be added for overlaps to be noticed at all; without it the
        // cover would stay opaque in every case.
        engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
        auto& o = engine::GameObject::Create("cover");
        picture = &o.AddComponent<engine::SpriteRenderer>();
        picture->color = {30, 70, 40, 255};
        o.AddComponent<engine::BoxCollider2D>(engine::Vec2{2.0f, 3.0f}).SetIsTrigger(true);
        cover = &o.AddComponent<slowshot::AutoTransparent>();
    }
    /// A trigger carried by a gravity-free dynamic body, as the player's hit zone is.
    engine::GameObject& MakeZone(const char* tag, engine::Vec2 at) {
        auto& z = engine::GameObject::Create(tag);
        z.SetTag(tag);
        z.transform().SetPosition(engine::Vec3{at, 0.0f});
        // Without gravity a zone stays where the test puts it, rather than falling out of the
        // cover while frames are stepped.
        z.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
        z.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.5f, 1.0f}).SetIsTrigger(true);
        return z;
    }
    engine::SpriteRenderer* picture = nullptr;
    slowshot::AutoTransparent* cover = nullptr;
};

TEST_F(AutoTransparentTest, ThePlayerBehindItMakesItHalfTransparentUntilTheyLeave) {
    // The untagged zone starts on top of the cover and the player well to its side, so the first
    // check sees an overlap that must be ignored.
    engine::GameObject& bullet = MakeZone("Untagged", {0.0f, 0.0f});
    engine::GameObject& player = MakeZone(slowshot::StrTag::Player, {5.0f, 0.0f});
    // A few frames give the physics time to notice the new positions before the picture is read.
    Step(4);
    EXPECT_EQ(picture->color.a, 255) << "only the player counts";

    player.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Step(4);
    // Half of 255 is 127.5, expected here as 128.
    EXPECT_EQ(picture->color.a, 128);
    EXPECT_EQ(picture->color.g, 70) << "colour kept";

    // The other zone leaves while the player stays. A cover that turned opaque on any exit,
    // without looking at who left, would fail the next check.
    bullet.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Step(4);
    EXPECT_EQ(picture->color.a, 128);
    player.transform().SetPosition({-5.0f, 0.0f, 0.0f});
    Step(4);
    EXPECT_EQ(picture->color.a, 255);
}

}  // namespace
}  // namespace fx_test
