#pragma once

namespace slowshot {

/// The device's haptic pulses.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    /// The short, soft pulse of a shot; none while the player has switched pulses off.
    virtual void SoftImpact() = 0;
    /// Whether the player wants pulses (the settings' switch).
    virtual bool hapticsEnabled() const = 0;
    virtual void SetHapticsEnabled(bool on) = 0;
};

}  // namespace slowshot
