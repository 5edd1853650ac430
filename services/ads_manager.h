#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/services/rewarded_video.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "services/rewarded_video_provider.h"

namespace slowshot {

class Services;

/// The one gateway to rewarded videos (`AdsManager`): it starts the provider, says whether a
/// video can be shown, shows one on request with the game's audio off, waits until the game has
/// the focus again, counts the video (`VIDEO_ADS`, the `Watch_Video_Ads` mission) and answers the
/// caller once, on the main thread, whether the reward was earned.
///
/// Lives on a surviving object for the whole process; the program installs it as the services'
/// rewarded video.
class AdsManager : public engine::Component, public IRewardedVideo {
public:
    /// `applicationKey` is handed to the provider and never logged.
    AdsManager(std::shared_ptr<Services> services, engine::Handle<IRewardedVideoProvider> provider,
               std::string applicationKey);

    /// The first time only: wires the provider's events and starts it.
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

    /// The provider has a video and the remote switch offers videos.
    bool IsVideoReady() const override;
    /// Answers an earlier request still waiting false first, then shows a video or answers false
    /// at once when none can be shown.
    void ShowRewardBasedVideo(std::function<void(bool rewarded)> OnVideoClosed) override;

    /// Whether a request waits for its answer.
    bool hasPendingRequest() const { return pending_.has_value(); }
    /// Whether the waiting request's video has earned its reward.
    bool isRewarded() const { return pending_ && pending_->rewarded; }

private:
    struct Request {
        VideoShowId id = 0;
        std::function<void(bool)> onVideoClosed;
        bool rewarded = false;
        bool closed = false;  // waiting for the focus
    };

    void Init();
    RewardedVideoEvents MakeEvents();
    /// The waiting request, when `show` is its showing; a late event of an older one finds none.
    Request* Current(VideoShowId show);
    /// Answers the waiting request `show` (once), the audio back on first.
    void Answer(VideoShowId show, bool rewarded);
    void CountWatchedVideo();
    engine::Routine IEWaitForClose(VideoShowId show);

    void OnAvailabilityChanged(bool available);
    void OnOpened(VideoShowId show);
    void OnStarted(VideoShowId show);
    void OnEnded(VideoShowId show);
    void OnRewarded(VideoShowId show, std::string_view rewardName, int amount);
    void OnClicked(VideoShowId show, std::string_view rewardName);
    void OnShowFailed(VideoShowId show, int code, std::string_view description);
    void OnClosed(VideoShowId show);

    std::shared_ptr<Services> services_;
    engine::Handle<IRewardedVideoProvider> provider_;
    std::string applicationKey_;
    bool initialised_ = false;
    VideoShowId lastId_ = 0;
    std::optional<Request> pending_;
};

}  // namespace slowshot
