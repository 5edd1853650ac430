#pragma once

#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/widget.h"

namespace engine::ui {

/// A widget tree on the screen: laid out against the screen every frame, drawn above the world
/// in the order of its `sortOrder` among the shown canvases, and reached by the pointer through
/// the interface system (UiSystem), topmost canvas first. Its clips play on unscaled time.
///
/// Design units: the layout is authored for a `referenceSize` screen and scaled to fit the real
/// one whole (the smaller of the two ratios), so nothing is ever cut; anchors stretch the rest.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    Widget& root() { return *root_; }
    const Widget& root() const { return *root_; }
    /// Replaces the tree.
    void SetRoot(std::unique_ptr<Widget> root);

    /// Higher draws above and takes the pointer first.
    int sortOrder = 0;
    Vec2 referenceSize{960.0f, 540.0f};

    UiClipPlayer& clips() { return clips_; }
    const UiClipPlayer& clips() const { return clips_; }
    /// Plays the clip `name` on this tree; false when the canvas has no such clip.
    bool Play(std::string_view name, std::function<void()> onFinished = {});

    /// Pixels per design unit on a `width` x `height` screen.
    float UnitFor(int width, int height) const;
    /// Lays the tree out on a screen of that size.
    void Layout(int width, int height);

    /// Base draw order of every canvas: above the world's and the screen effects' orders.
    static constexpr int kDrawOrder = 1000;

    void OnEnable() override;
    void Draw(RenderList& list) override;

private:
    friend class UiSystem;
    void TickClips(float dt);

    std::unique_ptr<Widget> root_;
    UiClipPlayer clips_;
    std::vector<Vec2> scratch_;
    float unit_ = 1.0f;
};

}  // namespace engine::ui
