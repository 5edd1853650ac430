/*
 * Writes preferences to an SQLite table and mirrors them in memory, from which reads are answered.
 * Open prepares the connection in a fixed order: journal mode, sync level, table, statements,
 * cache. A single write passes through WriteOne, RunWrite and Step, then ApplyTo updates the
 * cache; a batch runs its writes between BEGIN and COMMIT and updates the cache after the commit.
 * The prepared statements and lastError_ are shared by all writes, so Step resets a statement
 * after each run, and an error text must be used before another step can replace it.
 */
#include "engine/platform/sqlite_preference_store.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Stored in the kind column; never renumber, files on players' devices hold these.
enum class Kind : int { Text = 1, Int = 2, Float = 3 };

// How long SQLite keeps retrying when another connection holds the lock, before the statement
// fails as busy.
constexpr int kBusyTimeoutMs = 2000;

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    *error = message ? message : sqlite3_errmsg(db);
    // SQLite allocated the message, so SQLite must free it; null is accepted.
    sqlite3_free(message);
    return false;
}

std::string Describe(const PreferenceBatch::Write& w) {
    return std::holds_alternative<std::monostate>(w.value) ? "delete '" + w.key + "'"
                                                           : "write '" + w.key + "'";
}

// Texts, ints and deletes yield a null pointer here and so count as free of NaN.
bool HasNaN(const PreferenceBatch::Write& w) {
    const float* f = std::get_if<float>(&w.value);
    return f && std::isnan(*f);
}

// Callers use this only after the file took the write. The results can be ignored because NaN, the
// one value the cache refuses, was ruled out earlier.
void ApplyTo(PreferenceStore& store, const PreferenceBatch::Write& w) {
    if (const auto* s = std::get_if<std::string>(&w.value))
        store.SetString(w.key, *s);
    else if (const int* i = std::get_if<int>(&w.value))
        store.SetInt(w.key, *i);
    else if (const float* f = std::get_if<float>(&w.value))
        store.SetFloat(w.key, *f);
    else
        store.DeleteKey(w.key);
}

