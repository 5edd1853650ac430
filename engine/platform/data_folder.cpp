/*
 * Chooses the folder for saved preferences, proves it can be written and opens the SQLite store
 * there, falling back to a memory store when a step fails. ResolveDataFolder only picks a path;
 * PrepareFolder then creates and probes it before the database is opened. The reason left by the
 * failing step ends up in the single line on stderr.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/platform/memory_preference_store.h"
#include "engine/platform/sqlite_preference_store.h"

namespace engine {
namespace {

constexpr const char* kFallbackNote = "playing on without saving (progress is kept in memory only)";

std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    if (!value || !*value) return std::nullopt;
    std::filesystem::path p(value);
    // Relative values are to be ignored: they would move with the working folder.
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

// Root ignores permission bits, and SQLite only finds out at the first write that it cannot make its
// journal; a real file created and removed answers the question for everyone.
bool CanWriteInto(const std::filesystem::path& folder, std::string* reason) {
    // The process id keeps two running copies from removing each other's probe.
    const std::filesystem::path probe = folder / (".write-test-" + std::to_string(::getpid()));
    // Without O_EXCL, a probe left behind by a killed run is reused instead of failing the test.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *reason = std::string("cannot write there: ") + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool PrepareFolder(const std::filesystem::path& folder, std::string* reason) {
    if (folder.empty()) {
        *reason = "the path is empty";
        return false;
    }
    std::error_code ec;
    // On an error exists returns false, so a path that cannot be examined goes on to
    // create_directories, which reports why.
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
        *reason = "it is not a folder";
        return false;
    }
    // Makes missing parents too, such as ~/.local/share on a fresh account; a folder already there
    // is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        *reason = "cannot create it: " + ec.message();
        return false;
    }
    return CanWriteInto(folder, reason);
}

OpenedPreferences InMemory(std::filesystem::path folder, const std::string& problem) {
    std::fprintf(stderr, "slowshot: %s; %s\n", problem.c_str(), kFallbackNote);
    return {std::make_unique<MemoryPreferenceStore>(), std::move(folder), false};
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::filesystem::path>& dataDirOverride) {
    // The override is taken as given, even relative or empty; PrepareFolder turns an empty one
    // down later.
    if (dataDirOverride) return *dataDirOverride;
    // With XDG_DATA_HOME set to "data" the relative value is skipped, and a HOME of /home/player
    // gives /home/player/.local/share/slowshot.
    if (auto xdg = FromEnvironment("XDG_DATA_HOME")) return *xdg / "slowshot";
    if (auto home = FromEnvironment("HOME")) return *home / ".local" / "share" / "slowshot";
    return std::nullopt;
}

OpenedPreferences OpenPreferenceStore(std::optional<std::filesystem::path> dataDirOverride) {
    try {
        std::optional<std::filesystem::path> folder = ResolveDataFolder(dataDirOverride);
        if (!folder) return InMemory({}, "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set");

        std::string reason;
        if (PrepareFolder(*folder, &reason)) {
            std::string error;
            if (auto store = SqlitePreferenceStore::Open(*folder / kPreferenceFileName, &error))
                return {std::move(store), *folder, true};
            // Reached only when the folder was fine but the database was not; otherwise reason
            // still holds what PrepareFolder wrote.
            reason = std::string("cannot open ") + kPreferenceFileName + ": " + error;
        }
        // The folder is returned even on failure, so the caller can tell which one was tried.
        return InMemory(*folder, "cannot use data folder '" + folder->string() + "': " + reason);
    } catch (const std::exception& e) {
        // Only allocation can throw here; keep the promise of a usable store all the same.
        return InMemory({}, std::string("cannot use the data folder: ") + e.what());
    }
}

}  // namespace engine
