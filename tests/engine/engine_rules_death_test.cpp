// The engine's rules stop a Debug or sanitizer build at the call that breaks them, and say what
// to do instead. Release builds keep their forgiving paths (or crash where there is none), so
// these tests are built without NDEBUG only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "support/engine_fixture.h"

#ifndef NDEBUG
namespace {

using testing_support::EngineTest;

struct CallsInUpdate : engine::Component {
    std::function<void()> call;
    void Update() override { call(); }
};

void InNextUpdate(std::function<void()> call) {
    engine::GameObject::Create("caller").AddComponent<CallsInUpdate>().call = std::move(call);
    engine::Engine::Get().Frame(1.0f / 64);  // Start
    engine::Engine::Get().Frame(1.0f / 64);
}

class EngineRulesDeathTest : public EngineTest {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(EngineRulesDeathTest, BrokenRulesStopWithWhatToDoInstead) {
    struct Case {
        const char* name;
        void (*breakRule)();
        const char* says;
    };
    const Case cases[] = {
        {"a scene loaded now from inside a frame",
         [] {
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
             engine::Engine::Get().Frame(1.0f / 64);
             (*handle).SetName("x");
         },
         "Handle dereferenced while it reads null"},
        {"a component added to a destroyed object",
         [] {
             auto& object = engine::GameObject::Create("gone");
             engine::Destroy(object);
             object.AddComponent<CallsInUpdate>();
         },
         "AddComponent on a destroyed object: .* add it before Destroy, or to a live object"},
        {"an object destroyed through another engine",
         [] {
             auto& first = engine::GameObject::Create("first engine's");
             engine::ScopedLogCapture
                 log;  // the second engine is refused with a line, and replaces the first
             engine::Engine second;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.breakRule(), c.says);
    }
}

TEST_F(EngineRulesDeathTest, TheStopNamesFileAndLine) {
    engine = nullptr;
    EXPECT_DEATH(engine::GameObject::Create("orphan"),
                 "engine\\.cpp:[0-9]+: Engine::Get with no engine alive: make an engine::Engine before "
                 "creating objects");
}

}  // namespace
#endif
