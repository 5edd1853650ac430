/*
 * Switches a skeleton to a ragdoll and back with two routines. Launch applies the ragdoll, waits a
 * frame and then renews a fading push; Reborn blends the mix down to zero, after which
 * FinishRestore removes the ragdoll and runs the queued callbacks. Both move launchSerial_ on, so
 * a push loop holding an older value stops at its next check.
 */
#include "combat/character_ragdoll.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace slowshot {

void CharacterRagdoll::Awake() {
    if (!ragdoll) ragdoll = GetComponent<engine::SkeletonRagdoll>();
}

bool CharacterRagdoll::isRestoring() const {
    return restoreId_ != 0 && engine::Engine::Exists() &&
           engine::Engine::Get().routines().IsRunning(restoreId_);
}

engine::Routine CharacterRagdoll::Launch(std::vector<std::string> startBoneName, engine::Vec2 moveVec) {
    if (isDie_) co_return;
    // Stays set even if no ragdoll is found or Apply fails; FinishRestore clears it.
    isDie_ = true;
    const uint64_t serial = ++launchSerial_;
    if (!ragdoll) ragdoll = GetComponent<engine::SkeletonRagdoll>();
    engine::SkeletonRagdoll* rag = ragdoll.Get();
    if (!rag) {
        engine::Log::Warning("RaggedySpine on '" + gameObject().name() + "': no ragdoll to launch");
        co_return;
    }
    rag->SetStartingBones(std::move(startBoneName));
    if (!rag->Apply()) co_return;
    if (!std::isfinite(moveVec.x) || !std::isfinite(moveVec.y)) {
        engine::Log::Warning("RaggedySpine on '" + gameObject().name() + "': launch vector is not a number");
        moveVec = {};
    }
    const engine::Vec2 startVelocity = moveVec * kLaunchSpeed;

    // The routine may belong to another component: check that this one lives after every wait.
    const engine::Handle<CharacterRagdoll> self(this);
    co_await engine::NextFrame{};
    for (int t = 0; t < kPushEndDegrees; t += kPushStepDegrees) {
        if (!self || launchSerial_ != serial) co_return;
        engine::SkeletonRagdoll* r = ragdoll.Get();
        if (!r || !r->isActive()) co_return;
        // For a launch vector of length 1 the speed is 50 at 0 degrees, 25 at 60 and about 8.7 at
        // 80, the last step.
        r->Launch(startVelocity * std::cos(static_cast<float>(t) * engine::kDeg2Rad));
        co_await engine::NextFrame{};
    }
}

void CharacterRagdoll::Reborn(std::function<void()> done) {
    ++launchSerial_;
    // Queued before the check below, so a call that joins a running restore still gets its
    // callback.
    if (done) pendingDone_.push_back(std::move(done));
    if (isRestoring()) return;
    const engine::SkeletonRagdoll* rag = ragdoll.Get();
    if (rag && rag->isActive() && restoreDuration > 0.0f) {
        restoreId_ = StartCoroutine(IERestore());
        if (restoreId_ != 0) return;
    }
    // Never launched, or nothing to wait on (no time to blend, or this object cannot run routines).
    FinishRestore();
}

engine::Routine CharacterRagdoll::IERestore() {
    const float from = ragdoll ? ragdoll->mix() : 0.0f;
    float elapsed = 0.0f;
    while (elapsed < restoreDuration) {
        co_await engine::NextFrame{};
        engine::SkeletonRagdoll* rag = ragdoll.Get();
        // Leaving the loop, not the routine, lets the waiting callbacks run even when the ragdoll
        // is gone.
        if (!rag || !rag->isActive()) break;
        elapsed += engine::Time::deltaTime();
        // From a mix of 1 over 1 second, 0.25 seconds in gives 0.75; the cap stops a long frame
        // from going below zero.
        rag->SetMix(engine::Lerp(from, 0.0f, std::min(1.0f, elapsed / restoreDuration)));
    }
    // Cleared first, so a callback that calls Reborn does not join a restore that is already
    // ending.
    restoreId_ = 0;
    FinishRestore();
}

void CharacterRagdoll::FinishRestore() {
    if (engine::SkeletonRagdoll* rag = ragdoll.Get()) {
        rag->SetMix(0.0f);
        rag->Remove();
    }
    // Cleared before the callbacks run, so a callback sees a whole skeleton that can die again.
    isDie_ = false;
    // Moved out so that a callback may queue another one without changing the list being looped
    // over.
    std::vector<std::function<void()>> done = std::move(pendingDone_);
    pendingDone_.clear();
    for (auto& d : done) d();
}

}  // namespace slowshot
