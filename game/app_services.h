#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/initial_item.h"
#include "services/local_video_settings.h"

namespace slowshot {

class AdsManager;
class AudioManager;
class PopupManager;
class Services;

/// What a new player starts with.
std::vector<InitialItem> StartingInventory();

/// Creates, once per process, the surviving object that carries the game clock and the profile
/// owner (the profile loads and the clock starts as it wakes up), and installs the game's views of
/// the live profile and the configuration, and the store page, into `services`.
void CreateAppServices(const std::shared_ptr<Services>& services);

/// The process's popup layer on a surviving object, installed as the services' popups and, for
/// the touches, as the interface's event system.
PopupManager& CreatePopupManager(const std::shared_ptr<Services>& services);

/// The process's audio manager on a surviving object, installed as the services' audio. Renders
/// every clip of the game's catalogue now.
AudioManager& CreateAudioManager(Services& services);

/// How the process's rewarded videos are served.
struct AdsSettings {
    LocalVideoSettings video = LocalVideoSettings::ForMode(LocalVideoSettings::Mode::Always);
    /// The provider's application key, chosen at deployment; never logged.
    std::string applicationKey;
};

/// The process's rewarded-video gateway and the game's own provider behind it, on a surviving
/// object, installed as the services' rewarded video.
AdsManager& CreateAdsManager(const std::shared_ptr<Services>& services, const AdsSettings& settings);

/// Where the process's online parts reach out to.
struct OnlineSettings {
    /// The remote configuration's address; empty: nothing is fetched and reads keep their fallbacks.
    std::string remoteConfigUrl;
    /// The data folder, where the analytics file lives; none: no file.
    std::optional<std::filesystem::path> dataFolder;
    /// Where analytics batches are posted; empty: nothing is uploaded.
    std::string analyticsUrl;
};

/// The process's online parts on a surviving object, over one HTTP client: the remote
/// configuration, fetched once analytics has initialised, and analytics with its sinks; both are
/// installed into `services`, which must outlive them.
void CreateOnlineServices(const std::shared_ptr<Services>& services, const OnlineSettings& settings);

}  // namespace slowshot
