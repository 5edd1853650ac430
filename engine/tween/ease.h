#pragma once

namespace engine {

/// Shapes of a tween's progress. In* starts slowly, Out* ends slowly, InOut* does both; Back
/// overshoots, Elastic springs and Bounce bounces, so their values leave [0, 1] on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased value of progress t (clamped to [0, 1]); 0 at t = 0 and 1 at t = 1 for every ease.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
