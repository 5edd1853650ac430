#include "services/ads_manager.h"

#include <string>

#include "common/item_id.h"
#include "common/services/services.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"

namespace slowshot {
namespace {

constexpr std::string_view kWatchVideoAdsQuest = "Watch_Video_Ads";

void Say(std::string line) { engine::Log::Info(std::move(line)); }

}  // namespace

AdsManager::AdsManager(std::shared_ptr<Services> services, engine::Handle<IRewardedVideoProvider> provider,
                       std::string applicationKey)
    : services_(std::move(services)), provider_(std::move(provider)), applicationKey_(std::move(applicationKey)) {}

void AdsManager::OnEnable() {
    if (initialised_) return;
    initialised_ = true;
    Init();
}

void AdsManager::Init() {
    IRewardedVideoProvider* provider = provider_.Get();
    if (!provider) {
        engine::Log::Warning("AdsManager: no rewarded-video provider; every video request answers false");
        return;
    }
    // The events before the start, so not even the first availability notice is missed. The
    // provider delivers them on the main thread. The user id is the install id: never a device or
    // advertising identifier.
    provider->SetEvents(MakeEvents());
    provider->SetUserId(engine::Device::Current().installId);
    provider->Init(applicationKey_);
    provider->ValidateIntegration();
    Say("AdsManager init");
}

RewardedVideoEvents AdsManager::MakeEvents() {
    // The provider may outlive this manager: its late events then reach nothing.
    engine::Handle<AdsManager> self(this, *this);
    auto to = [self](auto method) {
        return [self, method](auto... args) {
            if (AdsManager* m = self.Get()) (m->*method)(args...);
        };
    };
    RewardedVideoEvents e;
    e.onAvailabilityChanged = to(&AdsManager::OnAvailabilityChanged);
    e.onOpened = to(&AdsManager::OnOpened);
    e.onStarted = to(&AdsManager::OnStarted);
    e.onEnded = to(&AdsManager::OnEnded);
    e.onRewarded = to(&AdsManager::OnRewarded);
    e.onClicked = to(&AdsManager::OnClicked);
    e.onShowFailed = to(&AdsManager::OnShowFailed);
    e.onClosed = to(&AdsManager::OnClosed);
    return e;
}

void AdsManager::OnApplicationPause(bool paused) {
    if (IRewardedVideoProvider* provider = provider_.Get()) provider->SetPause(paused);
}

bool AdsManager::IsVideoReady() const {
    const IRewardedVideoProvider* provider = provider_.Get();
    return provider && provider->isRewardedVideoAvailable() && services_->remoteConfig().isShowVideoAds();
}

void AdsManager::ShowRewardBasedVideo(std::function<void(bool rewarded)> OnVideoClosed) {
    // The earlier caller still waits with its button disabled: it hears no before the new one starts.
    if (pending_) Answer(pending_->id, false);
    const VideoShowId id = ++lastId_;
    if (!IsVideoReady()) {
        if (OnVideoClosed) OnVideoClosed(false);
        return;
    }
    pending_ = Request{id, std::move(OnVideoClosed)};
    services_->audio().OnDisableAudio();
    services_->analytics().LogEvent("show_video");
    provider_->ShowRewardedVideo(id);
}

AdsManager::Request* AdsManager::Current(VideoShowId show) {
    return pending_ && pending_->id == show ? &*pending_ : nullptr;
}

void AdsManager::Answer(VideoShowId show, bool rewarded) {
    if (!Current(show)) return;
    std::function<void(bool)> callback = std::move(pending_->onVideoClosed);
    pending_.reset();  // before the call: the caller may ask for the next video from it
    services_->audio().OnEnableAudio();
    if (callback) callback(rewarded);
}

void AdsManager::CountWatchedVideo() {
    services_->dailyQuests().AchieveQuest(kWatchVideoAdsQuest, 1);
    ICurrentUser& user = services_->user();
    user.SetItem(ItemID::VIDEO_ADS, user.GetItem(ItemID::VIDEO_ADS) + 1);
    user.Save();
}

engine::Routine AdsManager::IEWaitForClose(VideoShowId show) {
    // The video's own screen may still be in front.
    while (!engine::Application::isFocused()) co_await engine::NextFrame{};
    Request* request = Current(show);
    if (!request) co_return;  // answered meanwhile (a newer request, a failure)
    const bool rewarded = request->rewarded;
    if (rewarded) CountWatchedVideo();
    Answer(show, rewarded);
}

// ---- the provider's events: one log line each, then the request they belong to

void AdsManager::OnAvailabilityChanged(bool available) {
    Say(std::string("pelki-script: I got RewardedVideoAvailabilityChangedEvent, value = ") +
        (available ? "True" : "False"));
}

void AdsManager::OnOpened(VideoShowId) { Say("pelki-script: I got RewardedVideoAdOpenedEvent"); }

void AdsManager::OnStarted(VideoShowId) { Say("pelki-script: I got RewardedVideoAdStartedEvent"); }

void AdsManager::OnEnded(VideoShowId show) {
    // Played to its end: earned, with or without the rewarded event.
    if (Request* request = Current(show)) request->rewarded = true;
    Say("pelki-script: I got RewardedVideoAdEndedEvent");
}

void AdsManager::OnRewarded(VideoShowId show, std::string_view rewardName, int amount) {
    Say("pelki-script: I got RewardedVideoAdRewardedEvent, amount = " + std::to_string(amount) +
        " name = " + std::string(rewardName));
    if (Request* request = Current(show)) request->rewarded = true;
}

void AdsManager::OnClicked(VideoShowId, std::string_view rewardName) {
    Say("pelki-script: I got RewardedVideoAdClickedEvent, name = " + std::string(rewardName));
}

void AdsManager::OnShowFailed(VideoShowId show, int code, std::string_view description) {
    Say("pelki-script: I got RewardedVideoAdShowFailedEvent, code :  " + std::to_string(code) +
        ", description : " + std::string(description));
    Answer(show, false);
}

void AdsManager::OnClosed(VideoShowId show) {
    Request* request = Current(show);
    const bool waits = request && request->onVideoClosed;
    Say("pelki-script: I got RewardedVideoAdClosedEvent " + (waits ? "video request " + std::to_string(show) : ""));
    if (!request || request->closed) return;  // answered already, or a second close
    request->closed = true;
    StartCoroutine(IEWaitForClose(show));
}

}  // namespace slowshot
