#pragma once

#include "common/scene_component.h"
#include "engine/camera/camera_cinematics.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/contact_listener_2d.h"
#include "level/i_cinema.h"

namespace slowshot {

/// Plays the rig's camera cinematic on the same object when the player walks into this object's
/// trigger. While it plays the player idles and the map does not advance; its milestones go to
/// the current map's boss when that boss is an ICinema.
class CameraCinema : public SceneComponent, public engine::IContactListener2D {
public:
    /// The cinematic to play; the one on this object when left empty at start.
    engine::Handle<engine::CameraCinematics> cinematics;
    /// Who hears the milestones instead of the current map's boss; optional.
    engine::Handle<ICinema> listener;

    /// Finds the cinematic and listens to its notices.
    void Start() override;
    /// A contact with an object tagged "Player" plays the cinematic.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// The cinematic started: the player idles, the map halts.
    void OnStart();
    void OnTargetReached(int targetIdx);
    void OnTargetHoldFinished(int targetIdx);
    /// The cinematic ended: the player runs, the map advances again, then the boss hears it.
    void OnFinished();

private:
    ICinema* Listener() const;
    bool wired_ = false;
};

}  // namespace slowshot
