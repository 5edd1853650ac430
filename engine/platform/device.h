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

/// The system's answer: some network interface other than loopback is up, running and has an address.
class SystemReachability final : public INetworkReachability {
public:
    bool IsReachable() const override;
};

/// Facts about the device the game runs on.
struct DeviceFacts {
    int screenWidth = 960;
    int screenHeight = 540;
    std::string version = SLOWSHOT_VERSION_STRING;  ///< the application's version string
    int versionCode = SLOWSHOT_VERSION_CODE;        ///< the build's version code
    std::string installId;                          ///< random, made once per install; not a hardware id
    /// The game's page in the platform's app store (an https address; the build sets it).
    std::string storePageUrl = SLOWSHOT_STORE_URL;
};

class Device {
public:
    /// The process-wide facts; start-up fills them in, tests may change them.
    static DeviceFacts& Current();
    static bool IsNetworkReachable();
    /// Replaces the reachability source; null restores the system one.
    static void SetReachability(std::unique_ptr<INetworkReachability> reachability);
    /// The install id kept in `prefs` under "device.installId" (32 lowercase hex digits of 128 random
    /// bits), created and stored on first use, and copied into `Current().installId`.
    static std::string LoadOrCreateInstallId(PreferenceStore& prefs);
};

}  // namespace engine
