/*
 * Tells whether the machine has a usable network interface, and gives this install a random id
 * that lasts between runs. Reachability is asked of a replaceable object, or of the system when
 * none is set. The id is read from the preferences, checked for its shape and drawn anew when
 * missing or malformed; LoadOrCreateInstallId also puts it into the shared DeviceFacts.
 */
#include "engine/platform/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace engine {
namespace {

constexpr const char* kInstallIdKey = "device.installId";
constexpr size_t kInstallIdLength = 32;

// A static inside a function is built on first use, so startup order between source files does not
// matter. Null means the system is asked.
std::unique_ptr<INetworkReachability>& ReachabilityOverride() {
    static std::unique_ptr<INetworkReachability> reachability;
    return reachability;
}

// Accepts just the form NewInstallId makes: 32 lowercase hex digits. Uppercase ones are turned
// down.
bool IsInstallId(const std::string& id) {
    return id.size() == kInstallIdLength && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::array<uint32_t, 4> RandomWords() {
    std::array<uint32_t, 4> words{};
    try {
        std::random_device device;
        for (auto& w : words) w = static_cast<uint32_t>(device());
        return words;
    } catch (const std::exception& e) {
        Log::Warning(std::string("device: no system randomness (") + e.what() +
                     "); install id drawn from the clock");
    }
    // Still random enough to tell installs apart, and still nothing tied to the hardware.
    std::seed_seq seed{
        static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()),
        static_cast<uint64_t>(::getpid())};
    // seed_seq keeps the low 32 bits of each value, which for the clock are the fast-changing
    // ones.
    std::mt19937 generator(seed);
    for (auto& w : words) w = generator();
    return words;
}

// Four words of eight hex digits make the 32 characters. The highest digit comes first and zeros
// are kept, so 0x00A1B2C3 becomes "00a1b2c3" and the length never varies.
std::string NewInstallId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(kInstallIdLength);
    for (uint32_t w : RandomWords())
        for (int shift = 28; shift >= 0; shift -= 4) id.push_back(kHex[(w >> shift) & 0xF]);
    return id;
}

}  // namespace

// True means an interface is up with an IP address, not that the internet answers: a local network
// with no way out counts as well.
bool SystemReachability::IsReachable() const {
    ifaddrs* list = nullptr;
    // A failed query counts as offline.
    if (::getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        const bool usable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
        // Interfaces are also listed once per link-layer entry; only an IP address can reach anything.
        const bool hasAddress =
            i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
        reachable = usable && hasAddress;
    }
    ::freeifaddrs(list);
    return reachable;
}

DeviceFacts& Device::Current() {
    static DeviceFacts facts;
    return facts;
}

bool Device::IsNetworkReachable() {
    if (const auto& r = ReachabilityOverride()) return r->IsReachable();
    return SystemReachability().IsReachable();
}

// Passing null brings back the system check.
void Device::SetReachability(std::unique_ptr<INetworkReachability> reachability) {
    ReachabilityOverride() = std::move(reachability);
}

std::string Device::LoadOrCreateInstallId(PreferenceStore& prefs) {
    std::optional<std::string> stored = prefs.GetString(kInstallIdKey);
    if (stored && IsInstallId(*stored)) {
        Current().installId = *stored;
        return *stored;
    }
    // Tells a first run, which has no key and stays quiet, from a stored value that cannot be
    // used.
    if (prefs.HasKey(kInstallIdKey))
        Log::Warning("device: the stored install id is not one of ours; making a new one");
    std::string id = NewInstallId();
    // Unsaved, the id still serves this run; the next run will make another.
    if (!prefs.SetString(kInstallIdKey, id)) Log::Warning("device: the install id could not be saved");
    Current().installId = id;
    return id;
}

}  // namespace engine
