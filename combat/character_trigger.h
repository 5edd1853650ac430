#pragma once

#include "combat/contact_interface.h"
#include "combat/raycast_interface.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "level/player_state_params.h"

namespace slowshot {

class Character;

/// A hit zone: sits on a child object beside a 2D trigger collider and hands what touches it
/// (bullets, traps, path nodes) and what aims at it to its character.
class CharacterTrigger : public engine::Component,
                         public ContactInterface,
                         public IPathOrdersReceiver,
                         public RaycastInterface {
public:
    /// The owner everything is forwarded to.
    engine::Handle<Character> character;
    /// Whether the aim line's and bullets' ray notices are forwarded; contacts always are.
    bool raycastTrigger = false;
    /// Marker shown while the aim line is on this zone; optional.
    engine::Handle<engine::GameObject> hitPoint;

    void OnContact(const AttackParams& attack) override;
    void OnPathOrders(const PlayerStateParams& orders) override;
    void OnRaycastIn() override;
    void OnRaycastOut() override;
    void OnRaycastLock(engine::Vec2 pos) override;
    /// The character's mark for this zone; none for a zone that ignores the aim line, or a dead
    /// character.
    AimMark aimMark() const override;
};

}  // namespace slowshot
