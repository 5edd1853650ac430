#pragma once

#include <memory>
#include <string>

namespace engine {

class PreferenceStore;

/// Whether the network can be reached; online features ask before they try.
class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual bool IsReachable() const = 0;
};

/// Facts about the device the game runs on.
struct DeviceFacts {
    int screenWidth = 540;
    int screenHeight = 960;
    std::string version = SLOWSHOT_VERSION_STRING;  ///< the application's version string
    int versionCode = SLOWSHOT_VERSION_CODE;        ///< the build's version code
    std::string installId;                          ///< random, made once per install; not a hardware id
};

class Device {
public:
    static DeviceFacts& Current();
    static bool IsNetworkReachable();
    /// Replaces the reachability source; null restores the system one.
    static void SetReachability(std::unique_ptr<INetworkReachability> reachability);
    /// The install id kept in `prefs`, created (random) and stored on first use.
    static std::string LoadOrCreateInstallId(PreferenceStore& prefs);
};

}  // namespace engine
