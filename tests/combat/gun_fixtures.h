#pragma once

// Guns, bullets and the aim line in a small scene: the character scene (game manager, camera)
// plus fake HUD, mission and effect seams, a two-weapon catalogue, the shipped bullet templates,
// and targets that log the notices they hear.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_fixtures.h"
#include "combat/base_bullet.h"
#include "combat/base_gun.h"
#include "combat/bullet_library.h"
#include "combat/contact_interface.h"
#include "combat/raycast_interface.h"
#include "common/pool_manager.h"
#include "common/services/daily_quests.h"
#include "common/str_layer.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider_2d.h"

namespace combat_test {

/// A target zone that logs what reaches it.
class LoggingTarget : public engine::Component,
                      public slowshot::RaycastInterface,
                      public slowshot::ContactInterface {
public:
    void OnRaycastIn() override { calls.push_back("in"); }
    void OnRaycastOut() override { calls.push_back("out"); }
    void OnRaycastLock(engine::Vec2) override { calls.push_back("lock"); }
    void OnContact(const slowshot::AttackParams& a) override {
        calls.push_back("contact");
        lastDirect = a.direct;
    }
    int Count(std::string_view what) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), what));
    }
    std::vector<std::string> calls;
    engine::Vec2 lastDirect;
};

class GunTest : public CharacterTest {
protected:
    GunTest() {
        slowshot::RegisterGameLayers();
        catalogue.weaponGroups.push_back({"Simple", slowshot::WeaponGroupID::Simple, {}});
        AddRecord(slowshot::ItemID::WEAPON_SINGLE_STEEL_BOW, slowshot::EGunType::SINGLE, 1, 0.0f, 3);
        AddRecord(slowshot::ItemID::WEAPON_BURST_GIANT_CRYSTAL, slowshot::EGunType::BURST, 3, 0.125f, 3);
        AddRecord(slowshot::ItemID::WEAPON_AUTOMATIC_STEEL_TEMPEST, slowshot::EGunType::AUTOMATIC, 1, 0.0f,
                  10);
        library = &engine::GameObject::Create("Bullets").AddComponent<slowshot::BulletLibrary>();
        scene->bullets = library;
    }

    void AddRecord(slowshot::ItemID id, slowshot::EGunType type, int perShot, float nextBullet,
                   int capacity) {
        slowshot::GunData d;
        d.name = "test";
        d.id = id;
        d.bullet = "Bullets/Arrow";
        d.typeBullet = type;
        d.speed = 10.0f;
        d.damage = 10;
        d.bulletPerShot = perShot;
        d.timeNextBullet = nextBullet;
        d.timeNextShot = 0.125f;
        d.maxCapacity = capacity;
        catalogue.weaponGroups[0].weaponDataCollection.push_back(d);
    }

    template <class G>
    G& MakeGun(slowshot::ItemID id, bool playerGun = true) {
        G& g = engine::GameObject::Create("gun").AddComponent<G>();
        g.gunId = id;
        g.isPlayerGun = playerGun;
        g.catalogue = &catalogue;
        g.SetScene(scene);
        g.Init();
        return g;
    }

    /// A static trigger box on `layer` with a logging target (or a `T` derived from one).
    template <class T = LoggingTarget>
    T& MakeTarget(engine::Vec2 at, engine::Vec2 size, const char* layer = slowshot::StrLayer::Enemy,
                  const char* tag = "Untagged") {
        auto& go = engine::GameObject::Create("target");
        go.SetLayer(engine::Layers::NameToLayer(layer));
        go.SetTag(tag);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        return go.AddComponent<T>();
    }

    /// Bullets in the pool's hands or in flight.
    std::vector<slowshot::BaseBullet*> InFlight() const {
        std::vector<slowshot::BaseBullet*> out;
        for (auto* b : engine->FindObjectsOfType<slowshot::BaseBullet>())
            if (b->isInit()) out.push_back(b);
        return out;
    }

    /// Shots that counted for the "Fire_Bullets" mission.
    int FiredForMissions() const { return fakes.services.Total(slowshot::kFireBulletsQuest); }

    testing_support::FakeHud& hud = fakes.hud;
    testing_support::FakeEffects& fx = fakes.effects;
    slowshot::GunDataManager catalogue;
    slowshot::BulletLibrary* library = nullptr;
};

}  // namespace combat_test
