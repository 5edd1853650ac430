/*
 * Checks the install id and the replaceable network check of `Device`. `LoadOrCreateInstallId`
 * keeps a well-formed id found under "device.installId" in the store it is given; otherwise it
 * makes one, stores it and publishes it through `Device::Current()`. Each test uses fresh memory
 * stores, so an id can only come from what the test put there.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/platform/memory_preference_store.h"

namespace {

using engine::Device;

// `regex_match` must match the whole string, so 31 or 33 digits fail just as an uppercase letter
// does.
bool LooksLikeInstallId(const std::string& id) { return std::regex_match(id, std::regex("[0-9a-f]{32}")); }

TEST(InstallIdTest, MadeOnceStoredAndPublished) {
    engine::MemoryPreferenceStore prefs;
    const std::string id = Device::LoadOrCreateInstallId(prefs);
    EXPECT_TRUE(LooksLikeInstallId(id)) << id;
    EXPECT_EQ(prefs.GetString("device.installId"), id);
    EXPECT_EQ(Device::Current().installId, id);
    EXPECT_EQ(Device::LoadOrCreateInstallId(prefs), id);
    // The id is the one key written; the second call adds nothing.
    EXPECT_EQ(prefs.size(), 1u);
}

// Each pass starts with an empty store, and the set drops duplicates, so 16 entries mean 16
// different ids.
TEST(InstallIdTest, EachInstallGetsItsOwn) {
    std::set<std::string> ids;
    for (int i = 0; i < 16; ++i) {
        engine::MemoryPreferenceStore prefs;
        ids.insert(Device::LoadOrCreateInstallId(prefs));
    }
    EXPECT_EQ(ids.size(), 16u);
}

TEST(InstallIdTest, StoredIdIsKeptAndForeignValuesAreReplaced) {
    struct Case {
        const char* name;
        // Puts the starting value into the store, through a typed setter so that a case can also
        // store the wrong kind.
        void (*store)(engine::PreferenceStore&);
        bool kept;
    };
    const Case cases[] = {
        {"ours",
         [](engine::PreferenceStore& p) {
             p.SetString("device.installId", "0123456789abcdef0123456789abcdef");
         },
         true},
        {"an int", [](engine::PreferenceStore& p) { p.SetInt("device.installId", 5); }, false},
        {"empty", [](engine::PreferenceStore& p) { p.SetString("device.installId", ""); }, false},
        {"uppercase",
         [](engine::PreferenceStore& p) { p.SetString("device.installId", std::string(32, 'A')); }, false},
        {"too short", [](engine::PreferenceStore& p) { p.SetString("device.installId", "abc"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryPreferenceStore prefs;
        c.store(prefs);
        const std::string id = Device::LoadOrCreateInstallId(prefs);
        EXPECT_TRUE(LooksLikeInstallId(id)) << id;
        EXPECT_EQ(prefs.GetString("device.installId"), id);
        // For replaced values the new id is not known beforehand, so only its form and its place
        // in the store are checked.
        if (c.kept) {
            EXPECT_EQ(id, "0123456789abcdef0123456789abcdef");
        }
    }
}

class FixedReachability final : public engine::INetworkReachability {
public:
    explicit FixedReachability(bool reachable) : reachable_(reachable) {}
    bool IsReachable() const override { return reachable_; }

private:
    bool reachable_;
};

TEST(ReachabilityTest, ReplaceableAndRestorable) {
    Device::SetReachability(std::make_unique<FixedReachability>(false));
    EXPECT_FALSE(Device::IsNetworkReachable());
    Device::SetReachability(std::make_unique<FixedReachability>(true));
    EXPECT_TRUE(Device::IsNetworkReachable());
    // Null brings the system's own check back. Without this the fake would stay in place for later
    // tests in the same process. The answer depends on the machine, so it is compared with a
    // direct query.
    Device::SetReachability(nullptr);
    EXPECT_EQ(Device::IsNetworkReachable(), engine::SystemReachability().IsReachable());
}

}  // namespace
