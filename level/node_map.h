#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/contact_listener_2d.h"
#include "level/player_state_params.h"
#include "level/sequence_rule.h"

namespace slowshot {

class PathFollow;

/// A path node: a trigger box along the route that gives whatever touches it (the player's hit
/// zone) its orders through IPathOrdersReceiver. Sequenced nodes fire only in nodeId order.
class NodeMap : public engine::Component, public engine::IContactListener2D {
public:
    /// The orders delivered.
    PlayerStateParams stateParams;
    /// Authored; nothing reads them.
    engine::Handle<PathFollow> path;
    int idPoint = 0;
    /// Takes part in the node sequence under nodeId.
    bool followNodeId = false;
    int nodeId = 0;
    /// Restarts the sequence at this node.
    bool resetFollowNode = false;
    /// Where the node lies along the map's route (set by the builder); used to put the sequence
    /// back on a revive.
    RoutePosition routePosition;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// A translucent box with its number and animation state.
    void Draw(engine::RenderList& list) override;
    bool drawGizmo = true;

    /// Deliveries so far (accepted contacts).
    int deliveredCount = 0;

private:
    std::string GizmoLabel() const;
    std::string gizmoLabel_;
};

}  // namespace slowshot
