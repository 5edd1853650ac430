/*
 * Works out a track entry's times: where to sample, how far its fade is and when its cycle ends.
 */
#include "engine/anim/track_entry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::animationTime() const {
    const double d = animation_->duration;
    if (loop_ && d > 0.0) return static_cast<float>(std::fmod(trackTime_, d));
    return static_cast<float>(std::min(trackTime_, d));
}

void TrackEntry::SetMixDuration(float seconds) {
    mixDuration_ = std::max(seconds, 0.0f);
    // Keeps the mix ending at the same moment: with a base of 3, a mix of 0.5 gives a delay of
    // 2.5.
    if (autoDelay_ && !previous_.expired()) delay_ = autoDelayBase_ - mixDuration_;
}

float TrackEntry::mixAlpha() const {
    if (mixDuration_ <= 0.0f) return 1.0f;
    return std::min(1.0f, mixTime_ / mixDuration_);
}

double TrackEntry::TrackComplete() const {
    const double d = animation_->duration;
    if (d != 0.0) {
        // A 2 s loop at track time 5 ends its cycle at 6.
        if (loop_) return d * (1.0 + std::floor(trackTime_ / d));
        if (trackTime_ < d) return d;
    }
    return trackTime_;
}

}  // namespace engine
