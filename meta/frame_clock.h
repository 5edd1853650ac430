#pragma once

namespace slowshot {

/// How much real time the current frame took. Tests replace it to step hours in one frame.
class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    /// Unscaled seconds of the current frame.
    virtual double UnscaledDeltaSeconds() const = 0;
};

/// The engine's frame time (`engine::Time::unscaledDeltaTime`).
class EngineFrameClock final : public IFrameClock {
public:
    double UnscaledDeltaSeconds() const override;
};

}  // namespace slowshot
