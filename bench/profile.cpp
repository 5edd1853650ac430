// Loading and saving a well-played profile: 300 levels in each mode and every item touched.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/device.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sqlite_preference_store.h"
#include "meta/current_user.h"
#include "meta/user_utils.h"

namespace {

using slowshot::CurrentUser;
using slowshot::ItemID;
using slowshot::UserUtils;

constexpr int kLevelsPerMode = 300;

// Also sets the process-wide install id, so that the profile belongs to the device the benchmarks
// then run on.
std::unique_ptr<CurrentUser> MakeVeteranProfile() {
    engine::Device::Current().installId = "0123456789abcdef0123456789abcdef";
    auto u = std::make_unique<CurrentUser>(engine::Device::Current().installId);
    u->name = "Veteran Player";
    u->socialLoginId = "10203040506070809";
    for (int level = 1; level <= kLevelsPerMode; ++level) {
        // The first number varies by level while the others stay fixed: level 10 gives {3, 3, 3}
        // here and {0, 2, 2} in the head-shot map.
        u->sessionsNormal[level] = {level % 7, 3, 3};
        u->sessionsHeadShot[level] = {level % 5, 2, 2};
    }
    // Four ids get a six-digit amount and the ranges below get one each, which makes 46 ids in
    // all.
    for (int id : {0, 1, 2, 4}) u->inventory[static_cast<ItemID>(id)] = 123456;
    for (int id = 10; id <= 24; ++id) u->inventory[static_cast<ItemID>(id)] = 1;
    for (int id = 100; id <= 108; ++id) u->inventory[static_cast<ItemID>(id)] = 1;
    for (int id = 300; id <= 305; ++id) u->inventory[static_cast<ItemID>(id)] = 1;
    for (int id = 400; id <= 406; ++id) u->inventory[static_cast<ItemID>(id)] = 1;
    for (int id = 500; id <= 504; ++id) u->inventory[static_cast<ItemID>(id)] = 1;
    u->onlineRewardSchedule.ExpiredTime = slowshot::DateTime{639'000'000'000'000'000};
    u->dailyMissionSchedule.ExpiredTime = slowshot::DateTime{639'000'000'000'000'000};
    return u;
}

void BM_SaveProfile(benchmark::State& state) {
    // WriteProfileOnDevice takes no store argument, so one has to be installed beforehand. The
    // memory store keeps disk commits out of this figure; BM_SaveProfileSqlite includes them.
    engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
    auto u = MakeVeteranProfile();
    for (auto _ : state) benchmark::DoNotOptimize(UserUtils::WriteProfileOnDevice(*u));
    // Measured once after the loop, so building this text adds nothing to the timing.
    state.counters["bytes"] = static_cast<double>(UserUtils::ProfileText(*u).size());
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMicrosecond);

void BM_LoadProfile(benchmark::State& state) {
    engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
    UserUtils::WriteProfileOnDevice(*MakeVeteranProfile());
    for (auto _ : state) {
        auto loaded = UserUtils::ReadProfileFromDevice();
        // Guards against timing a load that came back without its data: a good one has all 300
        // normal-mode levels.
        if (loaded->sessionsNormal.size() != kLevelsPerMode) state.SkipWithError("the profile did not load");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond);

void BM_CheckSum(benchmark::State& state) {
    // The text is made once up front, so the loop times the checksum alone.
    const std::string text = UserUtils::ProfileText(*MakeVeteranProfile());
    for (auto _ : state) benchmark::DoNotOptimize(UserUtils::CheckSum(text));
    // Bytes over all iterations, from which the library reports throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CheckSum)->Unit(benchmark::kMicrosecond);

// The save as the game makes it: one committed transaction in the SQLite file.
void BM_SaveProfileSqlite(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "slowshot-bench-XXXXXX").string();
    // Nothing has been installed or created yet at this point, so there is nothing to undo before
    // returning.
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    {
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(dir / "prefs.sqlite3", &error);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The store is moved away here, so the local pointer no longer owns it and the end of the
        // scope will not destroy it.
        engine::Preferences::Install(std::move(store));
        auto u = MakeVeteranProfile();
        for (auto _ : state) benchmark::DoNotOptimize(UserUtils::WriteProfileOnDevice(*u));
        // The global store is therefore replaced explicitly, before the folder holding its
        // database file is deleted.
        engine::Preferences::Install(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveProfileSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace
