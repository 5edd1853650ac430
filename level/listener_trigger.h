#pragma once

#include <string>

#include "common/multicast.h"
#include "engine/core/component.h"
#include "engine/physics/contact_listener_2d.h"
#include "level/sequence_rule.h"

namespace slowshot {

/// A trigger box that raises triggerEvent when anything it can touch enters (the scene's layers
/// decide what can), optionally only in id order (same rule as path nodes, with its own counter).
class ListenerTrigger : public engine::Component, public engine::IContactListener2D {
public:
    int id = 0;
    bool followId = false;
    bool resetId = false;
    Multicast<> triggerEvent;
    RoutePosition routePosition;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Draw(engine::RenderList& list) override;
    bool drawGizmo = true;
    int raisedCount = 0;

private:
    std::string gizmoLabel_;
};

}  // namespace slowshot
