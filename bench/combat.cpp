// One gameplay frame with 100 bullets in flight and the aim line tracking 20 targets, and the
// heap allocations such a frame makes once warm (global operator new is counted here).
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/base_bullet.h"
#include "combat/base_gun.h"
#include "combat/bullet_library.h"
#include "combat/player_gun_line.h"
#include "combat/raycast_interface.h"
#include "common/interface_handle.h"
#include "common/scene_context.h"
#include "common/str_layer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "game/game_manager.h"
#include "tests/support/allocation_counter.h"

namespace {

using engine::Vec2;

// Takes the aim line's callbacks and merely counts them, so the frame measures the tracking and
// not the targets' reactions.
class Target : public engine::Component, public slowshot::RaycastInterface {
public:
    void OnRaycastIn() override { ++ins; }
    void OnRaycastOut() override { ++outs; }
    void OnRaycastLock(Vec2) override {}
    int ins = 0;
    int outs = 0;
};

// Builds a small world around one SceneContext shared by the bullets, then warms it up. The engine
// is a member, so it exists before the constructor body creates the first object and is destroyed
// after the destructor body has run.
struct Scene {
    Scene() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        // Has to come before the layer names below are turned into indices and masks.
        slowshot::RegisterGameLayers();
        engine::PhysicsWorld::Get();
        gm = &engine::GameObject::Create("GameManager").AddComponent<slowshot::GameManager>();
        auto& library = engine::GameObject::Create("Bullets").AddComponent<slowshot::BulletLibrary>();
        auto scene = std::make_shared<slowshot::SceneContext>();
        scene->gameManager = slowshot::InterfaceHandle<slowshot::IGameManager>(*gm);
        scene->pools = &engine::GameObject::Create("PoolManager").AddComponent<slowshot::PoolManager>();
        scene->bullets = &library;
        gm->SetScene(scene);
        for (int i = 0; i < 20; ++i) {
            auto& t = engine::GameObject::Create("target");
            t.SetLayer(engine::Layers::NameToLayer(slowshot::StrLayer::Enemy));
            // Targets stand 1 apart from x 1.5 to 20.5, on the aim line and within its length of
            // 30.
            t.transform().SetPosition(Vec2{1.5f + i * 1.0f, 0.0f});
            t.AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 1.0f}).SetIsTrigger(true);
            t.AddComponent<Target>();
        }
        line = &engine::GameObject::Create("line").AddComponent<slowshot::PlayerGunLine>();
        line->maskLine = engine::Layers::GetMask({slowshot::StrLayer::Iris});
        line->maskTarget = engine::Layers::GetMask({slowshot::StrLayer::Enemy});
        line->length = 30.0f;
        line->Init();
        line->SetEnable(true);

        const slowshot::BaseBullet* tmpl = library.Find("Bullets/Arrow");
        auto* arrow = const_cast<slowshot::BaseBullet*>(tmpl);
        // Find returns a const template, hence the cast above; the value is set before the pool is
        // handed the template.
        arrow->coolDown = 1e9f;  // in flight for the whole run
        // Ten to a row: bullet 57 starts at x 14, y 15.
        for (int i = 0; i < 100; ++i) {
            slowshot::BaseBullet* b = scene->pools->New(*tmpl);
            b->SetScene(scene);
            gm->AddUpdateList(b);
            // Away from the targets, slowly, so the frame is flight, not contact handling.
            b->Init({static_cast<float>(i % 10) * 2.0f, 10.0f + static_cast<float>(i / 10), 0.0f}, {0, 0, 0},
                    1, 0.01f, {});
        }
        // Lets lists and pools reach their working size before anything is counted.
        for (int i = 0; i < 10; ++i) Frame();
    }
    ~Scene() { engine::Preferences::Install(nullptr); }

    void Frame() {
        // The direction alternates between y 0.001 and 0, so two frames in a row never aim the
        // same way, while the tilt of about 0.02 at x 20.5 still crosses the last target.
        line->OnUpdate({0.0f, 0.0f}, {1.0f, (frame++ % 2) ? 0.0f : 0.001f});
        e.Frame(1.0f / 60.0f);
    }

    engine::Engine e;
    slowshot::GameManager* gm = nullptr;
    slowshot::PlayerGunLine* line = nullptr;
    int frame = 0;
};

void BM_CombatFrame(benchmark::State& state) {
    Scene scene;
    long allocations = 0;
    long frames = 0;
    testing_support::g_countAllocations = true;
    for (auto _ : state) {
        // The difference spans only Frame, leaving out whatever the benchmark loop itself
        // allocates.
        const long before = testing_support::g_allocationCount;
        scene.Frame();
        allocations += testing_support::g_allocationCount - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Read after the run, these show whether the targets and bullets were still in play.
    state.counters["tracked"] = static_cast<double>(scene.line->targets().size());
    state.counters["inFlight"] = static_cast<double>(scene.gm->updateList().size());
}
BENCHMARK(BM_CombatFrame);

}  // namespace
