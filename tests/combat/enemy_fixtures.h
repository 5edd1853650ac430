#pragma once

// Enemies of the shipped skeletons in the player's small scene: the real player (for its aiming
// phase and body centre), a straight map path the shots lead along, the shipped bullet templates,
// and fakes that log missions, effects, the profile's level and the game mode.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "combat/attack_params.h"
#include "combat/base_bullet.h"
#include "combat/bullet_library.h"
#include "combat/enemy.h"
#include "combat/enemy_builder.h"
#include "common/str_layer.h"
#include "engine/path/bezier_path.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "level/map.h"
#include "level/map_manager.h"
#include "level/path_curve.h"
#include "level/path_follow.h"
#include "player_fixtures.h"

namespace combat_test {

/// The player stands at (-5, 0) (its body centre about a unit higher), running; the map's path
/// runs along y = 0 from x = -5 at kMapSpeed. Enemy guns: WEAPON_ENEMY (speed 10), the lightning
/// staff, and WEAPON_ENEMY_6_7 with speed 0.
class EnemyTest : public PlayerTest {
protected:
    using Enemy = slowshot::Enemy;
    static constexpr float kMapSpeed = 4.0f;
    static constexpr slowshot::ItemID kEnemyBow = slowshot::ItemID::WEAPON_ENEMY;
    static constexpr slowshot::ItemID kStaff = slowshot::ItemID::WEAPON_ENEMY_LIGHTNING;
    static constexpr slowshot::ItemID kStill = slowshot::ItemID::WEAPON_ENEMY_6_7;

    EnemyTest() {
        slowshot::RegisterGameLayers();
        engine->AddSystem(std::make_unique<engine::PhysicsWorld>(engine::Vec2{0.0f, -10.0f}));
        engine->AddSystem(std::make_unique<engine::TweenSystem>());
        profile.userLevel = 5;
        auto& records = catalogue.weaponGroups.back().weaponDataCollection;
        records.push_back(EnemyRecord(kEnemyBow, "Bullets/EnemyArrow", 10.0f));
        records.push_back(EnemyRecord(kStaff, "Bullets/EnemyLightning", 30.0f));
        records.push_back(EnemyRecord(kStill, "Bullets/EnemyArrow", 0.0f));
        for (auto id : {slowshot::ItemID::WEAPON_ENEMY_GOBLIN, slowshot::ItemID::WEAPON_ENEMY_NINJA,
                        slowshot::ItemID::WEAPON_ENEMY_SPIDER})
            records.push_back(EnemyRecord(id, "Bullets/EnemyArrow", 10.0f));
        library = &engine::GameObject::Create("Bullets").AddComponent<slowshot::BulletLibrary>();
        scene->bullets = library;

        auto& mapObject = engine::GameObject::Create("Map");
        map = &mapObject.AddComponent<slowshot::Map>();
        map->SetScene(scene);
        auto& segment = engine::GameObject::Create("Path_1", &mapObject.transform());
        auto& curve =
            segment.AddComponent<slowshot::PathCurve>(engine::BezierPath::Line({-5, 0, 0}, {95, 0, 0}));
        auto& follow = segment.AddComponent<slowshot::PathFollow>();
        follow.pathCurve = &curve;
        map->pathFollows.emplace_back(&follow);
        EXPECT_TRUE(map->Init(kMapSpeed));
        maps = &engine::GameObject::Create("MapManager").AddComponent<slowshot::MapManager>();
        maps->SetScene(scene);
        maps->Adopt(*map);
        scene->maps = maps;

        StartRunning();
        player->OnStart({-5.0f, 0.0f, 0.0f});
        Step();
    }

    static slowshot::GunData EnemyRecord(slowshot::ItemID id, const char* bullet, float speed) {
        slowshot::GunData d;
        d.name = "enemy";
        d.id = id;
        d.bullet = bullet;
        d.speed = speed;
        d.damage = 1;
        d.groupID = slowshot::WeaponGroupID::EnemyBow;
        return d;
    }

    /// An enemy at `at`, started (one frame stepped). Head zone first, then the body zone.
    Enemy& MakeEnemy(slowshot::EnemyConfig config = {}, engine::Vec2 at = {2.0f, 0.0f}) {
        if (config.gun == slowshot::ItemID::None) config.gun = kEnemyBow;
        Enemy& e = slowshot::CreateEnemy("enemy", nullptr, at, config, &catalogue);
        slowshot::GiveScene(e.gameObject(), scene);
        Step();
        return e;
    }

    /// Puts the player into (or out of) its slow-motion aiming phase.
    void SetAiming(bool slow) {
        slowshot::PlayerStateParams p;
        p.changeState = false;
        p.slow = slow;
        Orders(p);
    }

    /// One sweep of the aim line over the enemy's zones.
    static void Sweep(Enemy& e) {
        e.characterTriggers[0]->OnRaycastIn();
        e.characterTriggers[1]->OnRaycastIn();
        e.characterTriggers[1]->OnRaycastOut();
        e.characterTriggers[0]->OnRaycastOut();
    }

    /// A hit by an arrow flying along `direct` that lands at `local`.
    static slowshot::AttackParams Hit(engine::Vec2 local, engine::Vec2 direct = {1.0f, 0.0f}) {
        slowshot::AttackParams a;
        a.damage = 1;
        a.local = local;
        a.direct = direct;
        return a;
    }

    /// Enemy bullets in flight.
    std::vector<slowshot::BaseBullet*> EnemyShots() const {
        std::vector<slowshot::BaseBullet*> out;
        for (auto* b : engine->FindObjectsOfType<slowshot::BaseBullet>())
            if (b->isInit()) out.push_back(b);
        return out;
    }

    float HeadHeight(const Enemy& e) const { return e.tfHead->transform().position().y; }

    testing_support::FakeServices& quests = fakes.services;
    testing_support::FakeEffects& enemyFx = fakes.effects;
    testing_support::FakeServices& profile = fakes.services;
    slowshot::BulletLibrary* library = nullptr;
    slowshot::Map* map = nullptr;
    slowshot::MapManager* maps = nullptr;
};

}  // namespace combat_test
