#pragma once

namespace slowshot {

/// The device's haptic pulses.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    /// The short, soft pulse of a shot.
    virtual void SoftImpact() = 0;
};

}  // namespace slowshot
