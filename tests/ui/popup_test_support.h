#pragma once

// A real popup layer over the shipped templates, in a headless engine with the shared fakes as
// its services and a game manager that records what the popups ask of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/i_game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/fakes.h"
#include "ui/popup_manager.h"

namespace popup_test {

using FakeGameManager = testing_support::FakeGameManager;

/// Keeps the time scale it found.
struct ScopedTimeScale {
    explicit ScopedTimeScale(float scale) : before(engine::Time::timeScale()) {
        engine::Time::SetTimeScale(scale);
    }
    ~ScopedTimeScale() { engine::Time::SetTimeScale(before); }
    float before;
};

class PopupTest : public testing_support::EngineTest {
public:
    PopupTest() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        fakes.scene->gameManager = slowshot::InterfaceHandle<slowshot::IGameManager>(game);
        auto& object = engine::GameObject::Create("PopupManager");
        engine->DontDestroyOnLoad(object);
        popups = &object.AddComponent<slowshot::PopupManager>(fakes.scene->services);
        popups->isInit = true;
        fakes.scene->services->Install(slowshot::InterfaceHandle<slowshot::IPopups>(*popups));
        popups->OnSetupCamera(fakes.scene);
    }
    ~PopupTest() override { engine::Preferences::Install(nullptr); }

    /// Opens `id` and lets its opening clip play out, so its buttons can be pressed.
    template <class T = slowshot::Popup>
    T& Open(slowshot::PopupID id, slowshot::PopupCallbacks callbacks = {}) {
        slowshot::Popup* popup = popups->OpenPopup(id, std::move(callbacks));
        EXPECT_TRUE(popup) << slowshot::ToString(id);
        Wait(0.3f);
        auto* typed = dynamic_cast<T*>(popup);
        EXPECT_TRUE(typed) << slowshot::ToString(id) << " is not of the asked class";
        return *typed;
    }
    /// Whether `id` is loaded and showing.
    bool Showing(slowshot::PopupID id) const {
        const slowshot::Popup* p = popups->GetPopup(id);
        return p && p->showing();
    }
    /// Presses the widget as the player would (it must be shown and uncovered).
    bool Click(std::string_view name) {
        Step();
        return engine::ui::UiSystem::Get().ClickByName(name);
    }
    /// Frames for `seconds` of real time.
    void Wait(float seconds) { Step(static_cast<int>(seconds / kDelta + 0.5f)); }
    /// Long enough for any close to finish.
    void WaitClosed() { Wait(slowshot::Popup::kCloseSeconds + 0.2f); }

    testing_support::CallLog calls;
    testing_support::TestScene fakes{&calls};
    FakeGameManager game;
    slowshot::PopupManager* popups = nullptr;
};

}  // namespace popup_test
