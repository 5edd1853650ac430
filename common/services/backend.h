#pragma once

#include <functional>
#include <string>

namespace slowshot {

/// The game's backend: login, public player data and leaderboards (`BackendClient`).
class IBackend {
public:
    virtual ~IBackend() = default;
    virtual bool IsLoggedIn() const = 0;
    /// Logs in with the device's id; `done` runs once, on the main thread, with the outcome.
    virtual void Login(std::function<void(bool ok)> done) = 0;
    /// The player's id on the backend; empty until a login gave one.
    virtual std::string playerId() const = 0;
};

}  // namespace slowshot
