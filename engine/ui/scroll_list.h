#pragma once

#include <functional>
#include <memory>

#include "engine/ui/image.h"

namespace engine::ui {

/// A vertical list of many rows that makes only the cells it shows: as the player drags, cells
/// that leave the view are filled again (`bindCell`) for the rows that come in; the others keep
/// their row. Rows that stand partly outside fade with the part hidden, since the draw list has no
/// clipping, and take the pointer only inside the list.
class ScrollList : public Image {
public:
    ScrollList() { raycastTarget = true; }

    /// Makes one cell; called for as many cells as the view can show at once, plus two.
    std::function<std::unique_ptr<Widget>()> makeCell;
    /// Fills `cell` for row `index`.
    std::function<void(Widget& cell, int index)> bindCell;
    /// Row height in design units.
    float itemExtent = 80.0f;
    float spacing = 8.0f;

    void SetItemCount(int count);
    int itemCount() const { return count_; }
    /// Scrolls so that row `index` stands at the top (as far as the list's end allows).
    void JumpTo(int index);
    /// Pixels scrolled from the top.
    float scroll() const { return scroll_; }
    /// The row a cell shows, or -1 for a spare one.
    int RowOf(const Widget& cell) const;
    /// The first row shown.
    int firstVisibleRow() const;

    bool handlesPointer() const override { return true; }
    void OnPointerDown(Vec2 p) override { dragFrom_ = p.y; }
    void OnPointerDrag(Vec2 p) override;
    bool scrollsByDrag() const override { return true; }
    bool clipsHits() const override { return true; }

protected:
    void LayoutChildren(float unit) override;

private:
    float Pitch(float unit) const { return (itemExtent + spacing) * unit; }
    float MaxScroll(float unit) const;
    void EnsureCells(float unit);

    int count_ = 0;
    float scroll_ = 0.0f;
    float dragFrom_ = 0.0f;
    int pendingJump_ = -1;
    std::vector<int> rows_;  // the row each cell shows, by child index; row r lives in cell r % cells
};

}  // namespace engine::ui
