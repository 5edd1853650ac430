#pragma once

namespace slowshot {

/// A boss that takes part in a camera cinematic: it hears the sequence's milestones.
/// `targetIdx` is the index of the cinematic's camera stop.
class ICinema {
public:
    virtual ~ICinema() = default;
    virtual void OnTargetReached(int targetIdx) = 0;
    virtual void OnFinished() = 0;
    virtual void OnTargetHoldFinished(int targetIdx) = 0;
};

}  // namespace slowshot
