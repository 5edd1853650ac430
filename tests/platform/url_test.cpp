/*
 * Checks which addresses the game agrees to open. `IsHttpsAddress` makes the decision and
 * `OpenUrl` is tried only with an address it must refuse, so running these tests opens nothing.
 * The built-in store page address is held to the same rule.
 */
#include "engine/platform/backend_sdl_url.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/device.h"

namespace {

TEST(OpenUrlTest, OnlyPlainHttpsAddressesPass) {
    struct Case {
        const char* name;
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"store page", "https://play.example.org/slowshot", true},
        {"query and fragment", "https://example.org/a?id=org.example.slowshot&hl=en#top", true},
        {"percent-encoded", "https://example.org/a%20b", true},
        {"plain http", "http://example.org/slowshot", false},
        {"capital scheme", "HTTPS://example.org", false},
        {"another scheme", "file:///etc/passwd", false},
        {"script", "javascript:alert(1)", false},
        {"no host", "https://", false},
        {"no host, a path", "https:///etc/passwd", false},
        {"user part only", "https://@example.org", false},
        {"a space", "https://example.org/a b", false},
        {"shell words", "https://example.org/;rm -rf ~", false},
        {"a quote", "https://example.org/\"x", false},
        {"a back quote", "https://example.org/`id`", false},
        {"a line break", "https://example.org/\nhttps://other.example", false},
        {"past ASCII", "https://exämple.org", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::IsHttpsAddress(c.url), c.opens);
    }
}

TEST(OpenUrlTest, ARefusedAddressIsSaidOnOneLineAndNotOpened) {
    engine::ScopedLogCapture log;
    EXPECT_FALSE(engine::OpenUrl("http://example.org/\nfake line"));
    ASSERT_EQ(log.lines().size(), 1u);
    // The line break is shown as '?', so text inside an address cannot start a log line of its
    // own.
    EXPECT_TRUE(log.Contains("open address: refused 'http://example.org/?fake line'")) << log.lines()[0];
}

TEST(OpenUrlTest, TheBuildsStorePageIsAnAddressThatOpens) {
    EXPECT_TRUE(engine::IsHttpsAddress(engine::DeviceFacts{}.storePageUrl))
        << engine::DeviceFacts{}.storePageUrl;
}

}  // namespace
