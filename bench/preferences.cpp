// Preference reads happen in menus and per-frame UI refreshes, so they must cost no more than a map
// lookup; writes are rare and pay for a durable commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/memory_preference_store.h"
#include "engine/platform/sqlite_preference_store.h"

namespace {

constexpr int kKeys = 200;
constexpr int kReads = 10000;

// Each benchmark gets a fresh temporary directory, deleted with its contents when the object goes.
// Declare it before any store opened inside it: locals are destroyed in reverse order, so the
// store is gone before its file is removed.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slowshot-bench-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs the string's own
        // writable buffer.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path File() const { return path_ / "prefs.sqlite3"; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("DailyQuest.Kill_Enemies." + std::to_string(i));
    return keys;
}

// Even indexes hold integers and odd ones strings: keys[4] stores 4 and keys[5] stores <user
// level="5"/>. TenThousandReads relies on this split.
void Fill(engine::PreferenceStore& store, const std::vector<std::string>& keys) {
    engine::PreferenceBatch batch;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i % 2 == 0)
            batch.SetInt(keys[i], static_cast<int>(i));
        else
            batch.SetString(keys[i], "<user level=\"" + std::to_string(i) + "\"/>");
    }
    store.Apply(batch);
}

void TenThousandReads(benchmark::State& state, engine::PreferenceStore& store,
                      const std::vector<std::string>& keys) {
    for (auto _ : state) {
        long sum = 0;
        for (int r = 0; r < kReads; ++r) {
            // The key count is even, so r and the key index share their parity: r = 201 reads
            // keys[1], a string. An odd kKeys would ask for the wrong type on every second pass.
            // Each iteration reads each of the 200 keys 50 times.
            const std::string& key = keys[static_cast<size_t>(r) % keys.size()];
            if (r % 2 == 0)
                sum += store.GetInt(key, 0);
            else
                sum += static_cast<long>(store.GetString(key, "").size());
        }
        // Using the sum keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kReads);
}

void BM_MemoryStore_10kReads(benchmark::State& state) {
    auto keys = Keys();
    engine::MemoryPreferenceStore store;
    Fill(store, keys);
    TenThousandReads(state, store, keys);
}
BENCHMARK(BM_MemoryStore_10kReads)->Unit(benchmark::kMicrosecond);

void BM_SqliteStore_10kReads(benchmark::State& state) {
    BenchFolder folder;
    auto keys = Keys();
    auto store = engine::SqlitePreferenceStore::Open(folder.File(), nullptr);
    if (!store) return state.SkipWithError("cannot open the store");
    Fill(*store, keys);
    TenThousandReads(state, *store, keys);
}
BENCHMARK(BM_SqliteStore_10kReads)->Unit(benchmark::kMicrosecond);

// What start-up pays to open the file and fill the cache.
void BM_SqliteStore_OpenAndLoad(benchmark::State& state) {
    BenchFolder folder;
    auto keys = Keys();
    {
        // The inner scope destroys the store that wrote the data before the timed opens begin.
        auto store = engine::SqlitePreferenceStore::Open(folder.File(), nullptr);
        if (!store) return state.SkipWithError("cannot open the store");
        Fill(*store, keys);
    }
    // The opened store is a temporary that dies at the end of the statement, so the time covers
    // closing as well as opening.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SqlitePreferenceStore::Open(folder.File(), nullptr));
}
BENCHMARK(BM_SqliteStore_OpenAndLoad)->Unit(benchmark::kMicrosecond);

void BM_SqliteStore_SetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = engine::SqlitePreferenceStore::Open(folder.File(), nullptr);
    if (!store) return state.SkipWithError("cannot open the store");
    int i = 0;
    // The value cycles 1, 2, 3, 0, so no write repeats the one before it.
    for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("randShop", ++i % 4));
}
BENCHMARK(BM_SqliteStore_SetInt)->Unit(benchmark::kMicrosecond);

void BM_SqliteStore_ApplyProfileAndChecksum(benchmark::State& state) {
    BenchFolder folder;
    auto store = engine::SqlitePreferenceStore::Open(folder.File(), nullptr);
    if (!store) return state.SkipWithError("cannot open the store");
    const std::string profile(8 * 1024, 'p');
    for (auto _ : state) {
        // The batch is built inside the loop, so its construction is timed too; both keys go into
        // one Apply.
        benchmark::DoNotOptimize(store->Apply(
            engine::PreferenceBatch{}.SetString("currentUser", profile).SetString("currentUser@", "c0ffee")));
    }
}
BENCHMARK(BM_SqliteStore_ApplyProfileAndChecksum)->Unit(benchmark::kMicrosecond);

}  // namespace
