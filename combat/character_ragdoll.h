#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_ragdoll.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace slowshot {

/// Turns a dying character's skeleton into a ragdoll flung along the hit, and back into an
/// animated skeleton on reborn. Off, or launched (IsDie) until restored; a second launch while
/// launched does nothing.
class CharacterRagdoll : public engine::Component {
public:
    /// Bones a launch starts from: the head for a head shot, the body otherwise (scene data).
    std::string boneHeadName;
    std::string boneBodyName;
    /// The skeleton's ragdoll; the one on this object when left empty.
    engine::Handle<engine::SkeletonRagdoll> ragdoll;
    /// Seconds of gameplay time over which a restore blends the pose back to the animation.
    float restoreDuration = 1.0f;

    /// The start speed is the launch vector times this, world units per second.
    static constexpr float kLaunchSpeed = 50.0f;
    /// The push is renewed every frame with the factor cos(t), t = 0, 10, ... 80 degrees.
    static constexpr int kPushStepDegrees = 10;
    static constexpr int kPushEndDegrees = 90;

    bool IsDie() const { return isDie_; }
    /// Whether a restore is blending the pose back.
    bool isRestoring() const;

    void Awake() override;

    /// Makes the skeleton a ragdoll from `startBoneName` down and pushes its start bodies with
    /// `moveVec` × kLaunchSpeed, fading over nine frames. A routine: start it on the character.
    /// Does nothing while launched (until Reborn has finished); a non-finite vector pushes nothing.
    engine::Routine Launch(std::vector<std::string> startBoneName, engine::Vec2 moveVec);
    /// Blends back to the animation over restoreDuration, removes the ragdoll, then calls `done`
    /// (may be empty). A ragdoll that was never launched is whole already: `done` runs at once.
    /// Stops the pushes of a launch under way. Calls made while a restore runs join it.
    void Reborn(std::function<void()> done = {});

private:
    engine::Routine IERestore();
    void FinishRestore();

    bool isDie_ = false;
    uint64_t launchSerial_ = 0;  // a reborn moves it on, which ends the pushes of the launch before
    engine::RoutineId restoreId_ = 0;
    std::vector<std::function<void()>> pendingDone_;
};

}  // namespace slowshot
