#pragma once

#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/string_table.h"

namespace engine {
struct InputSnapshot;
}

namespace engine::ui {

class Canvas;
class Widget;

/// The interface's side of each frame: routes the pointer to the topmost widget of the topmost
/// shown canvas (a press that lands on a widget is the interface's, never the game's), plays the
/// canvases' clips on unscaled time and lays them out against the screen. One per engine.
class UiSystem final : public EngineSystem {
public:
    /// The engine's interface system, made on first use.
    static UiSystem& Get();
    bool singleInstance() const override { return true; }

    void Register(Canvas& canvas);

    /// Whether a shown widget that takes the pointer lies under `p` (pixels).
    bool IsPointerOver(Vec2 p) const;
    /// The widget that takes the pointer at `p`, or null.
    Widget* HitTest(Vec2 p) const;
    /// Clicks the shown, interactable widget named `name` ("a/b" for a `b` below an `a`) as the
    /// player would: the topmost shown one of that name, and only when it is the topmost widget at
    /// its own centre (nothing covers it). False when none can be clicked.
    bool ClickByName(std::string_view name);
    /// The shown canvases, topmost first.
    std::vector<Canvas*> Shown() const;

    /// The one string table labels look their keys up in.
    StringTable& strings() { return strings_; }

    /// Routes one frame's pointer; the engine calls it with the frame's snapshot (Tick), tests may too.
    /// A press goes to the control under it, its drags and release follow it wherever they go;
    /// a vertical drag that starts on a control inside a list scrolls the list instead.
    void Route(const InputSnapshot& input);
    void Tick() override;
    void LateTick() override;

private:
    /// The widget that goes on with a drag of `pressed`: the list around it once the pointer has
    /// moved far enough up or down, else `pressed` itself.
    Widget* HandOverDrag(Widget& pressed, Vec2 at);

    std::vector<Handle<Canvas>> canvases_;
    Handle<Widget> pressed_;  // the control a press began on, until the release
    Vec2 pressOrigin_;
    StringTable strings_;
};

}  // namespace engine::ui
