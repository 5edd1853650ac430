/*
 * Builds the analytics service through CreateAnalytics with a temporary data folder and, where
 * needed, a loopback server. One test follows events from the service to both the file and the
 * server; the other gives it parts that cannot open and expects the service to stay off. The
 * callback passed to CreateAnalytics counts in fetches, which must reach 1 after a successful
 * check and stay 0 after a failed one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "analytics_fixtures.h"
#include "engine/core/log.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "services/create_analytics.h"
#include "support/engine_fixture.h"
#include "support/loopback_http_server.h"

namespace {

namespace fs = std::filesystem;
using slowshot::AnalyticsSettings;

class CreateAnalyticsTest : public testing_support::EngineTest {
protected:
    CreateAnalyticsTest() {
        // The preference store is global, so the previous one is kept and put back in the
        // destructor; otherwise later tests would share this one. The random suffix of the folder
        // keeps runs at the same time apart.
        previousPrefs_ = engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        fake.Install(services);
        folder = fs::temp_directory_path() /
                 ("slowshot-create-analytics-" + std::to_string(std::random_device{}()));
    }
    ~CreateAnalyticsTest() override {
        std::error_code ignored;
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program. A folder that was never created is no error.
        fs::remove_all(folder, ignored);
        engine::Preferences::Install(std::move(previousPrefs_));
    }

    testing_support::ScopedInstallId id{"0123456789abcdef0123456789abcdef"};
    slowshot::Services services;
    testing_support::FakeServices fake;
    fs::path folder;
    int fetches = 0;

private:
    std::unique_ptr<engine::PreferenceStore> previousPrefs_;
};

TEST_F(CreateAnalyticsTest, ItsEventsReachTheFileAndTheServer) {
    testing_support::LoopbackHttpServer server;
    server.Post("/collect", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server.Start();
    AnalyticsSettings settings;
    settings.dataFolder = folder;
    settings.uploadUrl = server.Url("/collect");
    // user_property, login and level_up make exactly one batch of three, so the upload starts by
    // count.
    settings.upload.batchSize = 3;
    auto analytics = slowshot::CreateAnalytics(settings, services, nullptr, [this] { ++fetches; });
    EXPECT_FALSE(analytics->firebaseInitialized()) << "the check runs on a worker";
    ASSERT_TRUE(StepUntil([&] { return analytics->firebaseInitialized(); }));
    EXPECT_EQ(fetches, 1);
    services.Own<slowshot::IAnalytics>(analytics);
    services.analytics().level_up();
    ASSERT_TRUE(StepUntil([&] { return server.hits() == 1; }));

    std::ifstream in(folder / "analytics" / "events.jsonl");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        const auto json = engine::JsonValue::Parse(line);
        ASSERT_TRUE(json) << line;
        EXPECT_EQ((*json)["installId"].AsString(), "0123456789abcdef0123456789abcdef");
        names.push_back((*json)["name"].AsString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"user_property", "login", "level_up"}));
    const auto body = engine::JsonValue::Parse(server.requests().at(0).body);
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["events"].size(), 3u);
}

TEST_F(CreateAnalyticsTest, PartsThatCannotOpenKeepItOff) {
    std::ofstream(folder.string() + "-file") << "a file where the data folder should be";
    struct Case {
        const char* name;
        fs::path dataFolder;
        std::string url;
        const char* status;
    };
    const Case cases[] = {
        {"a data folder that is a file", folder.string() + "-file", "", "UnavailablePermission"},
        {"an address that is not http", folder, "file:///tmp/collect", "UnavailableInvalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsSettings settings;
        settings.dataFolder = c.dataFolder;
        settings.uploadUrl = c.url;
        // The check then finishes inside CreateAnalytics, so the state and the log can be read
        // without running frames.
        settings.checkOn = slowshot::AnalyticsManager::CheckOn::Now;
        engine::ScopedLogCapture log;
        auto analytics = slowshot::CreateAnalytics(settings, services, nullptr, [this] { ++fetches; });
        EXPECT_FALSE(analytics->firebaseInitialized());
        EXPECT_TRUE(log.Contains(std::string("Could not resolve all analytics dependencies: ") + c.status));
    }
    EXPECT_EQ(fetches, 0);
    // This file lies beside the fixture's folder, not in it, so the destructor does not remove it.
    // The loop uses EXPECT checks alone, so a failed case still gets here.
    fs::remove(folder.string() + "-file");
}

}  // namespace
