#include "app/slowshot/app_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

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
            EXPECT_EQ(r.options.remoteConfigUrl, c.url);
        } else if (c.args.size() > 1) {
            EXPECT_NE(r.error.find(c.args[1]), std::string::npos) << "the error names what it refused";
        }
    }
    EXPECT_NE(slowshot::app::Usage().find("--remote-config URL"), std::string::npos);
}

}  // namespace
