// One suite run against every PreferenceStore, so the memory store the tests use and the SQLite store
// the game uses cannot drift apart.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/sqlite_preference_store.h"
#include "platform/temp_dir.h"

namespace {

using engine::PreferenceBatch;
using engine::PreferenceStore;

// Each `Open` makes a new, empty store, so nothing carries over; `kPersistent` tells the tests not
// to expect it.
struct MemoryStores {
    static constexpr bool kPersistent = false;
    std::unique_ptr<PreferenceStore> Open() { return std::make_unique<engine::MemoryPreferenceStore>(); }
};

// The folder lives as long as this object and `Open` uses the same path each time, so a second
// `Open` finds what the first store wrote.
struct SqliteStores {
    static constexpr bool kPersistent = true;
    test::TempDir dir;
    std::unique_ptr<PreferenceStore> Open() {
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(dir.path() / "prefs.sqlite3", &error);
        // A fatal ASSERT cannot be used in a function that returns a value; a null store is
        // returned and the fixture stops on it.
        EXPECT_TRUE(store) << error;
        return store;
    }
};

// Runs each test once per kind of store. `Stores` supplies `Open()` and `kPersistent`; the tests
// see only the `PreferenceStore` interface.
template <typename Stores>
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = stores_.Open();
        ASSERT_TRUE(store_);
    }
    // Closes the store and opens it again, as the next run of the game would.
    void Reopen() {
        // The old store has to go first. With the assignment alone, the new one would be opened
        // while the old one still held the file.
        store_.reset();
        store_ = stores_.Open();
        ASSERT_TRUE(store_);
    }

    // Declared before `store_` so that it is destroyed after it: the database is closed before its
    // folder is removed.
    Stores stores_;
    std::unique_ptr<PreferenceStore> store_;
};

using StoreKinds = ::testing::Types<MemoryStores, SqliteStores>;
TYPED_TEST_SUITE(PreferenceStoreTest, StoreKinds);

