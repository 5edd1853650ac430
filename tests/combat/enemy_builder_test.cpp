/*
 * Creates enemies with the builder and compares the finished objects with the kind table, the
 * skeleton and the configuration passed in. One test walks through four kinds and looks at body
 * bounds, trigger zones, animations, gun, bow and rope; the other sets the map's fields to unusual
 * values and looks for them on the enemy. What the builder itself sets is read straight after
 * creation, while slot attachments are read after a frame has been stepped.
 */
#include <gtest/gtest.h>

#include "combat/skeleton_names.h"
#include "common/str_tag.h"
#include "enemy_fixtures.h"
#include "engine/anim/skeleton.h"
#include "engine/core/layers.h"
#include "engine/physics/circle_collider_2d.h"

namespace combat_test {
namespace {

using EnemyID = slowshot::Enemy::EnemyID;
namespace names = slowshot::skeleton_names::enemy;

TEST_F(EnemyTest, EveryKindIsBuiltFromItsSkeleton) {
    struct Case {
        const char* name;
        EnemyID kind;
        bool bow;
        const char* ropeSlot;  // "" for kinds that stand or fly
    };
    const Case cases[] = {
        {"standing archer", EnemyID::Ground, true, ""},
        {"flying archer", EnemyID::Flying, true, ""},
        {"archer on a rope", EnemyID::Rope, true, "rope"},
        {"spider on its thread", EnemyID::Spider, false, "thread"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slowshot::EnemyConfig config;
        config.kind = c.kind;
        // Differs from 1 so that the rope length check below shows the scale being applied.
        config.ropeScale = 1.5f;
        Enemy& e = slowshot::CreateEnemy("enemy", nullptr, {30.0f, 0.0f}, config, &catalogue);  // off screen
        engine::Skeleton& skeleton = *e.skeletonAnimation->skeleton();
        const slowshot::EnemyKindInfo& info = slowshot::EnemyKind(c.kind);

        // The load-time head check uses the table, so the table must match the drawn body.
        const engine::Bounds2D body = slowshot::EnemyBodyBounds(skeleton, info);
        EXPECT_NEAR(body.min.y, info.bottom, 0.02f);
        EXPECT_NEAR(body.max.y, info.top, 0.02f);
        // One height is in world space and the other in skeleton space; they can be compared
        // because the enemy stands at y = 0.
        EXPECT_NEAR(HeadHeight(e), skeleton.FindBone(names::kBoneHead)->skeletonPosition().y, 1e-5f);

        ASSERT_EQ(e.characterTriggers.size(), 2u);
        // Other tests rely on this order: index 0 is the head zone, index 1 the body zone.
        EXPECT_NE(e.characterTriggers[0]->gameObject().GetComponent<engine::CircleCollider2D>(), nullptr)
            << "the head zone comes first";
        for (const auto& zone : e.characterTriggers) {
            EXPECT_TRUE(zone->raycastTrigger);
            EXPECT_EQ(zone->gameObject().layer(), engine::Layers::NameToLayer(slowshot::StrLayer::Enemy));
            EXPECT_TRUE(zone->gameObject().CompareTag(slowshot::StrTag::Enemy));
        }
        ASSERT_EQ(e.animAssets.size(), 9u);
        // The list is indexed by the EState value, so its order has to follow the enum.
        EXPECT_EQ(e.animAssets[static_cast<size_t>(Enemy::EState::Aim)], "Aim");
        EXPECT_EQ(e.gun->gunId, slowshot::DefaultEnemyGun(c.kind, Enemy::EFireType::Normal));

        EXPECT_EQ(static_cast<bool>(e.objBow), c.bow);
        EXPECT_EQ(static_cast<bool>(e.bowBoneFollower), c.bow);
        EXPECT_EQ(static_cast<bool>(e.tfRope), *c.ropeSlot != '\0');
        EXPECT_EQ(static_cast<bool>(e.tfContent), *c.ropeSlot != '\0');
        // The attachments below are checked once the enemy has run its first frame.
        Step();  // started
        if (c.bow) {
            EXPECT_EQ(skeleton.FindSlot(names::kSlotBow)->attachment(), nullptr) << "one bow only";
        }
        if (*c.ropeSlot) {
            EXPECT_EQ(skeleton.FindSlot(c.ropeSlot)->attachment(), nullptr) << "the rope object draws it";
            EXPECT_FLOAT_EQ(e.RopeLength(), 1.5f * Enemy::rope_length_default);
            EXPECT_FALSE(e.tfContent->activeSelf()) << "out of sight until first seen";
        }
        // The step after Destroy gives the engine a frame to finish with this enemy before the
        // next kind is built.
        engine::Destroy(e.gameObject());
        Step();
    }
}

TEST_F(EnemyTest, MapFieldsReachTheEnemy) {
    slowshot::EnemyConfig config;
    config.kind = EnemyID::Ground;
    config.fireType = Enemy::EFireType::Lightning;
    // With no gun named, the fire type picks it: Lightning must give the lightning staff.
    config.gun = slowshot::ItemID::None;
    config.flip = true;
    config.delayFire = 3;
    config.skin = "ninja";
    config.headHeight = 0.5f;
    Enemy& e = slowshot::CreateEnemy("enemy", nullptr, {1.0f, 2.0f}, config, &catalogue);
    EXPECT_EQ(e.gun->gunId, slowshot::ItemID::WEAPON_ENEMY_LIGHTNING);
    EXPECT_EQ(e.shootSoundName, "Enemy_Set_Danh");
    EXPECT_TRUE(e.flip);
    EXPECT_EQ(e.delayFire, 3);
    // The configured height counts from the enemy's position: 2.0 + 0.5 = 2.5.
    EXPECT_FLOAT_EQ(HeadHeight(e), 2.5f);
    ASSERT_NE(e.skeletonAnimation->skeleton()->skin(), nullptr);
    EXPECT_EQ(e.skeletonAnimation->skeleton()->skin()->name, "ninja");
}

}  // namespace
}  // namespace combat_test
