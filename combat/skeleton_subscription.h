#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_component.h"
#include "engine/core/object.h"

namespace slowshot {

/// One event listener and one completion listener on a skeleton component's animation state,
/// kept at exactly one of each however often Subscribe runs (characters initialise again on
/// every reborn).
class SkeletonSubscription {
public:
    using EventHandler = std::function<void(engine::TrackEntry&, const engine::Event&)>;
    using CompleteHandler = std::function<void(engine::TrackEntry&)>;

    SkeletonSubscription() = default;
    SkeletonSubscription(const SkeletonSubscription&) = delete;
    SkeletonSubscription& operator=(const SkeletonSubscription&) = delete;
    ~SkeletonSubscription() { Unsubscribe(); }

    /// Drops the previous subscription, then listens to the state `component` has now.
    /// @warning The component must be initialised (its state must exist).
    void Subscribe(engine::SkeletonComponent& component, EventHandler onEvent, CompleteHandler onComplete);
    /// Removes both listeners, unless their state is gone already (component destroyed or rebuilt).
    void Unsubscribe();

private:
    engine::Handle<engine::SkeletonComponent> component_;
    uint32_t generation_ = 0;  // of the state the ids belong to: ids are only unique per state
    engine::AnimationListenerId eventId_ = 0;
    engine::AnimationListenerId completeId_ = 0;
};

}  // namespace slowshot
