#include "game/app_services.h"

#include "common/interface_handle.h"
#include "common/services/services.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/net/http_client.h"
#include "engine/platform/backend_sdl_url.h"
#include "engine/platform/device.h"
#include "fx/audio_manager.h"
#include "game/splash_scene.h"
#include "meta/live_profile.h"
#include "meta/profile_assistant.h"
#include "meta/true_time.h"
#include "services/ads_manager.h"
#include "services/create_analytics.h"
#include "services/local_video_provider.h"
#include "services/remote_config.h"
#include "ui/popup_manager.h"
#include "ui/ui_event_system.h"

namespace slowshot {
namespace {

// The build's store page, opened by the system; a headless run (tests, bots) only says where it
// would have gone.
class SystemStorePage final : public engine::Object, public IStorePage {
public:
    void OpenStorePage() override {
        const std::string& url = engine::Device::Current().storePageUrl;
        if (engine::Application::isHeadless()) {
            engine::Log::Info("store page: " + url + " (headless: not opened)");
            return;
        }
        engine::OpenUrl(url);
    }
};

// Keeps the online parts alive. Members end in reverse order: analytics (whose uploader may still
// post), then the configuration, then the client both send through.
class OnlineServices final : public engine::Component {
public:
    std::shared_ptr<engine::IHttpClient> http;
    std::shared_ptr<RemoteConfig> remoteConfig;
    std::shared_ptr<AnalyticsManager> analytics;
};

}  // namespace

std::vector<InitialItem> StartingInventory() {
    return {
        {ItemID::COIN, 200},
        {ItemID::GEM, 5},
        {ItemID::WEAPON_SINGLE_STEEL_BOW, 1},
        {ItemID::OUTFIT_CLASSIC_WARRIOR, 1},
    };
}

void CreateAppServices(const std::shared_ptr<Services>& shared) {
    Services& services = *shared;
    if (!ProfileAssistant::main()) {
        auto& owner = engine::GameObject::Create("ProfileAssistant");
        engine::Engine::Get().DontDestroyOnLoad(owner);
        // The clock first: the profile registers its timers with it as soon as it is live.
        owner.AddComponent<TrueTime>();
        owner.AddComponent<ProfileAssistant>(StartingInventory());
    }
    if (!services.IsInstalled<ICurrentUser>()) InstallLiveProfile(services);
    if (!services.IsInstalled<IStorePage>()) services.Own<IStorePage>(std::make_shared<SystemStorePage>());
    if (!services.IsInstalled<IPopups>()) CreatePopupManager(shared);
}

PopupManager& CreatePopupManager(const std::shared_ptr<Services>& shared) {
    Services& services = *shared;
    auto& object = engine::GameObject::Create("PopupManager");
    engine::Engine::Get().DontDestroyOnLoad(object);
    auto& popups = object.AddComponent<PopupManager>(shared);
    // The small screens the menu and the pause open at once; the big ones load when first asked for.
    popups.preInstantsPopups = {PopupID::PopupLoading, PopupID::PopupPause, PopupID::PopupSetting,
                                PopupID::PopupWarning, PopupID::PopupQuitGame};
    // Read on each showing: the splash scene makes the label after the popup layer exists.
    popups.versionLabel = [] { return SplashScene::version; };
    services.Install(InterfaceHandle<IPopups>(popups));
    services.Install(InterfaceHandle<IEventSystem>(object.AddComponent<UiEventSystem>()));
    return popups;
}

AudioManager& CreateAudioManager(Services& services) {
    auto& object = engine::GameObject::Create("AudioManager");
    engine::Engine::Get().DontDestroyOnLoad(object);
    AudioManager& audio = object.AddComponent<AudioManager>();
    services.Install(InterfaceHandle<IAudio>(audio));
    return audio;
}

AdsManager& CreateAdsManager(const std::shared_ptr<Services>& services, const AdsSettings& settings) {
    // A stream of its own, so whether videos fill never shifts the gameplay's draws.
    constexpr uint64_t kVideoFillSeed = 0x5107'5407'a0d1'0002ull;
    auto& object = engine::GameObject::Create("AdsManager");
    engine::Engine::Get().DontDestroyOnLoad(object);
    auto& provider = object.AddComponent<LocalVideoProvider>(
        settings.video, std::make_unique<engine::SeededRandomSource>(kVideoFillSeed), services);
    auto& ads = object.AddComponent<AdsManager>(services, InterfaceHandle<IRewardedVideoProvider>(provider),
                                                settings.applicationKey);
    services->Install(InterfaceHandle<IRewardedVideo>(ads));
    return ads;
}

void CreateOnlineServices(const std::shared_ptr<Services>& services, const OnlineSettings& settings) {
    auto& object = engine::GameObject::Create("OnlineServices");
    engine::Engine::Get().DontDestroyOnLoad(object);
    auto& online = object.AddComponent<OnlineServices>();
    online.http = engine::CreateHttpClient();
    online.remoteConfig = CreateRemoteConfig(*online.http, settings.remoteConfigUrl);
    services->Install(InterfaceHandle<IRemoteConfig>(*online.remoteConfig));

    AnalyticsSettings analytics;
    analytics.dataFolder = settings.dataFolder;
    analytics.uploadUrl = settings.analyticsUrl;
    online.analytics = CreateAnalytics(analytics, *services, online.http,
                                       [config = engine::Handle<RemoteConfig>(online.remoteConfig.get())] {
                                           if (RemoteConfig* remote = config.Get()) remote->FetchDataAsync();
                                       });
    services->Install(InterfaceHandle<IAnalytics>(*online.analytics));
}

}  // namespace slowshot
