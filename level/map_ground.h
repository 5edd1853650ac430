#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace slowshot {

/// The picture of a piece of ground: a filled polygon, or a thick line for an edge chain. The
/// collider beside it does the physics. Points in the object's local space.
class MapGround : public engine::Component {
public:
    std::vector<engine::Vec2> points;
    bool filled = true;
    engine::Color color{70, 84, 60, 255};

    void Draw(engine::RenderList& list) override;
};

/// A labelled translucent box drawn over the map (camera zones, cinematics), sized in local units.
class MapZoneGizmo : public engine::Component {
public:
    engine::Vec2 size{1.0f, 1.0f};
    engine::Color color{120, 200, 220, 255};
    std::string label;

    void Draw(engine::RenderList& list) override;
};

}  // namespace slowshot
