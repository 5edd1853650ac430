#pragma once

namespace slowshot {

/// Base of a part that keeps the game running until the real one is in it: the first time it is
/// asked anything it says, as a developer line, what it stands in for, and never again.
class StandIn {
protected:
    /// `what` must outlive the stand-in (a literal).
    explicit StandIn(const char* what) : what_(what) {}
    void Say() const;

private:
    const char* what_;
    mutable bool said_ = false;
};

}  // namespace slowshot
