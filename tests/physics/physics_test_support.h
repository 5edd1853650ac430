#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "support/engine_fixture.h"

namespace physics_test {

using engine::BodyType2D;
using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

/// Writes every contact call as "<own object>:<Kind>:<other object>"; hooks let a test act inside.
class ContactLog : public engine::Component, public engine::IContactListener2D {
public:
    explicit ContactLog(std::vector<std::string>& log) : log_(&log) {}

    void OnTriggerEnter2D(Collider2D& other) override {
        Say("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override { Say("TriggerExit", other); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        Say("CollisionEnter", c.collider);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Say("CollisionExit", c.collider); }

    std::function<void(Collider2D&)> onTriggerEnter;
    std::function<void(const engine::Collision2D&)> onCollisionEnter;

private:
    void Say(const char* kind, const Collider2D& other) {
        log_->push_back(gameObject().name() + ":" + kind + ":" + other.gameObject().name());
    }
    std::vector<std::string>* log_;
};

/// An engine with a world in it (no gravity unless asked), stepped one fixed step per frame.
class PhysicsTest : public testing_support::EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsTest() { world = &engine->AddSystem(std::make_unique<PhysicsWorld>(Vec2{0.0f, 0.0f})); }
    ~PhysicsTest() override { engine = nullptr; }

    void StepFixed(int steps = 1) { Step(steps, kStep); }

    /// A box collider on a new object; no Rigidbody2D, so it gets a static body of its own.
    GameObject& MakeBox(const std::string& name, Vec2 position, Vec2 size = {1, 1}, bool trigger = false,
                        int layer = 0) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider2D>(size).SetIsTrigger(trigger);
        return o;
    }
    /// A trigger box on a dynamic, gravity-free body: what moving trigger zones are made of.
    GameObject& MakeCarrier(const std::string& name, Vec2 position, Vec2 size = {1, 1}, int layer = 0) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
        o.AddComponent<BoxCollider2D>(size).SetIsTrigger(true);
        return o;
    }
    ContactLog& Listen(GameObject& o) { return o.AddComponent<ContactLog>(log); }

    std::vector<std::string> log;
    PhysicsWorld* world = nullptr;
};

}  // namespace physics_test
