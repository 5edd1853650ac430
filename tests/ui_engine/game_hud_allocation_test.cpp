// A warm frame of the game's own HUD (the shipped layout, a run with the magazine, the pips and the
// boss bar showing) allocates nothing. Counted by the operator new of ui_allocation_test.cpp.
#include <gtest/gtest.h>

#include <memory>

#include "common/i_game_manager.h"
#include "common/input_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/render/render_list.h"
#include "engine/ui/canvas.h"
#include "game/game_scene.h"
#include "tests/support/allocation_count.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fakes.h"

namespace {

TEST(GameHudAllocationTest, AWarmRunFrameAllocatesNothing) {
    engine::Engine e;
    engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
    testing_support::TestScene t;
    auto& inputObject = engine::GameObject::Create("InputManager");
    t.scene->input = &inputObject.AddComponent<slowshot::InputManager>();
    auto& object = engine::GameObject::Create("GameScene");
    object.SetActive(false);
    auto& scene = object.AddComponent<slowshot::GameScene>();
    scene.SetScene(t.scene);
    object.SetActive(true);
    for (int i = 0; i < 90; ++i) e.Frame(1.0f / 60.0f);  // past the fade-in
    scene.MenuHide();
    scene.ShowCapacity(5);
    scene.ShowBossFight();
    scene.OnBossHpProgress(60.0f, 100.0f);
    engine::RenderList list;
    auto frame = [&](int i) {
        scene.CapacityDown(5 - i % 5);
        e.Frame(1.0f / 60.0f);
        list.Clear();
        scene.Draw(list);
        scene.canvas()->Draw(list);
    };
    for (int i = 0; i < 30; ++i) frame(i);  // the clips end, the bars fall, the lists grow
    testing_support::g_allocationCount = 0;
    testing_support::g_countAllocations = true;
    for (int i = 0; i < 10; ++i) frame(i);
    testing_support::g_countAllocations = false;
    EXPECT_EQ(testing_support::g_allocationCount, 0);
    EXPECT_GT(list.commands().size(), 20u);
}

}  // namespace
