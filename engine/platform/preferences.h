#pragma once

#include <memory>

#include "engine/platform/preference_store.h"

namespace engine {

/// The process-wide preference store the game reads and writes (PlayerPrefs). The app installs
/// the SQLite store at start-up; until then, and in tests, it is an in-memory one.
class Preferences {
public:
    static PreferenceStore& Store();
    /// Replaces the store; returns the previous one. Null installs a fresh in-memory store.
    static std::unique_ptr<PreferenceStore> Install(std::unique_ptr<PreferenceStore> store);
};

}  // namespace engine
