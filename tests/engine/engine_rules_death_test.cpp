// The engine's rules stop a Debug or sanitizer build at the call that breaks them, and say what
// to do instead. Release builds keep their forgiving paths (or crash where there is none), so
// these tests are built without NDEBUG only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

#ifndef NDEBUG
namespace {

using testing_support::EngineTest;

// Runs a given function inside Update, and so inside a running frame. The function must be set
// before the first update, since calling an empty std::function throws.
struct CallsInUpdate : engine::Component {
    std::function<void()> call;
    void Update() override { call(); }
};

// Does the same from a contact callback, which puts the call inside a physics step.
struct CallsOnTrigger : engine::Component, engine::IContactListener2D {
    std::function<void()> call;
    void OnTriggerEnter2D(engine::Collider2D&) override { call(); }
};

// Makes the call happen within a frame: the object is created and given its function, then two
// frames are run, the first to start the component and the second to update it.
void InNextUpdate(std::function<void()> call) {
    engine::GameObject::Create("caller").AddComponent<CallsInUpdate>().call = std::move(call);
    engine::Engine::Get().Frame(1.0f / 64);  // Start
    engine::Engine::Get().Frame(1.0f / 64);
}

// A trigger carrier overlapping a static box: the first step finds the contact.
void OnFirstTrigger(std::function<void()> call) {
    // Neither object is moved after creation, so the 4 by 1 box and the 1 by 1 trigger overlap
    // from the start.
    engine::GameObject::Create("ground").AddComponent<engine::BoxCollider2D>(engine::Vec2{4.0f, 1.0f});
    auto& carrier = engine::GameObject::Create("carrier");
    // Without gravity the carrier stays where it overlaps the ground until the contact is
    // reported.
    carrier.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
    carrier.AddComponent<engine::BoxCollider2D>(engine::Vec2{1.0f, 1.0f}).SetIsTrigger(true);
    carrier.AddComponent<CallsOnTrigger>().call = std::move(call);
    // Four frames of 1/32 add up to 0.125 seconds, leaving room for a physics step to run.
    for (int i = 0; i < 4; ++i) engine::Engine::Get().Frame(1.0f / 32);
}

class EngineRulesDeathTest : public EngineTest {
protected:
    // In this style googletest starts the test binary again for each death check, so the child
    // builds its own engine instead of forking a process that may have threads.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Each case breaks one rule in a child process, so the parent's engine is untouched and the next
// case starts fresh. A case that fails to die is reported and the loop goes on.
TEST_F(EngineRulesDeathTest, BrokenRulesStopWithWhatToDoInstead) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing; whatever a case
        // needs it must create itself or get from the current engine.
        void (*breakRule)();
        const char* says;
    };
    const Case cases[] = {
        {"a scene loaded now from inside a frame",
         [] {
             // The scene is registered first, so that the load can fail only for its timing and
             // not for an unknown name.
             engine::Engine::Get().RegisterScene("Next", [](engine::Scene&) {});
             InNextUpdate([] { engine::Engine::Get().LoadSceneNow("Next"); });
         },
         "LoadSceneNow inside a frame: use LoadScene, which loads at the end of the frame"},
        {"a frame run from inside a frame",
         [] { InNextUpdate([] { engine::Engine::Get().Frame(1.0f / 64); }); },
         "Frame inside a frame: the main loop calls Frame once per frame"},
        {"a handle that was never set, dereferenced",
         [] {
             engine::Handle<engine::GameObject> none;
             none->SetName("x");
         },
         "Handle dereferenced while it reads null"},
        {"a handle to a destroyed object, dereferenced",
         [] {
             auto& object = engine::GameObject::Create("gone");
             engine::Handle<engine::GameObject> handle(object);
             engine::Destroy(object);
             // The frame lets the destruction complete, after which the handle reads null.
             engine::Engine::Get().Frame(1.0f / 64);
             (*handle).SetName("x");
         },
         "Handle dereferenced while it reads null"},
        {"a component added to a destroyed object",
         [] {
             auto& object = engine::GameObject::Create("gone");
             engine::Destroy(object);
             // No frame runs after Destroy here: the object is refused new components as soon as
             // it is marked, while the reference can still be used.
             object.AddComponent<CallsInUpdate>();
         },
         "AddComponent on a destroyed object: .* add it before Destroy, or to a live object"},
        {"an object destroyed through another engine",
         [] {
             auto& first = engine::GameObject::Create("first engine's");
             engine::ScopedLogCapture
                 log;  // the second engine is refused with a line, and replaces the first
             engine::Engine second;
             // The object belongs to the fixture's engine, but the second engine is now the
             // current one, so the two no longer match.
             engine::Destroy(first);
         },
         "Destroy: the object lives in another engine's scene"},
        {"an object of another engine instantiated",
         [] {
             auto& first = engine::GameObject::Create("first engine's");
             engine::ScopedLogCapture log;
             engine::Engine second;
             engine::GameObject::Instantiate(first);
         },
         "Instantiate: the original lives in another engine's scene"},
        {"a second tween system",
         [] {
             // Asking for the system first makes sure the engine already holds one, so that the
             // added one is the second.
             engine::TweenSystem::Get();
             engine::Engine::Get().AddSystem(std::make_unique<engine::TweenSystem>());
         },
         "AddSystem: the engine holds one system of this kind and has one already"},
        {"a second physics world",
         [] {
             engine::PhysicsWorld::Get();
             engine::Engine::Get().AddSystem(std::make_unique<engine::PhysicsWorld>());
         },
         "AddSystem: the engine holds one system of this kind and has one already"},
        {"tweens ticked from a tween's own completion",
         [] {
             auto& owner = engine::GameObject::Create("owner");
             engine::Tweens::DelayedCall(
                 owner, 0.0f, [] { engine::TweenSystem::Get().Tick(); }, false);
             // Two frames give the zero-delay call time to complete, and its callback then ticks
             // the system that is running it.
             engine::Engine::Get().Frame(1.0f / 64);
             engine::Engine::Get().Frame(1.0f / 64);
         },
         "TweenSystem::Tick inside a tween's own call: the engine ticks tweens once per frame"},
        {"the world stepped from its own contact handler",
         [] { OnFirstTrigger([] { engine::PhysicsWorld::Get().FixedStep(0.02f); }); },
         "PhysicsWorld::FixedStep inside a step or its contact handlers: the engine steps the world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected text is a regular expression searched for in the child's error output,
        // which is why one case can skip part of its message with a wildcard.
        EXPECT_DEATH(c.breakRule(), c.says);
    }
}

TEST_F(EngineRulesDeathTest, TheStopNamesFileAndLine) {
    // Assigning null destroys the fixture's engine, so creating an object finds none alive.
    engine = nullptr;
    // The pattern accepts any line number, so edits to the engine source do not break the test,
    // but the file name has to appear.
    EXPECT_DEATH(engine::GameObject::Create("orphan"),
                 "engine\\.cpp:[0-9]+: Engine::Get with no engine alive: make an engine::Engine before "
                 "creating objects");
}

}  // namespace
#endif
