/*
 * Passes argument lists to the option parser and checks the options and the error it returns. An
 * understood list leaves the error empty; a refused one yields a message that names the option or
 * the value at fault. Most tests are tables of cases run through one loop, and two more look for
 * the options in the usage text.
 */
#include "app/slowshot/app_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using slowshot::LocalVideoSettings;
using slowshot::app::ParseOptions;

// Videos are always available unless told otherwise. An option given twice is overwritten, and
// options around it do not disturb it.
TEST(AppOptionsAds, ChoosesHowRewardedVideosBehave) {
    struct Case {
        std::vector<std::string> args;
        LocalVideoSettings::Mode mode;
    };
    using Mode = LocalVideoSettings::Mode;
    const Case cases[] = {
        {{}, Mode::Always},
        {{"--ads", "never"}, Mode::Never},
        {{"--ads", "always"}, Mode::Always},
        {{"--headless", "--ads", "flaky", "--frames", "10"}, Mode::Flaky},
        {{"--ads", "never", "--ads", "flaky"}, Mode::Flaky},  // the last one counts
    };
    for (const Case& c : cases) {
        // The arguments joined into one line label a failure with the case it belongs to.
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const auto r = ParseOptions(c.args);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.options.ads, c.mode);
    }
}

// Modes are compared with their case, so 'Never' is refused like an unknown word, and the message
// quotes it as typed. An option at the end of the list has no value to quote and gets a message of
// its own.
TEST(AppOptionsAds, RefusesAnUnknownOrMissingMode) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--ads", "sometimes"}, "--ads needs never, always or flaky, not 'sometimes'"},
        {{"--ads", "Never"}, "--ads needs never, always or flaky, not 'Never'"},
        {{"--ads"}, "--ads needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(ParseOptions(c.args).error, c.error);
    }
}

TEST(AppOptionsAds, TheUsageNamesTheModes) {
    const std::string usage = slowshot::app::Usage();
    EXPECT_NE(usage.find("--ads MODE"), std::string::npos);
    for (const char* mode : {"never", "always", "flaky"})
        EXPECT_NE(usage.find(mode), std::string::npos) << mode;
    // The script step that asks for a rewarded video has to be documented as well, next to the
    // option that decides its answer.
    EXPECT_NE(usage.find("FRAME video"), std::string::npos);
}

// Takes https, http and file addresses and keeps them as typed. Another scheme, no scheme, or a
// scheme with nothing after it is refused.
TEST(AppOptionsTest, TheRemoteConfigurationAddressTakesOnlyFetchableSchemes) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> url;  // when understood
        bool understood;
    };
    const Case cases[] = {
        {{}, std::nullopt, true},
        {{"--remote-config", "https://cfg.example.org/a.json"}, "https://cfg.example.org/a.json", true},
        {{"--remote-config", "http://127.0.0.1:8080/a"}, "http://127.0.0.1:8080/a", true},
        {{"--remote-config", "file:///tmp/RemoteConfig.json"}, "file:///tmp/RemoteConfig.json", true},
        {{"--remote-config", "ftp://cfg.example.org/a"}, std::nullopt, false},
        {{"--remote-config", "cfg.example.org/a"}, std::nullopt, false},
        {{"--remote-config", "https://"}, std::nullopt, false},
        {{"--remote-config"}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const auto r = slowshot::app::ParseOptions(c.args);
        EXPECT_EQ(r.error.empty(), c.understood) << r.error;
        if (c.understood) {
            // Both sides are optional, so the case without arguments also proves that no address
            // is filled in by default.
            EXPECT_EQ(r.options.remoteConfigUrl, c.url);
        } else if (c.args.size() > 1) {
            // The size check above keeps args[1] in range: the case with the option alone has no
            // second argument.
            EXPECT_NE(r.error.find(c.args[1]), std::string::npos) << "the error names what it refused";
        }
    }
    EXPECT_NE(slowshot::app::Usage().find("--remote-config URL"), std::string::npos);
}

// Stricter than the remote configuration address: a file address is refused here, since events are
// sent and not fetched.
TEST(AppOptionsTest, TheAnalyticsAddressTakesOnlyHttp) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> url;
        const char* error;
    };
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"--analytics-url", "https://collect.example.org/e"}, "https://collect.example.org/e", ""},
        {{"--analytics-url", "file:///tmp/e"},
         std::nullopt,
         "--analytics-url needs an http:// or https:// address, not 'file:///tmp/e'"},
        {{"--analytics-url"}, std::nullopt, "--analytics-url needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const auto r = slowshot::app::ParseOptions(c.args);
        EXPECT_EQ(r.error, c.error);
        // Checked after errors too: a refused address must not end up in the options.
        EXPECT_EQ(r.options.analyticsUrl, c.url);
    }
}

}  // namespace
