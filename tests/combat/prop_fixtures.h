#pragma once

// Props in the gun scene (game manager, measured camera at the origin seeing x -8.89 .. 8.89 and
// y -5 .. 5, bullet templates): fakes for the missions, effects, sounds and the profile's level,
// and victims that record the hits and look-ahead notices they are handed.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "combat/attack_params.h"
#include "combat/character_trigger.h"
#include "common/str_layer.h"
#include "common/str_tag.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "gun_fixtures.h"

namespace combat_test {

/// A character on the test skeleton that records what reaches it; by default it dies from a
/// hit as an enemy does (a boss would not).
class Victim : public slowshot::Character {
public:
    struct Hit {
        int damage;
        engine::Vec2 direct;
        engine::Vec2 local;
        slowshot::AttackSource source;
    };
    void Contact(const slowshot::AttackParams& attack) override {
        if (isDie()) return;
        hits.push_back({attack.damage, attack.direct, attack.local, attack.source});
        if (diesOnHit) SetDie();
    }
    void RaycastOut() override { ++outs; }
    void RaycastLock(engine::Vec2 pos) override {
        locks.push_back(pos);
        Character::RaycastLock(pos);
    }

    bool diesOnHit = true;
    std::vector<Hit> hits;
    std::vector<engine::Vec2> locks;
    int outs = 0;
};

class PropTest : public GunTest {
protected:
    PropTest() { user.userLevel = 1; }

    /// A started victim standing at `at`; with a hit zone when `zone`: a trigger on the Enemy
    /// layer, 0.3 wide, 1 up from its origin, on a gravity-free dynamic body as zones moved by code
    /// are.
    Victim& MakeVictim(const std::string& name, engine::Vec2 at, bool zone = false) {
        Victim& v = MakeSkeletonObject<Victim>(name, engine::Vec3{at, 0.0f});
        v.Init();
        if (zone) {
            auto& z = engine::GameObject::Create("HitZone", &v.transform());
            z.SetLayer(engine::Layers::NameToLayer(slowshot::StrLayer::Enemy));
            engine::Rigidbody2DDef body;
            body.gravityScale = 0.0f;
            body.fixedRotation = true;
            body.sleepingAllowed = false;
            z.AddComponent<engine::Rigidbody2D>(body);
            auto& box = z.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.3f, 1.0f});
            box.SetOffset({0.0f, 0.5f});
            box.SetIsTrigger(true);
            z.AddComponent<slowshot::CharacterTrigger>().character = &v;
        }
        return v;
    }

    /// Static ground whose top is at `top`.
    void MakeGround(float top) {
        auto& g = engine::GameObject::Create("Ground");
        g.SetTag(slowshot::StrTag::Ground);
        g.transform().SetPosition({0.0f, top - 1.0f, 0.0f});
        g.AddComponent<engine::BoxCollider2D>(engine::Vec2{40.0f, 2.0f});
    }

    /// Mission progress by type.
    int Progress(std::string_view type) const { return fakes.services.Total(type); }

    testing_support::FakeEffects& enemyFx = fakes.effects;
    testing_support::FakeServices& user = fakes.services;
};

}  // namespace combat_test
