#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/platform/preference_store.h"

namespace engine {

/// The preference database's name inside the data folder.
inline constexpr const char* kPreferenceFileName = "prefs.sqlite3";

/// The preference store the game plays with, and where it lives.
struct OpenedPreferences {
    std::unique_ptr<PreferenceStore> store;  ///< never null
    std::filesystem::path folder;            ///< the data folder tried (empty when none could be found)
    bool persistent = false;                 ///< false: kept in memory only, lost at exit
};

/// The data folder: `dataDirOverride` (from --data-dir), else $XDG_DATA_HOME/slowshot (when absolute), else
/// ~/.local/share/slowshot. Nothing when there is no override and neither variable is usable.
std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::filesystem::path>& dataDirOverride);

/// Opens the SQLite store in the data folder, creating the folder when missing. When the folder cannot be
/// created or written, or the database cannot be opened, says so in one line on stderr and returns a
/// memory store instead. Never throws.
OpenedPreferences OpenPreferenceStore(std::optional<std::filesystem::path> dataDirOverride);

}  // namespace engine
