#include "combat/skeleton_subscription.h"

namespace slowshot {

void SkeletonSubscription::Subscribe(engine::SkeletonComponent& component, EventHandler onEvent,
                                     CompleteHandler onComplete) {
    Unsubscribe();
    engine::AnimationState* state = component.state();
    if (!state) return;
    component_ = engine::Handle<engine::SkeletonComponent>(&component);
    generation_ = component.generation();
    eventId_ = state->AddEventListener(std::move(onEvent));
    completeId_ = state->AddCompleteListener(std::move(onComplete));
}

void SkeletonSubscription::Unsubscribe() {
    engine::SkeletonComponent* component = component_.Get();
    engine::AnimationState* state = component ? component->state() : nullptr;
    // A rebuilt skeleton has a new state whose ids start over: the old ids would name its listeners.
    if (state && component->generation() == generation_) {
        state->RemoveListener(eventId_);
        state->RemoveListener(completeId_);
    }
    component_.Reset();
    eventId_ = completeId_ = 0;
}

}  // namespace slowshot
