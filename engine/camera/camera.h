#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_list.h"

namespace engine {

/// The width / height the world's framing is authored for.
inline constexpr float kDesignAspect = 16.0f / 9.0f;

/// How much a screen of `aspect` (width / height) enlarges the authored half-height so it shows as much
/// world across as a design-aspect screen does: 1 at the design aspect and wider, more on narrower ones.
float FitScale(float aspect);

/// An orthographic 2D camera at its object's position: the world is drawn through it.
///
/// The framing is authored for a 16:9 screen. On a narrower screen the camera shows the design's
/// width and more above and below, so the player always sees as far ahead; on a wider one, the
/// design's height and more at the sides. Every world<->screen conversion goes through view().
class Camera : public Component {
public:
    /// Half the visible height in world units on a design-aspect screen (what levels author).
    float orthographicSize = 5.0f;
    Color background{58, 92, 128, 255};

    /// The camera the frame is drawn through (the first live one, or none).
    static Camera* main();

    void Awake() override;
    void OnDestroy() override;
    void Draw(RenderList& list) override;

    /// Width / height of the screen in pixels.
    static float aspect();
    /// FitScale of the screen as it is now.
    static float fitScale() { return FitScale(aspect()); }
    /// Half the visible height in world units on this screen: orthographicSize fitted to its shape.
    float halfHeight() const { return orthographicSize * fitScale(); }
    /// Half the visible width in world units on this screen.
    float halfWidth() const { return halfHeight() * aspect(); }
    /// What this camera shows on this screen: its centre and fitted half-height.
    View view() const;
    Vec2 ScreenToWorld(Vec2 screenPixels) const;
    Vec2 WorldToScreen(Vec2 world) const;
};

}  // namespace engine
