#pragma once

#include <functional>

namespace slowshot {

/// Rewarded video (`AdsManager`): revives, skips, doubled coins, free items and spins pay through it.
///
/// The contract every caller relies on: each request is answered exactly once, on the main thread;
/// false at once when no video can be shown or showing fails; otherwise after the video has closed
/// and the game has the focus again, true exactly when the reward was earned. When the answer comes,
/// the audio is on again and, for an earned reward, the video counter and the video mission have
/// already counted it: the caller grants only its own reward. A request made while another is
/// pending answers the earlier one false first.
class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;
    /// A video is loaded and the remote switch offers videos.
    virtual bool IsVideoReady() const = 0;
    virtual void ShowRewardBasedVideo(std::function<void(bool rewarded)> OnVideoClosed) = 0;
};

}  // namespace slowshot