// False (with `error`) only when the file cannot be used at all.
bool UseWriteAheadLog(sqlite3* db, std::string* error) {
    sqlite3_stmt* pragma = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &pragma, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        return false;
    }
    const int rc = sqlite3_step(pragma);
    const auto* mode =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(pragma, 0)) : nullptr;
    const bool wal = mode && std::string_view(mode) == "wal";
    if (rc != SQLITE_ROW) *error = sqlite3_errmsg(db);
    // Both the mode text, which belongs to the statement, and the error message have been read by
    // now; finalizing first would leave the text dangling.
    sqlite3_finalize(pragma);
    if (rc != SQLITE_ROW) return false;
    if (wal) return true;
    Log::Warning("preferences: no write-ahead log here; using a rollback journal");
    return Exec(db, "PRAGMA journal_mode=DELETE", error);
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file,
                                                                   std::string* error) {
    // Lets everything below write to *error without testing for null.
    std::string ignored;
    if (!error) error = &ignored;

    // An absolute path starts with '/', so SQLite can never read it as a "file:" URI with options.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec) {
        *error = ec.message();
        return nullptr;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(absolute.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // A failed open usually still hands back a connection, which must be closed, but only
        // after its message was copied. Closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // The store owns db from here on, so each early return below also closes it, with whatever
    // statements were prepared, through the destructor.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, absolute));
    // SQLite may quietly open a write-protected file read-only and report success, so this has to
    // be asked separately.
    if (sqlite3_db_readonly(db, "main") == 1) {
        *error = "the file is read-only";
        return nullptr;
    }
    // Set before the first statement that may meet a lock, the journal switch included.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Write-ahead log with synchronous=FULL: a commit appends its pages to the log and syncs that one
    // file, where a rollback journal syncs the journal, the database and the folder. A process killed
    // at any moment leaves a log whose last whole commit the next open keeps (a torn tail is ignored);
    // FULL also holds across power loss. A file system without shared memory for the log refuses WAL:
    // then the rollback journal, just as safe but slower.
    if (!UseWriteAheadLog(db, error)) return nullptr;
    // The table must exist before Prepare, whose statements name it. The num column has no
    // declared type, so SQLite keeps a number as it was bound and LoadCache can tell integers from
    // floats.
    if (!Exec(db, "PRAGMA synchronous=FULL", error) ||
        !Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs ("
              "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT, num)",
              error) ||
        !store->Prepare(error) || !store->LoadCache(error)) {
        return nullptr;
    }
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Statements go first, because sqlite3_close refuses a connection that still has some. Those
    // Prepare never reached are null, which finalize accepts.
    for (sqlite3_stmt* s : {upsert_, delete_, begin_, commit_, rollback_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

bool SqlitePreferenceStore::Prepare(std::string* error) {
    // INSERT OR REPLACE rewrites the whole row, so a key that changes type keeps no old text or
    // number. BEGIN IMMEDIATE takes the write lock at once, so a busy file stops a batch at its
    // start and not halfway through.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert_, "INSERT OR REPLACE INTO prefs (key, kind, text, num) VALUES (?1, ?2, ?3, ?4)"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& [target, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr) != SQLITE_OK) {
            *error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

// A row whose value does not fit its kind is counted and skipped, so one bad entry does not cost
// the player the rest. It stays in the file but reads as absent until it is written again.
bool SqlitePreferenceStore::LoadCache(std::string* error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, text, num FROM prefs", -1, &select, nullptr) !=
        SQLITE_OK) {
        *error = sqlite3_errmsg(db_);
        return false;
    }
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The text is fetched before its length, so the length is that of the UTF-8 form. Passing
        // the length keeps zero bytes inside a key.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        // Read as 64 bits so that a stray 4294967297 is not cut down to 1 and taken for a text.
        const sqlite3_int64 kind = sqlite3_column_int64(select, 1);
        const int textType = sqlite3_column_type(select, 2);
        const int numType = sqlite3_column_type(select, 3);
        if (kind == static_cast<int>(Kind::Text) && textType == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            cache_.SetString(key,
                             std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(select, 2))));
        } else if (kind == static_cast<int>(Kind::Int) && numType == SQLITE_INTEGER &&
                   sqlite3_column_int64(select, 3) >= INT_MIN && sqlite3_column_int64(select, 3) <= INT_MAX) {
            // The range test comes first: 2147483648 in the file is skipped, not wrapped to a
            // negative number.
            cache_.SetInt(key, static_cast<int>(sqlite3_column_int64(select, 3)));
        } else if (kind == static_cast<int>(Kind::Float) &&
                   (numType == SQLITE_FLOAT || numType == SQLITE_INTEGER)) {
            // An integer in a float row is accepted too, so 3 reads as 3.0.
            cache_.SetFloat(key, static_cast<float>(sqlite3_column_double(select, 3)));
        } else {
            ++skipped;
        }
    }
    // The loop also ends on an error; only SQLITE_DONE means that all rows were seen.
    if (rc != SQLITE_DONE) *error = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return false;
    if (skipped > 0)
        Log::Warning("preferences: skipped " + std::to_string(skipped) + " unreadable entries in '" +
                     file_.string() + "'");
    return true;
}

bool SqlitePreferenceStore::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    // Copied before the reset and before any later call on the connection can replace the message.
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    // A reset keeps the bindings. Left in place, an int written after a text would carry the old
    // text along in ?3, and the pointers bound as SQLITE_STATIC would outlive the strings they
    // point to.
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::RunWrite(const PreferenceBatch::Write& w) {
    // SQLite takes lengths as int; a longer text would be cut or read past its end.
    const auto* text = std::get_if<std::string>(&w.value);
    if (w.key.size() > INT_MAX || (text && text->size() > INT_MAX)) {
        lastError_ = "too long to store";
        return false;
    }
    if (std::holds_alternative<std::monostate>(w.value)) {
        // SQLITE_STATIC makes SQLite keep the bare pointer; w outlives Step, which clears the
        // binding.
        sqlite3_bind_text(delete_, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_STATIC);
        return Step(delete_);
    }
    sqlite3_bind_text(upsert_, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_STATIC);
    // Parameters left unbound are NULL, so a text row has no num and a number row has no text.
    if (text) {
        sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Text));
        // An empty text is stored as text and not as NULL, because data() of a std::string is
        // never null; LoadCache relies on that.
        sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else if (const int* i = std::get_if<int>(&w.value)) {
        sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Int));
        sqlite3_bind_int(upsert_, 4, *i);
    } else {
        sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Float));
        // A double holds each float exactly, so the cast in LoadCache gives the same float back.
        sqlite3_bind_double(upsert_, 4, static_cast<double>(std::get<float>(w.value)));
    }
    return Step(upsert_);
}

