/*
 * Starts a camera cinematic when the player enters a trigger, and relays its progress. Start
 * subscribes to the cinematic's four notices; the trigger itself only calls Play, while idling the
 * player, pausing the map and telling the listener all happen as those notices arrive.
 */
#include "level/camera_cinema.h"

#include "common/str_tag.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/map_manager.h"

namespace slowshot {

void CameraCinema::Start() {
    if (!cinematics) cinematics = gameObject().GetComponent<engine::CameraCinematics>();
    engine::CameraCinematics* c = cinematics.Get();
    // A second subscription would deliver each milestone twice. The flag is set only once a
    // cinematic is found, so a Start that found none can be repeated.
    if (!c || wired_) return;
    wired_ = true;
    // The callbacks live in the cinematic, so they hold a handle rather than a bare pointer and do
    // nothing once this component is gone.
    const engine::Handle<CameraCinema> self(this);
    c->onStarted.push_back([self] {
        if (auto* s = self.Get()) s->OnStart();
    });
    c->onTargetReached.push_back([self](int i) {
        if (auto* s = self.Get()) s->OnTargetReached(i);
    });
    c->onTargetHoldFinished.push_back([self](int i) {
        if (auto* s = self.Get()) s->OnTargetHoldFinished(i);
    });
    c->onFinished.push_back([self] {
        if (auto* s = self.Get()) s->OnFinished();
    });
}

void CameraCinema::OnTriggerEnter2D(engine::Collider2D& other) {
    // The player's collider may ride on a child of the tagged object's body.
    const engine::Rigidbody2D* body = other.attachedRigidbody();
    const bool player = other.gameObject().CompareTag(StrTag::Player) ||
                        (body && body->gameObject().CompareTag(StrTag::Player));
    if (!player) return;
    if (engine::CameraCinematics* c = cinematics.Get()) c->Play();
}

// Looked up anew for each milestone, so the fallback follows whichever map is current. A missing
// map, or a boss that is not an ICinema, gives null and the milestone is dropped.
ICinema* CameraCinema::Listener() const {
    if (ICinema* l = listener.Get()) return l;
    MapManager* maps = scene().maps.Get();
    Map* map = maps ? maps->currentMap() : nullptr;
    return map ? dynamic_cast<ICinema*>(map->boss()) : nullptr;
}

void CameraCinema::OnStart() {
    if (IPlayerSeam* p = scene().playerControls.Get()) p->OnIdle();
    if (MapManager* maps = scene().maps.Get()) maps->Pause(true);
}

void CameraCinema::OnTargetReached(int targetIdx) {
    if (ICinema* l = Listener()) l->OnTargetReached(targetIdx);
}

void CameraCinema::OnTargetHoldFinished(int targetIdx) {
    if (ICinema* l = Listener()) l->OnTargetHoldFinished(targetIdx);
}

void CameraCinema::OnFinished() {
    if (IPlayerSeam* p = scene().playerControls.Get()) p->OnRun();
    if (MapManager* maps = scene().maps.Get()) maps->Pause(false);
    if (ICinema* l = Listener()) l->OnFinished();
}

}  // namespace slowshot
