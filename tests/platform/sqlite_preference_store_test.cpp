/*
 * Checks that the SQLite store applies a batch whole or not at all when it is killed, stopped by a
 * hook or out of space, and that it opens, shares and refuses files as it should. The interruption
 * tests share one path: `CommitBaseline` writes a known state, `MakeBigBatch` is applied and cut
 * short, and `Inspect` reopens the file to tell which state it holds. Killing and file size limits
 * happen in a forked child, so the test process survives to look at the file. The child reports
 * through its wait status, because test failures recorded in its memory would be lost with it.
 */
#include "engine/platform/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "platform/temp_dir.h"

namespace {

using engine::PreferenceBatch;
using engine::SqlitePreferenceStore;

// The batch rewrites every key the file already holds, with values big enough that the transaction
// spills changed pages into the database file before it commits: a kill then leaves a half-written file
// and a hot journal behind, not just lost memory.
constexpr int kBatchKeys = 4000;
const std::string kOldValue = "old";
const std::string kNewValue(1000, 'v');

std::string BatchKey(int i) { return "batch." + std::to_string(i); }

// Deletes one baseline key, adds a new one and rewrites the rest, so old and new state differ in
// each kind of change. `kLastWrite` depends on the number of writes here and must change with it.
PreferenceBatch MakeBigBatch() {
    PreferenceBatch batch;
    batch.Delete("doomed").SetInt("added", 1);
    for (int i = 0; i < kBatchKeys; ++i) batch.SetString(BatchKey(i), kNewValue);
    return batch;
}
// Index the apply hook receives for the last write. The delete is 0, "added" is 1 and
// `BatchKey(i)` is i + 2, so `BatchKey(3999)` is 4001.
constexpr size_t kLastWrite = kBatchKeys + 1;

// Records a failure and returns null if the file does not open, so callers check the result before
// they use it.
std::unique_ptr<SqlitePreferenceStore> OpenOrFail(const std::filesystem::path& file) {
    std::string error;
    auto store = SqlitePreferenceStore::Open(file, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Runs `body` in a child process and returns its wait status. The child never returns into the test.
int RunInChild(const std::function<int()>& body) {
    // Output still in the buffers would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // `_exit` runs no exit handlers and does not unwind the test, so the child's copy of the
    // fixture never deletes the folder the parent still needs.
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // This is the raw wait status; the WIF macros tell an exit code from a death by signal.
    return status;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_.path() / "prefs.sqlite3"; }

    // What was committed before the interrupted batch.
    void CommitBaseline() {
        // The store is local, so the file is closed again before a child opens it.
        auto store = OpenOrFail(File());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString("currentUser", "<user/>"));
        PreferenceBatch batch;
        batch.SetInt("doomed", 1);
        for (int i = 0; i < kBatchKeys; ++i) batch.SetString(BatchKey(i), kOldValue);
        ASSERT_TRUE(store->Apply(batch));
    }

    // `None` is the baseline untouched, `All` the complete batch, and `Torn` anything between the
    // two or a file that does not open.
    enum class Outcome { None, All, Torn };

    // Reopens the file after the child is gone and says which state it holds.
    Outcome Inspect() {
        auto store = OpenOrFail(File());
        if (!store) return Outcome::Torn;
        EXPECT_EQ(store->GetString("currentUser"), "<user/>");
        int oldCount = 0;
        int newCount = 0;
        for (int i = 0; i < kBatchKeys; ++i) {
            auto v = store->GetString(BatchKey(i));
            // A missing key counts as neither old nor new, so a lost row makes both totals fall
            // short. With 3000 new and 1000 old values neither shape fits and the result is
            // `Torn`.
            oldCount += v == kOldValue;
            newCount += v == kNewValue;
        }
        const bool allShape =
            newCount == kBatchKeys && !store->HasKey("doomed") && store->GetInt("added") == 1;
        const bool noneShape =
            oldCount == kBatchKeys && store->GetInt("doomed") == 1 && !store->HasKey("added");
        // After recovery the file must take writes again.
        EXPECT_TRUE(store->SetInt("after", 1));
        if (allShape) return Outcome::All;
        if (noneShape) return Outcome::None;
        ADD_FAILURE() << oldCount << " old and " << newCount << " new of " << kBatchKeys << " batch keys";
        return Outcome::Torn;
    }

    test::TempDir dir_;
};

TEST_F(SqlitePreferenceStoreTest, KilledBatchLeavesAllKeysOrNone) {
    // No write has this index, so the hook never fires; `Apply` returns and the `raise` after it
    // kills the child.
    constexpr size_t kAfterCommit = SIZE_MAX;
    struct Case {
        const char* name;
        size_t killAfterWrite;
        Outcome expected;
    };
    // Index 3000 is the write of `BatchKey(2998)`, with close to 3 MB of new values already handed
    // over. Only the last case gets past the commit, so only there may the batch be seen.
    const Case cases[] = {
        {"after the first write", 0, Outcome::None},
        {"after three quarters of the writes (pages spilled)", kBatchKeys * 3 / 4, Outcome::None},
        {"after the last write, before commit", kLastWrite, Outcome::None},
        {"after commit", kAfterCommit, Outcome::All},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new file, so keys left by the one before, such as the "after"
        // that `Inspect` writes, are not carried over.
        std::filesystem::remove(File());
        CommitBaseline();
        const int status = RunInChild([&] {
            auto store = SqlitePreferenceStore::Open(File(), nullptr);
            if (!store) return 2;
            store->SetApplyHookForTesting([&](size_t i) {
                // SIGKILL cannot be caught: no destructor, rollback or close runs in the child,
                // and the next open has to recover the file.
                if (i == c.killAfterWrite) ::raise(SIGKILL);
                return true;
            });
            if (!store->Apply(MakeBigBatch())) return 3;
            ::raise(SIGKILL);
            return 4;
        });
        // A child that returned 2 or 3 exited normally, so a failed open or batch is caught here
        // and not mistaken for an interrupted one.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        EXPECT_EQ(Inspect(), c.expected);
    }
}

TEST_F(SqlitePreferenceStoreTest, BatchKilledFromOutsideLeavesAllKeysOrNone) {
    // The child reports when it reaches a write and runs on; the kill lands wherever the child has got
    // to by then, commit included.
    for (size_t signalAt : {size_t{0}, size_t{kBatchKeys / 2}, kLastWrite}) {
        SCOPED_TRACE(signalAt);
        std::filesystem::remove(File());
        CommitBaseline();
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            auto store = SqlitePreferenceStore::Open(File(), nullptr);
            if (!store) ::_exit(2);
            // Unlike the hook in the test above, this one only reports; the write goes on while
            // the parent prepares the kill. After the batch the child waits in `pause`, so it is
            // still there when a late signal comes.
            store->SetApplyHookForTesting([&](size_t i) {
                if (i == signalAt) (void)!::write(fds[1], "x", 1);
                return true;
            });
            store->Apply(MakeBigBatch());
            ::pause();
            ::_exit(0);
        }
        ::close(fds[1]);
        char byte = 0;
        // Blocks until the child has reached the chosen write. The parent has closed its own
        // writing end, so a child that exits early makes `read` return 0 and the test stops here
        // instead of hanging.
        ASSERT_EQ(::read(fds[0], &byte, 1), 1);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);
        // Whether the commit came before the kill depends on timing, so both whole states are
        // right and only a mixture is wrong.
        EXPECT_NE(Inspect(), Outcome::Torn);
    }
}