// Does nothing when no transaction is open, as after a failed BEGIN. The rollback may itself
// overwrite lastError_, so callers log first.
void SqlitePreferenceStore::RollbackIfOpen() {
    // Some errors (disk full, I/O) already roll the transaction back inside SQLite.
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
}

bool SqlitePreferenceStore::WriteOne(const PreferenceBatch::Write& write) {
    if (HasNaN(write)) {
        Log::Error("preferences: refusing to store NaN under '" + write.key + "'");
        return false;
    }
    // A statement outside BEGIN is a transaction of its own.
    if (!RunWrite(write)) {
        Log::Error("preferences: cannot " + Describe(write) + " in '" + file_.string() + "': " + lastError_);
        RollbackIfOpen();
        return false;
    }
    ApplyTo(cache_, write);
    return true;
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view key) const {
    return cache_.GetString(key);
}
std::optional<int> SqlitePreferenceStore::GetInt(std::string_view key) const { return cache_.GetInt(key); }
std::optional<float> SqlitePreferenceStore::GetFloat(std::string_view key) const {
    return cache_.GetFloat(key);
}
bool SqlitePreferenceStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    return WriteOne({std::string(key), std::string(value)});
}
bool SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    return WriteOne({std::string(key), value});
}
bool SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    return WriteOne({std::string(key), value});
}
bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    return WriteOne({std::string(key), std::monostate{}});
}

bool SqlitePreferenceStore::Apply(const PreferenceBatch& batch) {
    // An empty batch succeeds without touching the file.
    if (batch.empty()) return true;
    // The whole batch is searched before BEGIN, so a refusal has nothing to roll back.
    for (const auto& w : batch.writes()) {
        if (HasNaN(w)) {
            Log::Error("preferences: refusing to store NaN under '" + w.key + "'; nothing was changed");
            return false;
        }
    }
    const std::string count = std::to_string(batch.writes().size());
    auto fail = [&](const std::string& what) {
        Log::Error("preferences: cannot apply " + count + " writes to '" + file_.string() + "' (" + what +
                   "); nothing was changed");
        RollbackIfOpen();
        return false;
    };

    if (!Step(begin_)) return fail("begin: " + lastError_);
    const auto& writes = batch.writes();
    for (std::size_t i = 0; i < writes.size(); ++i) {
        // Statements run in batch order: with a = 1 and then a = 2, both file and cache end at 2.
        if (!RunWrite(writes[i])) return fail(Describe(writes[i]) + ": " + lastError_);
        // The statement has run but nothing is committed yet, so stopping at index 0 undoes that
        // first write as well.
        if (applyHook_ && !applyHook_(i)) return fail("stopped after write " + std::to_string(i));
    }
    if (!Step(commit_)) return fail("commit: " + lastError_);
    // Reached only after the commit, so a failed batch leaves the cache as it was.
    for (const auto& w : writes) ApplyTo(cache_, w);
    return true;
}

}  // namespace engine
