#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Preferences kept in one SQLite file. Reads come from a cache loaded at open; every write goes to the
/// file first and reaches the cache only once committed, so the cache never shows what a crash would lose.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    /// Opens (creating if missing) the database `file`. Null, with the reason in `error`, when the file
    /// cannot be opened, read or written.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file, std::string* error);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<std::string> GetString(std::string_view key) const override;
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;

    /// Each single write is its own transaction. A failure logs one line and returns false.
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetInt(std::string_view key, int value) override;
    /// @warning NaN is refused (returns false): SQLite would store it as NULL.
    bool SetFloat(std::string_view key, float value) override;
    bool DeleteKey(std::string_view key) override;
    /// One transaction for the whole batch; on any failure it is rolled back, logged, and false returned.
    bool Apply(const PreferenceBatch& batch) override;

    const std::filesystem::path& file() const { return file_; }

    /// Called inside Apply after each write statement with its index in the batch; returning false makes
    /// the batch fail there. Lets tests stop (or kill the process) exactly between two writes.
    using ApplyHook = std::function<bool(std::size_t index)>;
    void SetApplyHookForTesting(ApplyHook hook) { applyHook_ = std::move(hook); }

private:
    SqlitePreferenceStore(sqlite3* db, std::filesystem::path file);

    bool Prepare(std::string* error);
    bool LoadCache(std::string* error);
    bool RunWrite(const PreferenceBatch::Write& write);
    bool Step(sqlite3_stmt* statement);
    bool WriteOne(const PreferenceBatch::Write& write);
    void RollbackIfOpen();

    sqlite3* db_;
    std::filesystem::path file_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string lastError_;
    MemoryPreferenceStore cache_;
    ApplyHook applyHook_;
};

}  // namespace engine