TEST_F(SqlitePreferenceStoreTest, FailedBatchRollsBackAndStoreStaysUsable) {
    CommitBaseline();
    auto store = OpenOrFail(File());
    ASSERT_TRUE(store);
    // Returning false makes the batch fail. Indices 0 and 1 pass, and index 2, the first of the
    // batch keys, is refused.
    store->SetApplyHookForTesting([](size_t i) { return i < 2; });
    engine::ScopedLogCapture log;
    EXPECT_FALSE(store->Apply(MakeBigBatch()));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("nothing was changed"));
    // The open store must show the old values again as well, not just the file: "doomed" was
    // already deleted within the batch.
    EXPECT_EQ(store->GetInt("doomed"), 1);
    EXPECT_EQ(store->GetString(BatchKey(0)), kOldValue);

    store->SetApplyHookForTesting(nullptr);
    EXPECT_TRUE(store->SetInt("later", 5));
    EXPECT_TRUE(store->Apply(PreferenceBatch{}.SetInt("later2", 6)));
    // Closed first, so that `Inspect` judges what is in the file. The two later keys play no part
    // in its verdict.
    store.reset();

    EXPECT_EQ(Inspect(), Outcome::None);
    auto reopened = OpenOrFail(File());
    EXPECT_EQ(reopened->GetInt("later"), 5);
    EXPECT_EQ(reopened->GetInt("later2"), 6);
}

