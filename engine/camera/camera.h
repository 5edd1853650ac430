#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_list.h"

namespace engine {

/// An orthographic 2D camera at its object's position: the world is drawn through it.
class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5.0f;
    Color background{58, 92, 128, 255};

    /// The camera the frame is drawn through (the first live one, or none).
    static Camera* main();

    void Awake() override;
    void OnDestroy() override;
    void Draw(RenderList& list) override;

    /// Width / height of the screen in pixels.
    static float aspect();
    float halfWidth() const { return orthographicSize * aspect(); }
    Vec2 ScreenToWorld(Vec2 screenPixels) const;
    Vec2 WorldToScreen(Vec2 world) const;
};

}  // namespace engine