TYPED_TEST(PreferenceStoreTest, ValuesReadBackExactly) {
    // `this->` is needed because the fixture is a template base, whose members are not found by a
    // plain name.
    PreferenceStore& s = *this->store_;
    struct Case {
        const char* name;
        std::string value;
    };
    // The UTF-8 text is split into two literals because a hex escape takes in every hex digit that
    // follows: "\xA1c" would be read as one escape. The text with a NUL is built with its length,
    // 3, or it would end after "a".
    const Case texts[] = {
        {"empty", ""},
        {"plain", "hello"},
        {"utf8",
         "Nh\xE1\xBA\xA1"
         "c_N\xE1\xBB\x81n"},
        {"embedded NUL", std::string("a\0b", 3)},
        {"long xml", std::string(100000, 'x')},
    };
    for (const Case& c : texts) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(s.SetString(c.name, c.value));
        EXPECT_EQ(s.GetString(c.name), c.value);
    }
    for (int v : {0, -1, 7, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(s.SetInt("int", v));
        EXPECT_EQ(s.GetInt("int"), v);
    }
    // 1e-40f lies below the smallest normal float, so it shows whether tiny values are rounded to
    // zero. NaN is left out, since it never equals itself and has its own test.
    for (float v : {0.0f, 0.5f, -1e30f, 1e-40f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(s.SetFloat("Music Volume", v));
        EXPECT_EQ(s.GetFloat("Music Volume"), v);
    }
}

TYPED_TEST(PreferenceStoreTest, AbsentKeyGivesNothingOrTheFallback) {
    const PreferenceStore& s = *this->store_;
    EXPECT_FALSE(s.HasKey("randShop"));
    EXPECT_EQ(s.GetInt("randShop"), std::nullopt);
    EXPECT_EQ(s.GetInt("randShop", 3), 3);
    EXPECT_EQ(s.GetString("currentUser", "none"), "none");
    EXPECT_EQ(s.GetFloat("SFX Volume", 1.0f), 1.0f);
}

// A value is read back only as the kind it was written as: the text "5" is not parsed as an int,
// and 5.0f is not an int even though it is whole.
TYPED_TEST(PreferenceStoreTest, KindsDoNotMix) {
    PreferenceStore& s = *this->store_;
    ASSERT_TRUE(s.SetString("text", "5"));
    ASSERT_TRUE(s.SetInt("int", 5));
    ASSERT_TRUE(s.SetFloat("float", 5.0f));

    EXPECT_EQ(s.GetInt("text"), std::nullopt);
    EXPECT_EQ(s.GetFloat("text"), std::nullopt);
    EXPECT_EQ(s.GetString("int"), std::nullopt);
    EXPECT_EQ(s.GetFloat("int"), std::nullopt);
    EXPECT_EQ(s.GetString("float"), std::nullopt);
    EXPECT_EQ(s.GetInt("float"), std::nullopt);
    // A value of another kind counts as absent for the fallback too, though `HasKey` still finds
    // the key.
    EXPECT_EQ(s.GetInt("text", -1), -1);
    EXPECT_TRUE(s.HasKey("text"));
}

TYPED_TEST(PreferenceStoreTest, OverwriteReplacesValueAndKind) {
    PreferenceStore& s = *this->store_;
    ASSERT_TRUE(s.SetString("k", "first"));
    ASSERT_TRUE(s.SetString("k", "second"));
    EXPECT_EQ(s.GetString("k"), "second");

    // A key holds one value, whatever its kind: writing the int must remove the text, not sit
    // beside it.
    ASSERT_TRUE(s.SetInt("k", 2));
    EXPECT_EQ(s.GetString("k"), std::nullopt);
    EXPECT_EQ(s.GetInt("k"), 2);
}

TYPED_TEST(PreferenceStoreTest, DeleteRemovesOnlyThatKey) {
    PreferenceStore& s = *this->store_;
    ASSERT_TRUE(s.SetString("currentUser", "<user/>"));
    ASSERT_TRUE(s.SetString("currentUser@", "abc"));
    ASSERT_TRUE(s.DeleteKey("currentUser"));
    EXPECT_FALSE(s.HasKey("currentUser"));
    EXPECT_EQ(s.GetString("currentUser"), std::nullopt);
    EXPECT_EQ(s.GetString("currentUser@"), "abc");
    // Deleting a key that was never set succeeds, so callers need not check first.
    EXPECT_TRUE(s.DeleteKey("never-set"));
}

TYPED_TEST(PreferenceStoreTest, BatchAppliesEveryWriteInOrder) {
    PreferenceStore& s = *this->store_;
    ASSERT_TRUE(s.SetString("doomed", "x"));
    ASSERT_TRUE(s.SetInt("counter", 1));

    PreferenceBatch batch;
    // The order shows in the results: "counter" goes from 1 to 2 to 3 and must end at 3, and
    // "reborn" is set and then deleted in the same batch, so it must be gone.
    batch.SetString("currentUser", "<user level=\"3\"/>")
        .SetString("currentUser@", "c0ffee")
        .SetInt("counter", 2)
        .SetInt("counter", 3)
        .SetFloat("SFX Volume", 0.0f)
        .Delete("doomed")
        .SetString("reborn", "a")
        .Delete("reborn");
    ASSERT_TRUE(s.Apply(batch));

    EXPECT_EQ(s.GetString("currentUser"), "<user level=\"3\"/>");
    EXPECT_EQ(s.GetString("currentUser@"), "c0ffee");
    EXPECT_EQ(s.GetInt("counter"), 3);
    EXPECT_EQ(s.GetFloat("SFX Volume"), 0.0f);
    EXPECT_FALSE(s.HasKey("doomed"));
    EXPECT_FALSE(s.HasKey("reborn"));
    // An empty batch is a success, not an error.
    EXPECT_TRUE(s.Apply(PreferenceBatch{}));
}

// Keys hold SQL fragments, wildcards, a parameter name and the empty string; each must act as a
// plain name. Every key gets its index as its value, so two keys treated as one would show: if
// case were ignored, "Music Volume" (9) would read back as 10.
TYPED_TEST(PreferenceStoreTest, KeysAreTakenLiterally) {
    PreferenceStore& s = *this->store_;
    const char* keys[] = {
        "",
        "a'b",
        "\"quoted\"",
        "x'); DROP TABLE prefs; --",
        "%",
        "_",
        "a' OR '1'='1",
        "?1",
        "back\\slash",
        "Music Volume",
        "music volume",
    };
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) ASSERT_TRUE(s.SetInt(keys[i], i)) << keys[i];
    // If these two were taken as a condition or a pattern, they would delete every row; the check
    // below expects the other keys to be intact.
    ASSERT_TRUE(s.DeleteKey("a' OR '1'='1"));
    ASSERT_TRUE(s.DeleteKey("%"));
    ASSERT_TRUE(s.Apply(PreferenceBatch{}.SetInt("'; DELETE FROM prefs; --", 99)));

    auto check = [&](const PreferenceStore& store) {
        for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
            SCOPED_TRACE(keys[i]);
            const std::string key = keys[i];
            if (key == "a' OR '1'='1" || key == "%") {
                EXPECT_FALSE(store.HasKey(key));
            } else {
                EXPECT_EQ(store.GetInt(key), i);
            }
        }
        EXPECT_EQ(store.GetInt("'; DELETE FROM prefs; --"), 99);
    };
    check(s);
    // A memory store starts empty when opened again, so the second check is for stores on disk.
    if (TypeParam::kPersistent) {
        SCOPED_TRACE("after reopen");
        this->Reopen();
        // `Reopen` destroyed the store that `s` refers to, so the new one is fetched from the
        // fixture.
        check(*this->store_);
    }
}

