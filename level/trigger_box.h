#pragma once

#include <string>

#include "common/multicast.h"
#include "engine/core/component.h"
#include "engine/physics/contact_listener_2d.h"

namespace slowshot {

/// A trigger box that raises triggerEvent when an object with tag Tag enters.
class TriggerBox : public engine::Component, public engine::IContactListener2D {
public:
    std::string Tag = "Player";
    Multicast<> triggerEvent;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Draw(engine::RenderList& list) override;
    bool drawGizmo = true;
    int raisedCount = 0;
};

}  // namespace slowshot
