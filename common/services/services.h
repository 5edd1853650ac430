#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "common/interface_handle.h"
#include "common/services/analytics.h"
#include "common/services/audio.h"
#include "common/services/backend.h"
#include "common/services/daily_quests.h"
#include "common/services/event_system.h"
#include "common/services/haptics.h"
#include "common/services/notifications.h"
#include "common/services/popups.h"
#include "common/services/profile.h"
#include "common/services/remote_config.h"
#include "common/services/rewarded_video.h"
#include "common/services/store_page.h"
#include "engine/core/object.h"

namespace slowshot {

/// One role of the services: the installed implementation while it lives, else the stand-in.
template <class I>
class ServiceRole {
public:
    explicit ServiceRole(std::unique_ptr<I> standIn) : standIn_(std::move(standIn)) {}

    I& Get() const {
        if (I* installed = installed_.Get()) return *installed;
        return *standIn_;
    }
    void Install(engine::Handle<I> impl) { installed_ = std::move(impl); }
    bool IsInstalled() const { return static_cast<bool>(installed_); }

private:
    engine::Handle<I> installed_;
    std::unique_ptr<I> standIn_;
};

/// The process-wide parts the game asks for by role: audio, popups, analytics, rewarded video,
/// remote configuration, the backend, notifications, haptics, the interface's event system, the
/// daily missions, the store page, and the views of the live profile and the configuration. Every role starts
/// with a stand-in that keeps the game running and says once in the log that the real part is not in the game
/// yet; the program installs the real parts as they start, tests install fakes.
///
/// Reached only through a scene context (SceneContext::services) or, in the start-up scenes, the
/// scene's own handle; never through a global.
class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    IAudio& audio() const { return audio_.Get(); }
    IPopups& popups() const { return popups_.Get(); }
    IAnalytics& analytics() const { return analytics_.Get(); }
    IRewardedVideo& rewardedVideo() const { return rewardedVideo_.Get(); }
    IRemoteConfig& remoteConfig() const { return remoteConfig_.Get(); }
    IBackend& backend() const { return backend_.Get(); }
    INotifications& notifications() const { return notifications_.Get(); }
    IHaptics& haptics() const { return haptics_.Get(); }
    IEventSystem& eventSystem() const { return eventSystem_.Get(); }
    IDailyQuests& dailyQuests() const { return dailyQuests_.Get(); }
    IStorePage& storePage() const { return storePage_.Get(); }
    ICurrentUser& user() const { return user_.Get(); }
    IProfileAssistant& profile() const { return profile_.Get(); }
    IGameConfig& config() const { return config_.Get(); }

    /// Puts `impl` in its role's place; it serves while it lives, then the stand-in does again.
    template <class I>
    void Install(engine::Handle<I> impl) {
        Role<I>().Install(std::move(impl));
    }
    /// Installs `impl` and keeps it alive as long as these services.
    template <class I, class T>
    void Own(std::shared_ptr<T> impl) {
        static_assert(std::is_base_of_v<I, T> && std::is_base_of_v<engine::Object, T>);
        Install<I>(InterfaceHandle<I>(*impl));
        owned_.push_back(std::move(impl));
    }
    template <class I>
    bool IsInstalled() const {
        return const_cast<Services*>(this)->Role<I>().IsInstalled();
    }

private:
    template <class I>
    ServiceRole<I>& Role();

    ServiceRole<IAudio> audio_;
    ServiceRole<IPopups> popups_;
    ServiceRole<IAnalytics> analytics_;
    ServiceRole<IRewardedVideo> rewardedVideo_;
    ServiceRole<IRemoteConfig> remoteConfig_;
    ServiceRole<IBackend> backend_;
    ServiceRole<INotifications> notifications_;
    ServiceRole<IHaptics> haptics_;
    ServiceRole<IEventSystem> eventSystem_;
    ServiceRole<IDailyQuests> dailyQuests_;
    ServiceRole<IStorePage> storePage_;
    ServiceRole<ICurrentUser> user_;
    ServiceRole<IProfileAssistant> profile_;
    ServiceRole<IGameConfig> config_;
    std::vector<std::shared_ptr<void>> owned_;
};

template <class I>
ServiceRole<I>& Services::Role() {
    if constexpr (std::is_same_v<I, IAudio>)
        return audio_;
    else if constexpr (std::is_same_v<I, IPopups>)
        return popups_;
    else if constexpr (std::is_same_v<I, IAnalytics>)
        return analytics_;
    else if constexpr (std::is_same_v<I, IRewardedVideo>)
        return rewardedVideo_;
    else if constexpr (std::is_same_v<I, IRemoteConfig>)
        return remoteConfig_;
    else if constexpr (std::is_same_v<I, IBackend>)
        return backend_;
    else if constexpr (std::is_same_v<I, INotifications>)
        return notifications_;
    else if constexpr (std::is_same_v<I, IHaptics>)
        return haptics_;
    else if constexpr (std::is_same_v<I, IEventSystem>)
        return eventSystem_;
    else if constexpr (std::is_same_v<I, IDailyQuests>)
        return dailyQuests_;
    else if constexpr (std::is_same_v<I, IStorePage>)
        return storePage_;
    else if constexpr (std::is_same_v<I, ICurrentUser>)
        return user_;
    else if constexpr (std::is_same_v<I, IProfileAssistant>)
        return profile_;
    else {
        static_assert(std::is_same_v<I, IGameConfig>, "not a role of the services");
        return config_;
    }
}

}  // namespace slowshot