TYPED_TEST(PreferenceStoreTest, NaNIsRefusedAndLeavesTheStoreAlone) {
    PreferenceStore& s = *this->store_;
    engine::ScopedLogCapture log;
    ASSERT_TRUE(s.SetFloat("Music Volume", 1.0f));
    EXPECT_FALSE(s.SetFloat("Music Volume", std::nanf("")));
    EXPECT_EQ(s.GetFloat("Music Volume"), 1.0f);

    // The int ahead of the NaN is valid but must not be stored either: a batch goes in whole or
    // not at all.
    EXPECT_FALSE(s.Apply(PreferenceBatch{}.SetInt("other", 1).SetFloat("SFX Volume", std::nanf(""))));
    EXPECT_FALSE(s.HasKey("other"));
    EXPECT_FALSE(s.HasKey("SFX Volume"));
    // One line for each refused call, the single write and the batch.
    EXPECT_EQ(log.lines().size(), 2u);
}

// The same checks for the stores that keep their values on disk.
template <typename Stores>
class PersistentPreferenceStoreTest : public PreferenceStoreTest<Stores> {};
using PersistentStoreKinds = ::testing::Types<SqliteStores>;
// Builds on the fixture above, so `SetUp` and `Reopen` work the same. A further store kind added
// to this list must find its old values when `Open` is called again.
TYPED_TEST_SUITE(PersistentPreferenceStoreTest, PersistentStoreKinds);

TYPED_TEST(PersistentPreferenceStoreTest, EverythingSurvivesReopen) {
    PreferenceStore& s = *this->store_;
    // The length 12 covers 7 characters, the NUL and the 4 after it; without it the string would
    // end at the NUL.
    ASSERT_TRUE(s.SetString("currentUser", std::string("<user/>\0tail", 12)));
    ASSERT_TRUE(s.SetInt("randShop", INT_MIN));
    ASSERT_TRUE(s.SetFloat("Music Volume", 0.25f));
    ASSERT_TRUE(s.SetInt("gone", 1));
    ASSERT_TRUE(s.DeleteKey("gone"));
    ASSERT_TRUE(s.Apply(PreferenceBatch{}.SetString("a'b", "x").SetInt("DailyQuestKill_Enemies", 4)));

    // After this `s` refers to a destroyed store; the checks go through `r`.
    this->Reopen();
    const PreferenceStore& r = *this->store_;
    EXPECT_EQ(r.GetString("currentUser"), std::string("<user/>\0tail", 12));
    EXPECT_EQ(r.GetInt("randShop"), INT_MIN);
    EXPECT_EQ(r.GetFloat("Music Volume"), 0.25f);
    // The kind is kept on disk along with the value, so a float does not come back as an int.
    EXPECT_EQ(r.GetInt("Music Volume"), std::nullopt);
    EXPECT_FALSE(r.HasKey("gone"));
    EXPECT_EQ(r.GetString("a'b"), "x");
    EXPECT_EQ(r.GetInt("DailyQuestKill_Enemies"), 4);
}

}  // namespace
