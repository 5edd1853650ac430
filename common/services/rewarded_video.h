#pragma once

#include <functional>
#include <string_view>

namespace slowshot {

/// Rewarded video (`AdsManager`): revives, skips and doubled rewards pay through it.
class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;
    virtual bool IsReady() const = 0;
    /// Shows a video for `placement`; `done` runs once, on the main thread, with whether the
    /// player watched it to the end and earned the reward.
    virtual void Show(std::string_view placement, std::function<void(bool rewarded)> done) = 0;
};

}  // namespace slowshot
