// The process's online parts as the game creates them: the update prompt at start-up, from a
// document served over HTTP to the popup on screen, and analytics reaching its collector.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/services/services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_system.h"
#include "game/app_services.h"
#include "game/base_scene.h"
#include "game/game_scenes.h"
#include "meta/true_time.h"
#include "services/remote_config.h"
#include "services/remote_config_support.h"
#include "support/engine_fixture.h"
#include "support/loopback_http_server.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

namespace {

// `typeUpdate` goes into the served document as `type_update`, and `closable` is the behaviour
// expected for it: 0 must hold the player at the prompt, while 1 must let the prompt be closed.
struct Case {
    const char* name;
    int typeUpdate;
    bool closable;
};

// The preference store, `TrueTime` and `lastSceneName` outlive a single test, so the constructor
// puts each in a known state before the test body runs.
class OnlineServicesTest : public testing_support::EngineTest {
protected:
    OnlineServicesTest() {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        slowshot::TrueTime::Reset();
        slowshot::BaseScene::lastSceneName = slowshot::SceneName::SplashScreen;
    }
    ~OnlineServicesTest() override {
        // `engine` belongs to the base class and would otherwise be destroyed after this class's
        // own members. Dropping it here ends its scenes while the preferences, services, server
        // and log capture still exist.
        engine = nullptr;
        slowshot::TrueTime::Reset();
        engine::Preferences::Install(nullptr);
    }
    // Runs until the active scene is `name`; the frames taken, or -1.
    int RunUntilScene(const std::string& name, int limit) {
        // The count starts at 1 and a frame is stepped before the first check, so success is
        // always above zero and callers can test `> 0`.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (engine->activeScene().name() == name) return i;
        }
        return -1;
    }

    engine::ScopedLogCapture log;
    testing_support::LoopbackHttpServer server;
    std::shared_ptr<slowshot::Services> services = std::make_shared<slowshot::Services>();
};

class RemoteUpdateFlowTest : public OnlineServicesTest, public testing::WithParamInterface<Case> {};

TEST_P(RemoteUpdateFlowTest, ANewerRequiredBuildOpensTheUpdatePromptAtStartUp) {
    const Case& c = GetParam();
    // One above this build's own version code, so the document describes a newer build whatever
    // the current number is.
    const std::string document = "{\"android_version\": " + std::to_string(SLOWSHOT_VERSION_CODE + 1) +
                                 ", \"type_update\": " + std::to_string(c.typeUpdate) + "}";
    server.Get("/config", [document](const httplib::Request&, httplib::Response& res) {
        res.set_content(document, "application/json");
    });
    // The server must be started before `Url` is called, because the port in the address is 0
    // until `Start` has bound one.
    server.Start();
    slowshot::CreateOnlineServices(services, {server.Url("/config"), std::nullopt, ""});
    // Fetched only once analytics has initialised, on a later frame.
    EXPECT_FALSE(services->remoteConfig().IsInit());
    ASSERT_TRUE(
        remote_test::PumpUntil([&] { return services->remoteConfig().IsInit(); }, [this] { Step(); }));

    slowshot::RegisterGameScenes(*engine, services);
    engine->LoadSceneNow("SplashScreen");
    ASSERT_GT(RunUntilScene("PreLoading", 200), 0);
    EXPECT_EQ(RunUntilScene("SampleScene", 120), -1) << "the prompt holds the game scene";

    // The services expose only the popup interface; the cast reaches the concrete manager, whose
    // popup object can be asked whether it is showing.
    auto* popups = dynamic_cast<slowshot::PopupManager*>(&services->popups());
    ASSERT_NE(popups, nullptr);
    slowshot::Popup* update = popups->GetPopup(slowshot::PopupID::PopupUpdateGame);
    ASSERT_TRUE(update && update->showing());
    Step();
    // The click must succeed only for the optional update. For the required one the back key is
    // tried as well, and the checks below expect the prompt to survive both.
    EXPECT_EQ(engine::ui::UiSystem::Get().ClickByName("objButtonClose"), c.closable);
    if (!c.closable) popups->OnBackKey();
    const int frames = RunUntilScene("SampleScene", 120);
    EXPECT_EQ(frames > 0, c.closable);
    EXPECT_EQ(update->showing(), !c.closable);
}

TEST_F(OnlineServicesTest, AnalyticsReachesItsCollectorAndTheConfigurationIsFetchedOnce) {
    int fetches = 0;
    server.Get("/config", [&fetches](const httplib::Request&, httplib::Response& res) {
        ++fetches;
        res.set_content(R"({"button_x2": 4})", "application/json");
    });
    server.Post("/collect", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server.Start();
    slowshot::CreateOnlineServices(services, {server.Url("/config"), std::nullopt, server.Url("/collect")});
    ASSERT_TRUE(
        remote_test::PumpUntil([&] { return services->remoteConfig().IsInit(); }, [this] { Step(); }));
    EXPECT_EQ(services->remoteConfig().OffersDoubleCoins(8), true);
    // A full batch goes at once.
    for (int i = 0; i < 20; ++i) services->analytics().level_up();
    ASSERT_TRUE(remote_test::PumpUntil(
        [&] {
            // `requests()` returns a copy taken under the server's lock, so the search is
            // undisturbed by requests arriving meanwhile.
            for (const auto& request : server.requests())
                if (request.body.find("\"level_up\"") != std::string::npos) return true;
            return false;
        },
        [this] { Step(); }));
    // Checked last, after all the frames pumped for analytics, so a repeated fetch during them
    // would be counted too.
    EXPECT_EQ(fetches, 1);
}

INSTANTIATE_TEST_SUITE_P(TypeUpdate, RemoteUpdateFlowTest,
                         testing::Values(Case{"Required", 0, false}, Case{"Optional", 1, true}),
                         [](const testing::TestParamInfo<Case>& info) {
                             // The case name becomes the end of the test's name, such as
                             // `.../Required`.
                             return std::string(info.param.name);
                         });

}  // namespace
