/*
 * Checks that a profile and its checksum reach the preference store as one unit and come back
 * whole, or are refused and set aside under backup keys. A recording store in memory counts writes
 * and can reject batches, which covers the rules for saving, loading, refusing and removing. A
 * second group uses a real SQLite file: a forked child is killed during or after a save, and the
 * parent then reopens the file as the next start would. The order there matters: the parent lets
 * go of its store before forking and waits for the child before reading.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sqlite_preference_store.h"
#include "meta/current_user.h"
#include "meta/user_utils.h"
#include "platform/temp_dir.h"
#include "profile_test_support.h"

namespace {

using slowshot::CurrentUser;
using slowshot::ItemID;
using slowshot::UserUtils;

// A store that counts how it is written to, and can refuse batches.
class RecordingStore final : public engine::PreferenceStore {
public:
    std::optional<std::string> GetString(std::string_view k) const override { return inner.GetString(k); }
    std::optional<int> GetInt(std::string_view k) const override { return inner.GetInt(k); }
    std::optional<float> GetFloat(std::string_view k) const override { return inner.GetFloat(k); }
    bool HasKey(std::string_view k) const override { return inner.HasKey(k); }
    bool SetString(std::string_view k, std::string_view v) override {
        // The comma operator raises the count first and then returns the inner store's result, so
        // an attempt counts even if the write fails.
        return ++singleWrites, inner.SetString(k, v);
    }
    bool SetInt(std::string_view k, int v) override { return ++singleWrites, inner.SetInt(k, v); }
    bool SetFloat(std::string_view k, float v) override { return ++singleWrites, inner.SetFloat(k, v); }
    bool DeleteKey(std::string_view k) override { return ++singleWrites, inner.DeleteKey(k); }
    bool Apply(const engine::PreferenceBatch& b) override {
        ++applies;
        // A refused batch is still counted in applies, but the short circuit keeps it from
        // reaching the inner store, so nothing of it is written.
        return !refuseBatches && inner.Apply(b);
    }

    // Public so that tests can plant stored values directly, without raising the write counts.
    engine::MemoryPreferenceStore inner;
    int applies = 0;
    int singleWrites = 0;
    bool refuseBatches = false;
};

// Each call builds a separate profile with equal contents, so a test can compare a saved text with
// one made from a second call. Level 1 is set to 1 of 1, which also puts a session element into
// the text.
std::unique_ptr<CurrentUser> ProfileWithCoins(int32_t coins) {
    auto u = std::make_unique<CurrentUser>("device-1");
    u->Set(ItemID::COIN, coins);
    u->UpdateLevelStatistic(1, [](slowshot::LevelStatistic& s) { s.current_checkpoint = 1; });
    return u;
}

class UserUtilsTest : public metatest::ProfileTest {
protected:
    RecordingStore& InstallRecordingStore() {
        auto owned = std::make_unique<RecordingStore>();
        // The reference is taken before the move. Moving the unique_ptr leaves the object at the
        // same address, so the reference holds for as long as the store stays installed.
        RecordingStore& ref = *owned;
        engine::Preferences::Install(std::move(owned));
        return ref;
    }
};

TEST_F(UserUtilsTest, WritesTextAndChecksumInOneBatch) {
    RecordingStore& s = InstallRecordingStore();
    ASSERT_TRUE(UserUtils::WriteProfileOnDevice(*ProfileWithCoins(250)));
    EXPECT_EQ(s.applies, 1);
    // Two separate writes would leave a moment when the text and the checksum disagree, so a save
    // has to be one batch and no single writes.
    EXPECT_EQ(s.singleWrites, 0);
    const std::string text = s.GetString(UserUtils::userSaveKey).value_or("");
    EXPECT_EQ(text, UserUtils::ProfileText(*ProfileWithCoins(250)));
    EXPECT_EQ(s.GetString(UserUtils::userCheckSumKey), UserUtils::CheckSum(text));
    EXPECT_EQ(UserUtils::ReadProfileFromDevice()->inventory.at(ItemID::COIN), 250);
}

TEST_F(UserUtilsTest, RefusedWriteKeepsThePreviousProfileWhole) {
    RecordingStore& s = InstallRecordingStore();
    ASSERT_TRUE(UserUtils::WriteProfileOnDevice(*ProfileWithCoins(100)));
    s.refuseBatches = true;
    engine::ScopedLogCapture log;
    EXPECT_FALSE(UserUtils::WriteProfileOnDevice(*ProfileWithCoins(200)));
    EXPECT_TRUE(log.Contains("could not be saved"));
    // Refusal is switched off again before the read, so the check concerns what was stored and not
    // the state of the store.
    s.refuseBatches = false;
    EXPECT_EQ(UserUtils::ReadProfileFromDevice()->inventory.at(ItemID::COIN), 100);
}

TEST_F(UserUtilsTest, NoStoredProfileGivesANewDefaultAndWritesNothing) {
    RecordingStore& s = InstallRecordingStore();
    auto u = UserUtils::ReadProfileFromDevice();
    EXPECT_EQ(u->userID, "device-1");
    EXPECT_EQ(u->hardwareID, "device-1");
    EXPECT_EQ(u->outfit, ItemID::OUTFIT_CLASSIC_WARRIOR);
    EXPECT_EQ(u->weapon, ItemID::WEAPON_SINGLE_STEEL_BOW);
    EXPECT_EQ(u->gameMode, slowshot::GameMode::Normal);
    EXPECT_EQ(u->level(), 1);
    EXPECT_FALSE(u->lastSave);
    EXPECT_FALSE(u->dailyMissionSchedule.ExpiredTime);
    // Checked last, so that it covers the read and the field checks above: a default profile stays
    // in memory until something saves it.
    EXPECT_EQ(s.applies + s.singleWrites, 0);
}

TEST_F(UserUtilsTest, ReadingAStoredProfileWritesNothing) {
    RecordingStore& s = InstallRecordingStore();
    ASSERT_TRUE(UserUtils::WriteProfileOnDevice(*ProfileWithCoins(7)));
    // The save that sets up the test has already been counted, so the read is measured against
    // this number and not against zero.
    const int writesBefore = s.applies + s.singleWrites;
    auto u = UserUtils::ReadProfileFromDevice();
    EXPECT_EQ(u->inventory.at(ItemID::COIN), 7);
    EXPECT_EQ(s.applies + s.singleWrites, writesBefore);
}

TEST_F(UserUtilsTest, RefusedStoredProfileIsKeptUnderTheBackupKey) {
    const std::string good = UserUtils::ProfileText(*ProfileWithCoins(250));
    std::string raised = good;
    // 11 is the length of count="250", quotes included. The replacement is equally long, so only
    // the digits change. If the attribute were not found, replace would throw and the test would
    // fail.
    raised.replace(raised.find("count=\"250\""), 11, "count=\"999\"");
    std::string noFailed = good;
    // Removes the 11 characters of the attribute together with its leading space, which leaves
    // well-formed XML that lacks a required attribute.
    noFailed.erase(noFailed.find(" failed=\"0\""), 11);
    const std::string notUser = "<player/>";

    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> sum;
        const char* why;
    };
    // The first three cases stop at the checksum. The others carry a checksum that matches their
    // text, so they get past that step and must be refused by the reading of the text itself. The
    // cut-off text is nine characters long, and the expected message points at column 9.
    const Case cases[] = {
        {"coins raised by hand", raised, UserUtils::CheckSum(good), "failed its checksum"},
        {"checksum missing", good, std::nullopt, "failed its checksum"},
        {"checksum of another text", good, UserUtils::CheckSum(""), "failed its checksum"},
        {"not XML, checksum right", "<user id=", UserUtils::CheckSum("<user id="),
         "could not be read (line 1, column 9: "},
        {"empty text, checksum right", "", UserUtils::CheckSum(""), "could not be read"},
        {"session without failed, checksum right", noFailed, UserUtils::CheckSum(noFailed),
         "could not be read"},
        {"root is not user, checksum right", notUser, UserUtils::CheckSum(notUser), "could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case keeps a backup left by an earlier case from satisfying the
        // checks below.
        RecordingStore& s = InstallRecordingStore();
        // Planted key by key through the inner store, because the normal save always writes a
        // matching pair.
        s.inner.SetString(UserUtils::userSaveKey, c.text);
        if (c.sum) s.inner.SetString(UserUtils::userCheckSumKey, *c.sum);

        engine::ScopedLogCapture log;
        auto u = UserUtils::ReadProfileFromDevice();
        EXPECT_TRUE(u->inventory.empty()) << "a new default profile";
        EXPECT_EQ(u->userID, "device-1");

        EXPECT_EQ(s.GetString(UserUtils::userBackupKey), c.text);
        // Both sides are optional, so a profile stored without a checksum must also have a backup
        // without one.
        EXPECT_EQ(s.GetString(UserUtils::userBackupCheckSumKey), c.sum);
        EXPECT_EQ(s.GetString(UserUtils::userSaveKey), c.text) << "reading leaves the stored profile alone";
        // Exactly one line is expected, and it must carry both the reason and the key where the
        // refused text can be found.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.why));
        EXPECT_TRUE(log.Contains(UserUtils::userBackupKey));
    }
}

// A save as players' devices hold it, captured from the writer that shipped before the profile XML
// moved behind the engine's model, with its checksum. It must load whole, and the next save must
// write the same bytes, so the stored checksum keeps verifying.
const char* const kShippedSave =
    "<user lastSave=\"637912345678901234\" id=\"player-42\" device=\"device-9\" name=\"Zo\xC3\xAB &amp; "
    "&quot;Kit&quot; &lt;x> 'y'&#10;&#09;tab \xF0\x9F\x8F\xB9\" facebookID=\"10203040506070809\" "
    "outfit=\"106\" "
    "weapon=\"912\" gameMode=\"1\">"
    "<onlineReward_Element time=\"638100000000000000\"/><dailyMission_Element/><freecoin_Element time=\"1\"/>"
    "<freegem_Element/>"
    "<inventory><item item=\"0\" count=\"123456\"/><item item=\"1\" count=\"-3\"/><item item=\"4\" "
    "count=\"7\"/><item item=\"300\" count=\"1\"/></inventory>"
    "<sessions><session level=\"1\" current_checkpoint=\"3\" total_checkpoint=\"3\" failed=\"0\"/>"
    "<session level=\"2\" current_checkpoint=\"1\" total_checkpoint=\"4\" failed=\"5\"/></sessions>"
    "<sessionsheadshot><session level=\"1\" current_checkpoint=\"2\" total_checkpoint=\"2\" "
    "failed=\"2\"/></sessionsheadshot></user>";
// Spelled out instead of computed with CheckSum, so a change to the checksum routine itself makes
// the test fail. Any edit to the text above needs a new value here.
const char* const kShippedSaveCheckSum = "2918296076";

TEST_F(UserUtilsTest, ShippedSaveLoadsWholeAndIsWrittenBackByteForByte) {
    RecordingStore& s = InstallRecordingStore();
    s.inner.SetString(UserUtils::userSaveKey, kShippedSave);
    s.inner.SetString(UserUtils::userCheckSumKey, kShippedSaveCheckSum);

    engine::ScopedLogCapture log;
    auto u = UserUtils::ReadProfileFromDevice();
    // A refusal logs a line and fills the backup key, so silence together with a missing backup
    // shows that the stored text was accepted.
    EXPECT_TRUE(log.lines().empty()) << "accepted: checksum and text";
    EXPECT_FALSE(s.HasKey(UserUtils::userBackupKey));
    EXPECT_EQ(u->lastSave, slowshot::DateTime{637'912'345'678'901'234});
    EXPECT_EQ(u->userID, "player-42");
    EXPECT_EQ(u->hardwareID, "device-9");
    // The escaped quotes, ampersand and less-than sign are decoded, while the greater-than sign
    // and the apostrophes stand unescaped in the text. The numeric references become a newline and
    // a tab, and the UTF-8 bytes pass through unchanged.
    EXPECT_EQ(u->name, "Zo\xC3\xAB & \"Kit\" <x> 'y'\n\ttab \xF0\x9F\x8F\xB9");
    EXPECT_EQ(u->socialLoginId, "10203040506070809");
    // The save holds items as numbers: 106 must still mean this outfit and 912 the weapon below.
    // Renumbering ItemID would change what existing saves contain.
    EXPECT_EQ(u->outfit, ItemID::OUTFIT_ULTIMATE_PANDA_POO);
    EXPECT_EQ(u->weapon, ItemID::WEAPON_BOSS_FLYING_STONE);
    EXPECT_EQ(u->gameMode, slowshot::GameMode::Head_Shot);
    EXPECT_EQ(u->onlineRewardSchedule.ExpiredTime, slowshot::DateTime{638'100'000'000'000'000});
    EXPECT_EQ(u->FreeCoinSchedule.ExpiredTime, slowshot::DateTime{1});
    // The element is present but has no time attribute, which must load as no time at all and not
    // as zero.
    EXPECT_FALSE(u->dailyMissionSchedule.ExpiredTime);
    // The whole map is compared, so an extra or dropped item fails too. The negative gem count
    // must survive as -3 and not be clamped.
    const std::map<ItemID, int32_t> inventory{
        {ItemID::COIN, 123456}, {ItemID::GEM, -3}, {ItemID::DAY, 7}, {ItemID::WEAPON_SINGLE_STEEL_BOW, 1}};
    EXPECT_EQ(u->inventory, inventory);
    ASSERT_EQ(u->sessionsNormal.size(), 2u);
    EXPECT_EQ(u->sessionsNormal.at(2).failedCount, 5);
    EXPECT_EQ(u->sessionsNormal.at(2).total_checkpoint, 4);
    ASSERT_EQ(u->sessionsHeadShot.size(), 1u);
    EXPECT_EQ(u->sessionsHeadShot.at(1).current_checkpoint, 2);

    ASSERT_TRUE(UserUtils::WriteProfileOnDevice(*u));
    // Comparing bytes also fixes attribute order, the choice of escapes and the short form of
    // empty elements, none of which a comparison of loaded values would notice.
    EXPECT_EQ(s.GetString(UserUtils::userSaveKey), kShippedSave);
    EXPECT_EQ(s.GetString(UserUtils::userCheckSumKey), kShippedSaveCheckSum);
}

TEST_F(UserUtilsTest, RemoveDeletesTextAndChecksumTogether) {
    RecordingStore& s = InstallRecordingStore();
    UserUtils::WriteProfileOnDevice(*ProfileWithCoins(1));
    ASSERT_TRUE(UserUtils::RemoveProfileFromDevice());
    // One batch for the save and one for the removal. Deleting the two keys in separate steps
    // could leave a text without its checksum, which a later read would refuse.
    EXPECT_EQ(s.applies, 2);
    EXPECT_FALSE(s.HasKey(UserUtils::userSaveKey));
    EXPECT_FALSE(s.HasKey(UserUtils::userCheckSumKey));
}

// A save interrupted by a kill, on the real SQLite store, leaves the old profile or the new one.
class KilledSaveTest : public metatest::ProfileTest {
protected:
    std::filesystem::path File() const { return dir_.path() / "prefs.sqlite3"; }

    // ASSERT_TRUE returns from this helper alone, so after a failure the calling test carries on
    // without a new store installed.
    void InstallSqlite() {
        std::string error;
        auto s = engine::SqlitePreferenceStore::Open(File(), &error);
        ASSERT_TRUE(s) << error;
        engine::Preferences::Install(std::move(s));
    }

    // Coins of the profile the next start would load; -1 when it would start a new one.
    int32_t CoinsOnNextStart() {
        // Opens the file again, so the answer comes from what is on disk and not from a store that
        // was already open.
        InstallSqlite();
        engine::ScopedLogCapture log;
        auto u = UserUtils::ReadProfileFromDevice();
        // A text and checksum that did not match would be refused and backed up, so a missing
        // backup key means that no half-written pair was found. EXPECT is used because a function
        // that returns a value cannot use ASSERT.
        EXPECT_FALSE(store().HasKey(UserUtils::userBackupKey)) << "nothing was refused";
        auto it = u->inventory.find(ItemID::COIN);
        return it == u->inventory.end() ? -1 : it->second;
    }

    test::TempDir dir_;
};

// The SQLite store, killing the process right after its n-th write statement, whether that statement
// is a write of its own or one inside a batch.
class KillingStore final : public engine::PreferenceStore {
public:
    KillingStore(std::unique_ptr<engine::SqlitePreferenceStore> s, int killAfter)
        : s_(std::move(s)), killAfter_(killAfter) {
        // The hook reports each statement inside a batch, and returning true lets the batch go on.
        // It captures this, so the object must stay at one address; the test builds it in place
        // with make_unique.
        s_->SetApplyHookForTesting([this](size_t) {
            Count();
            return true;
        });
    }
    std::optional<std::string> GetString(std::string_view k) const override { return s_->GetString(k); }
    std::optional<int> GetInt(std::string_view k) const override { return s_->GetInt(k); }
    std::optional<float> GetFloat(std::string_view k) const override { return s_->GetFloat(k); }
    bool HasKey(std::string_view k) const override { return s_->HasKey(k); }
    bool SetString(std::string_view k, std::string_view v) override { return Counted(s_->SetString(k, v)); }
    bool SetInt(std::string_view k, int v) override { return Counted(s_->SetInt(k, v)); }
    bool SetFloat(std::string_view k, float v) override { return Counted(s_->SetFloat(k, v)); }
    bool DeleteKey(std::string_view k) override { return Counted(s_->DeleteKey(k)); }
    // Not counted here, because the hook already counts the statements inside the batch and
    // counting again would shift the kill point.
    bool Apply(const engine::PreferenceBatch& b) override { return s_->Apply(b); }

private:
    void Count() {
        // The count is raised before the comparison, so the first write is number 1 and a
        // killAfter_ of 0 matches no write. SIGKILL cannot be caught, so no destructor or rollback
        // code gets to run.
        if (++writes_ == killAfter_) ::raise(SIGKILL);
    }
    // The write is evaluated as the argument, before the body runs, so the kill lands after the
    // write and not before it.
    bool Counted(bool ok) {
        Count();
        return ok;
    }
    std::unique_ptr<engine::SqlitePreferenceStore> s_;
    int killAfter_;
    int writes_ = 0;
};

TEST_F(KilledSaveTest, KillInsideASaveKeepsTheOldProfile) {
    constexpr int kAfterTheSave = 0;
    struct Case {
        const char* name;
        int killAfterWrite;
        int32_t coins;
    };
    // A save consists of two statements, text and checksum. Killing after the second still expects
    // the old 100 coins, because both statements have run but the batch has not yet been
    // committed. Only a save that returned may show 200.
    const Case cases[] = {
        {"after the first write", 1, 100},
        {"after the second write", 2, 100},
        {"once the save has returned", kAfterTheSave, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without the previous database, so the 100 coins come from this
        // iteration's own save.
        std::filesystem::remove(File());
        InstallSqlite();
        ASSERT_TRUE(UserUtils::WriteProfileOnDevice(*ProfileWithCoins(100)));
        // An open SQLite connection must not be carried across a fork, so the parent gives up its
        // store here and the child opens its own.
        engine::Preferences::Install(nullptr);

        // Empties the stdio buffers first; otherwise the child would inherit a copy of pending
        // output, which could then appear twice.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            auto s = engine::SqlitePreferenceStore::Open(File(), nullptr);
            // _exit skips the exit handlers and buffers inherited from the parent. The code 2 then
            // fails the signal check below and shows up in its message.
            if (!s) ::_exit(2);
            engine::Preferences::Install(std::make_unique<KillingStore>(std::move(s), c.killAfterWrite));
            // In the first two cases this call does not return. In the last it does, and the raise
            // that follows ends the child by the same signal, so one check on the status serves
            // all three.
            UserUtils::WriteProfileOnDevice(*ProfileWithCoins(200));
            ::raise(SIGKILL);
            ::_exit(3);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Rules out a child that left through _exit. The signal is the same wherever the kill
        // happened, so it is the coin count that tells the cases apart.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        EXPECT_EQ(CoinsOnNextStart(), c.coins);
    }
}

TEST_F(KilledSaveTest, KillFromOutsideDuringSavesLeavesAWholeProfile) {
    InstallSqlite();
    ASSERT_TRUE(UserUtils::WriteProfileOnDevice(*ProfileWithCoins(1)));
    engine::Preferences::Install(nullptr);

    // The child sends one byte once its first save has returned, so the parent's kill cannot
    // arrive before there is something newer than 1 coin to find.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        auto s = engine::SqlitePreferenceStore::Open(File(), nullptr);
        if (!s) ::_exit(2);
        engine::Preferences::Install(std::move(s));
        // Saves for ever, saying so after the first; the kill lands wherever the loop has got to.
        for (int32_t coins = 2;; ++coins) {
            UserUtils::WriteProfileOnDevice(*ProfileWithCoins(coins));
            // The cast and the negation discard the result without a warning about an unused
            // return value.
            if (coins == 2) (void)!::write(fds[1], "x", 1);
        }
    }
    ::close(fds[1]);
    char byte = 0;
    // The parent has closed its own write end, so if the child exits early this read returns 0 at
    // end of file and the assertion fails instead of blocking.
    ASSERT_EQ(::read(fds[0], &byte, 1), 1);
    ::kill(pid, SIGKILL);
    // Waiting makes sure that the child is gone, with its file locks, before the database is
    // opened again.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    // How many saves finish depends on timing, so only the lower bound is fixed: the save of 2
    // coins was reported complete, and later ones can only raise the number.
    EXPECT_GE(CoinsOnNextStart(), 2);
}

}  // namespace
