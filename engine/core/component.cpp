/*
 * Delivers a component's lifecycle calls and keeps them paired. awoken_ lets Awake run once, while
 * live_ marks an OnEnable still waiting for its OnDisable, so SetEnabled and NotifyActive can both
 * report a change without doubling a call. Routines belong to the component and stop when it goes
 * out of use.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Component::~Component() {
    MarkDestroyed();
    // A component can outlive its engine, and then there is no scheduler or registry left to
    // leave.
    if (Engine::Exists()) {
        Engine::Get().routines().StopAllOwnedBy(this);
        if (gameObject_) Engine::Get().Unregister(*this);
    }
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before Awake or under an inactive object just the flag changes; NotifyActive delivers
    // OnEnable later.
    if (!awoken_ || !gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !live_) {
        live_ = true;
        OnEnable();
    } else if (!enabled && live_) {
        live_ = false;
        OnDisable();
        StopAllCoroutines();
    }
}

void Component::NotifyActive(bool active) {
    if (active) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Tested after Awake, which may itself have disabled the component or asked for its
        // destruction.
        if (enabled_ && !live_ && gameObject_->activeInHierarchy() && !destroyRequested_) {
            live_ = true;
            OnEnable();
        }
    } else if (live_) {
        live_ = false;
        OnDisable();
        StopAllCoroutines();
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
    // Like a disabled owner, an inactive one cannot run routines.
    if (!isActiveAndEnabled()) return 0;
    return Engine::Get().routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineId id) { Engine::Get().routines().Stop(id); }
void Component::StopAllCoroutines() {
    if (Engine::Exists()) Engine::Get().routines().StopAllOwnedBy(this);
}

}  // namespace engine
