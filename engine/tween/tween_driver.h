#pragma once

namespace engine {

/// What a tween moves: reads its start when its delay ends, then sets values along the way.
/// Made once per tween; the per-frame calls must not allocate.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    /// Reads the start value.
    virtual void Begin() = 0;
    /// Sets the value at eased progress k (0 = start, 1 = end; may leave [0, 1]).
    virtual void Apply(float k) = 0;
    virtual void SetSnapping(bool /*snapping*/) {}
};

}  // namespace engine
