/*
 * Checks the way from the splash scene through pre-loading to the game scene, and the small rules
 * used on that way: screen shape, version label and update prompt. StartUpTest puts a fake popup
 * manager and a fake remote configuration into the shared services, registers the scenes and loads
 * the splash scene; the tests then step frames until a named scene is active. The fakes steer the
 * path: the remote one decides whether an update is required, and the popup one keeps the callback
 * that ends the prompt. The last scene's name and the clock are static, so the fixture sets them
 * for each test.
 */
#include <gtest/gtest.h>

#include "common/interface_handle.h"
#include "common/services/services.h"
#include "common/this_platform.h"
#include "engine/core/application.h"
#include "engine/platform/device.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "game/app_services.h"
#include "game/base_scene.h"
#include "game/game_scene.h"
#include "game/game_scenes.h"
#include "game/pre_loading_scene.h"
#include "game/splash_scene.h"
#include "meta/current_user.h"
#include "meta/profile_assistant.h"
#include "meta/true_time.h"
#include "support/engine_fixture.h"

namespace {

TEST(ThisPlatformTest, ScreenShapes) {
    struct Case {
        int w, h;
        bool tall, tablet;
    };
    // r in the notes is height over width, 2340 / 1080 = 2.167, and exactly 2.1 already counts as
    // tall. The bare numbers are width over height, 1536 / 2048 = 0.75. A screen of 0 by 0 has no
    // ratio and must be neither tall nor tablet.
    const Case cases[] = {
        {1080, 2340, true, false},   // r = 2.167
        {1080, 1920, false, false},  // r = 1.778
        {1080, 2160, false, false},  // r = 2.0, inside the gap
        {1080, 2268, true, false},   // r = 2.1 exactly
        {1536, 2048, false, true},   // 0.75
        {1600, 2560, false, false},  // 0.625
        {0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(slowshot::ThisPlatform::IsTallScreen(c.w, c.h), c.tall);
        EXPECT_EQ(slowshot::ThisPlatform::IsTabletScreen(c.w, c.h), c.tablet);
    }
}

TEST(SplashSceneTest, VersionLabelKeepsItsPartsApart) {
    EXPECT_EQ(slowshot::SplashScene::MakeVersionLabel("1.2", 15), "v 1.2 (15)");
    // Run together without separators, both pairs would read "1.215"; the space and brackets keep
    // them different.
    EXPECT_NE(slowshot::SplashScene::MakeVersionLabel("1.2", 15),
              slowshot::SplashScene::MakeVersionLabel("1.21", 5));
}

TEST(PreLoadingSceneTest, UpdatePromptOnlyOnceRemoteConfigurationIsReady) {
    struct Case {
        const char* name;
        bool ready;
        int code, required;
        bool prompt;
    };
    // The first two rows differ only in ready, so it alone decides there. Once ready, the prompt
    // needs a code strictly below the required one: 3 against 9 prompts, 9 against 9 does not.
    const Case cases[] = {{"not ready, newer required", false, 3, 9, false},
                          {"ready, newer required", true, 3, 9, true},
                          {"ready, same version", true, 9, 9, false},
                          {"ready, older required", true, 9, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(slowshot::PreLoadingScene::IsUpdateRequired(c.ready, c.code, c.required), c.prompt);
    }
}

// The popup manager (its preload takes a few frames) and the remote configuration.
struct FakePopups : engine::Object, slowshot::IPopups {
    int preloadFrames = 3;
    bool preloaded = false;
    std::function<void()> closeUpdate;
    engine::Routine OnPreLoadPopup() override {
        // The routine gives up control for three frames before it sets preloaded, so a pre-loading
        // scene that did not wait for it could be caught with the flag still false.
        for (int i = 0; i < preloadFrames; ++i) co_await engine::NextFrame{};
        preloaded = true;
    }
    // The callback is kept and not called, so the prompt stays open until a test calls it. An
    // empty closeUpdate means that the prompt was never shown.
    void ShowPopupUpdateGame(std::function<void()> onClosed) override { closeUpdate = std::move(onClosed); }
    void OnSetupCamera(std::shared_ptr<const slowshot::SceneContext>) override {}
    bool hasPopup() const override { return false; }
    void CloseCurrentPopup() override {}
    void OpenPopup(std::string_view, slowshot::PopupCallbacks) override {}
    void OpenSyncPopup(std::string_view, slowshot::PopupCallbacks, float) override {}
    void OnClosePopup(std::string_view) override {}
    bool CanOpen(std::string_view) const override { return true; }
    bool CanOpenEndGameSpin() const override { return false; }
};
struct FakeRemote : engine::Object, slowshot::IRemoteConfig {
    bool init = true;
    int required = 0;
    bool IsInit() const override { return init; }
    // The key is ignored: each integer setting asked for gets this same number.
    int GetIntValue(std::string_view, int) const override { return required; }
    float GetFloatValue(std::string_view, double fallback) const override {
        return static_cast<float>(fallback);
    }
    std::string GetStringValue(std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }
    bool GetBooleanValue(std::string_view, bool fallback) const override { return fallback; }
};

class StartUpTest : public testing_support::EngineTest {
protected:
    StartUpTest() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        slowshot::TrueTime::Reset();
        slowshot::BaseScene::lastSceneName = slowshot::SceneName::SplashScreen;
        // Both fakes go in before the splash scene is loaded below, so the scenes find them from
        // their first frame on.
        services->Install(slowshot::InterfaceHandle<slowshot::IPopups>(popups));
        services->Install(slowshot::InterfaceHandle<slowshot::IRemoteConfig>(remote));
        slowshot::RegisterGameScenes(*engine, services);
        engine->LoadSceneNow("SplashScreen");
    }
    ~StartUpTest() override {
        // The engine is a member of the base class and would otherwise outlive popups, remote and
        // services, which its scenes may still use. Dropping it here ends the scenes while those
        // members are alive.
        engine = nullptr;
        slowshot::TrueTime::Reset();
    }
    // Runs until the active scene is `name`; returns the frames taken, or -1.
    int RunUntilScene(const std::string& name, int limit = 600) {
        // The check follows the step, so at least one frame always runs, and a scene reached in
        // the first step gives 1. The default limit of 600 frames is about 9.4 s.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (engine->activeScene().name() == name) return i;
        }
        return -1;
    }
    FakePopups popups;
    FakeRemote remote;
    std::shared_ptr<slowshot::Services> services = std::make_shared<slowshot::Services>();
};

TEST_F(StartUpTest, ThreeScenesInOrderAndTheGameSceneMarksItsStart) {
    // Splash starts in frame 1 and holds one second (64 frames of 1/64 s), then loads pre-loading directly.
    EXPECT_EQ(RunUntilScene("PreLoading"), 65);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(slowshot::SplashScene::version.rfind("v ", 0), 0u);
    EXPECT_EQ(slowshot::BaseScene::vs_device, SLOWSHOT_VERSION_CODE);
    EXPECT_EQ(slowshot::BaseScene::lastSceneName, slowshot::SceneName::SplashScreen);

    EXPECT_GT(RunUntilScene("SampleScene"), 0);
    EXPECT_TRUE(popups.preloaded);
    // Pre-loading does not put its own name here. The game scene therefore still finds
    // SplashScreen when it starts, which is how it knows to show the start-up reminders.
    EXPECT_EQ(slowshot::BaseScene::lastSceneName, slowshot::SceneName::SplashScreen);
    Step();  // the game scene's controller starts in its first frame
    EXPECT_EQ(slowshot::BaseScene::lastSceneName, slowshot::SceneName::SampleScene);
}

TEST_F(StartUpTest, ProfileAndClockStartWithTheFirstSceneAndOutliveIt) {
    // No frame has been stepped yet, so loading the splash scene in the constructor is enough to
    // create the profile and start the clock.
    ASSERT_NE(slowshot::ProfileAssistant::main(), nullptr);
    EXPECT_NE(slowshot::CurrentUser::main(), nullptr);
    EXPECT_TRUE(slowshot::TrueTime::IsKnown());
    // Taken before the scene changes and tested after them, so it follows this one object and not
    // whatever main() returns later.
    engine::Handle<slowshot::ProfileAssistant> owner(slowshot::ProfileAssistant::main());
    EXPECT_GT(RunUntilScene("SampleScene"), 0);
    slowshot::CreateAppServices(services);  // a second call makes nothing new
    EXPECT_TRUE(owner);
    // Hides the fixture's member of the same name from here on, so the call that needs the member
    // has to stay above it.
    size_t services = 0;
    // Each comparison adds 0 or 1, so the sum is the number of root objects with that name; a
    // second set would make it 2.
    for (auto* root : engine->survivorScene().RootObjects()) services += root->name() == "ProfileAssistant";
    EXPECT_EQ(services, 1u);
    EXPECT_GE((*slowshot::CurrentUser::main())[slowshot::ItemID::WEAPON_SINGLE_STEEL_BOW], 1);
}

TEST_F(StartUpTest, RequiredUpdateHoldsTheGameSceneUntilThePromptCloses) {
    // One above the running build's code is the smallest number that requires an update.
    remote.required = SLOWSHOT_VERSION_CODE + 1;
    EXPECT_EQ(RunUntilScene("PreLoading"), 65);
    // 120 frames are nearly 2 s, far more than the three that the popup preload takes, so what
    // holds the scene back is the open prompt.
    EXPECT_EQ(RunUntilScene("SampleScene", 120), -1);
    // Stops the test if the prompt never came, because calling an empty std::function throws.
    ASSERT_TRUE(popups.closeUpdate);
    popups.closeUpdate();
    EXPECT_GT(RunUntilScene("SampleScene"), 0);
}

TEST_F(StartUpTest, UpdatePromptNeverShowsBeforeRemoteConfigurationIsReady) {
    remote.init = false;
    // A number is there to be compared, so it is the missing readiness that has to keep the prompt
    // away.
    remote.required = 1000;
    EXPECT_GT(RunUntilScene("SampleScene"), 0);
    EXPECT_FALSE(popups.closeUpdate);
}

TEST_F(StartUpTest, TabletWidensTheLoadingBackground) {
    // The size changes after the splash scene was loaded, so the step below has to pick it up.
    // 1536 / 2048 = 0.75 is a tablet by the rule tested above, and only the background's x scale
    // grows.
    engine::Device::Current().screenWidth = 1536;
    engine::Device::Current().screenHeight = 2048;
    Step();
    engine::GameObject* bg = engine->Find("BGLoading");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->transform().localScale(), (engine::Vec2{1.2f, 1.0f}));
    // The device is shared by all tests, so it is given a shape that is neither tall nor tablet:
    // 960 / 540 = 1.778, as in the 1080 by 1920 row above.
    engine::Device::Current().screenWidth = 540;
    engine::Device::Current().screenHeight = 960;
}

}  // namespace