TEST_F(SqlitePreferenceStoreTest, DiskFullFailsWritesWithoutChangingAnything) {
    CommitBaseline();
    // The limit holds for the whole process and a lowered hard limit cannot normally be raised
    // again, so it is set in a child. The exit codes 10 to 16 tell which step failed.
    const int status = RunInChild([&] {
        auto store = SqlitePreferenceStore::Open(File(), nullptr);
        if (!store) return 10;
        // No file may grow more than a few pages past the database's size: as good as a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        // The signal is ignored above because going past the limit would otherwise kill the
        // process; now the write returns an error. The batch carries 4000 values of 1000 bytes,
        // about 4 MB, far more than the 16 KB of room.
        const rlim_t size = std::filesystem::file_size(File()) + 16 * 1024;
        const rlimit limit{size, size};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;

        engine::ScopedLogCapture log;
        if (store->Apply(MakeBigBatch())) return 12;
        if (log.lines().size() != 1 || !log.Contains("cannot apply")) return 13;
        if (store->GetString(BatchKey(0)) != kOldValue || !store->HasKey("doomed") || store->HasKey("added"))
            return 14;
        // A single large write must fail in the same way, with one more log line and the old value
        // still readable.
        if (store->SetString("currentUser", std::string(256 * 1024, 'u'))) return 15;
        if (log.lines().size() != 2 || store->GetString("currentUser") != "<user/>") return 16;
        return 0;
    });
    // The exit code has a meaning only if the child ended by itself, so that is checked first.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Inspect(), Outcome::None);
}

// A commit lands in the write-ahead log (one file synced, not three); another store opened on the
// file while the first is still open reads it from there.
TEST_F(SqlitePreferenceStoreTest, CommitsGoToAWriteAheadLogOthersRead) {
    auto store = OpenOrFail(File());
    ASSERT_TRUE(store);
    ASSERT_TRUE(
        store->Apply(PreferenceBatch{}.SetString("currentUser", "<user/>").SetString("currentUser@", "c")));
    // `store` must still be open here: SQLite normally removes this file when the last connection
    // closes.
    EXPECT_TRUE(std::filesystem::exists(File().string() + "-wal"));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    // The text compared above belongs to the statement, so it is read before this call; the
    // statement in turn has to go before the connection can close.
    sqlite3_finalize(mode);
    sqlite3_close(db);

    auto reader = OpenOrFail(File());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetString("currentUser"), "<user/>");
    EXPECT_EQ(reader->GetString("currentUser@"), "c");
}

// Each refusal gives a null store and a message in `error`, and a file that is not a database is
// left as it was.
TEST_F(SqlitePreferenceStoreTest, OpenRefusesWhatItCannotUse) {
    test::WriteFile(dir_.path() / "junk", std::string(4096, 'j'));
    struct Case {
        const char* name;
        std::filesystem::path file;
    };
    const Case cases[] = {
        {"not a database", dir_.path() / "junk"},
        {"missing folder", dir_.path() / "no" / "such" / "prefs.sqlite3"},
        {"a folder", dir_.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(SqlitePreferenceStore::Open(c.file, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(test::ReadFile(dir_.path() / "junk"), std::string(4096, 'j')) << "a foreign file was changed";
}

// The table is written by hand, since the store's own setters would not produce such rows. Kind 2
// is read as an int from `num` and kind 1 as text. The four bad rows have an unknown kind, text in
// place of a number, a number too big for an int (4294967296 is 2^32), and no text at all.
TEST_F(SqlitePreferenceStoreTest, UnreadableRowsAreSkippedAndTheRestLoads) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT, num);"
                  "INSERT INTO prefs VALUES ('good', 2, NULL, 7);"
                  "INSERT INTO prefs VALUES ('unknown kind', 9, 'x', NULL);"
                  "INSERT INTO prefs VALUES ('int as text', 2, NULL, 'seven');"
                  "INSERT INTO prefs VALUES ('too big', 2, NULL, 4294967296);"
                  "INSERT INTO prefs VALUES ('text missing', 1, NULL, NULL);",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    engine::ScopedLogCapture log;
    auto store = OpenOrFail(File());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("good"), 7);
    for (const char* key : {"unknown kind", "int as text", "too big", "text missing"})
        EXPECT_FALSE(store->HasKey(key));
    // The skipped rows are counted in one line, not reported one by one.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("skipped 4"));
}

}  // namespace
