#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace slowshot {

/// Names one showing of a video, so its events reach only the request that asked for it.
using VideoShowId = uint64_t;

/// What a rewarded-video provider reports, always on the main thread. Every event of a showing
/// carries the id the show was asked with.
struct RewardedVideoEvents {
    std::function<void(bool available)> onAvailabilityChanged;
    std::function<void(VideoShowId)> onOpened;
    std::function<void(VideoShowId)> onStarted;
    /// The video played to its end.
    std::function<void(VideoShowId)> onEnded;
    std::function<void(VideoShowId, std::string_view rewardName, int amount)> onRewarded;
    std::function<void(VideoShowId, std::string_view rewardName)> onClicked;
    std::function<void(VideoShowId, int code, std::string_view description)> onShowFailed;
    /// The video is gone from the screen; the last event of a showing that opened.
    std::function<void(VideoShowId)> onClosed;
};

/// The client of a rewarded-video service: it loads videos, says whether one is ready, shows
/// one, and reports what happened through the events. The game has a local provider; a phone
/// build plugs a mediation client in here.
class IRewardedVideoProvider {
public:
    virtual ~IRewardedVideoProvider() = default;
    /// Where the events go; set before Init.
    virtual void SetEvents(RewardedVideoEvents events) = 0;
    /// The id the service knows this player by.
    virtual void SetUserId(std::string_view userId) = 0;
    /// Starts the client with the application key and begins loading.
    /// @warning the key is a secret of the deployment: never write it to a log.
    virtual void Init(std::string_view applicationKey) = 0;
    /// Writes what the client knows of its own set-up to the developer log.
    virtual void ValidateIntegration() = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    /// Shows the loaded video; the outcome comes through the events, tagged with `show`.
    virtual void ShowRewardedVideo(VideoShowId show) = 0;
    /// The application went to the background (true) or came back.
    virtual void SetPause(bool paused) = 0;
};

}  // namespace slowshot
