/*
 * Recycles a small pool of child widgets over a long list of rows. Dragging and JumpTo only change
 * scroll state; LayoutChildren then makes missing cells, settles the offset and assigns rows to
 * cells by remainder. rows_ is indexed like children() and remembers what each cell was last bound
 * to, with -1 forcing a new bind, which is how SetItemCount refreshes the content.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void ScrollList::SetItemCount(int count) {
    count_ = std::max(0, count);
    std::fill(rows_.begin(), rows_.end(), -1);  // every cell binds again
}

// The jump waits for LayoutChildren, since its pixel offset depends on the unit given there.
void ScrollList::JumpTo(int index) { pendingJump_ = std::clamp(index, 0, std::max(0, count_ - 1)); }

int ScrollList::RowOf(const Widget& cell) const {
    const auto& cells = children();
    for (size_t i = 0; i < cells.size() && i < rows_.size(); ++i)
        if (cells[i].get() == &cell) return rows_[i];
    return -1;
}

int ScrollList::firstVisibleRow() const {
    const float pitch = Pitch(unit_);
    return pitch > 0.0f ? static_cast<int>(std::floor(scroll_ / pitch)) : 0;
}

void ScrollList::OnPointerDrag(Vec2 p) {
    if (!interactableInHierarchy()) return;
    scroll_ = std::clamp(scroll_ + (dragFrom_ - p.y), 0.0f, MaxScroll(unit_));
    dragFrom_ = p.y;
}

float ScrollList::MaxScroll(float unit) const {
    // The last row has no gap after it: 10 rows of 80 with spacing 8 at unit 1 in a 400 px view
    // give 880 - 8 - 400 = 472.
    return std::max(0.0f, Pitch(unit) * static_cast<float>(count_) - spacing * unit - screenRect_.h);
}

void ScrollList::EnsureCells(float unit) {
    if (!makeCell) return;
    const float pitch = Pitch(unit);
    // A 400 px view with pitch 88 gives ceil(4.55) + 2 = 7 cells.
    const int wanted = pitch > 0.0f ? static_cast<int>(std::ceil(screenRect_.h / pitch)) + 2 : 0;
    while (static_cast<int>(children().size()) < std::min(wanted, count_)) {
        Adopt(makeCell());
        rows_.push_back(-1);
    }
}

void ScrollList::LayoutChildren(float unit) {
    EnsureCells(unit);
    const float pitch = Pitch(unit);
    if (pendingJump_ >= 0) {
        scroll_ = pitch * static_cast<float>(pendingJump_);
        pendingJump_ = -1;
    }
    scroll_ = std::clamp(scroll_, 0.0f, MaxScroll(unit));
    const int first = firstVisibleRow();
    const auto& cells = children();
    const int n = static_cast<int>(cells.size());
    for (int i = 0; i < n; ++i) {
        Widget& cell = *cells[static_cast<size_t>(i)];
        // The one row of [first, first + n) that lives in this cell, so a cell whose row stays in
        // view keeps it and only the cells of rows that came in bind again.
        const int row = first + ((i - first % n) + n) % n;
        // Near the end some cells have no row: seven cells from row 5 of 10 leave rows 10 and 11
        // spare, and -1 makes those cells bind again once they get a row.
        if (row >= count_ || pitch <= 0.0f) {
            cell.SetActive(false);
            rows_[static_cast<size_t>(i)] = -1;
            continue;
        }
        if (rows_[static_cast<size_t>(i)] != row && bindCell) bindCell(cell, row);
        rows_[static_cast<size_t>(i)] = row;
        cell.SetActive(true);
        const float top = screenRect_.y + pitch * static_cast<float>(row) - scroll_;
        const Rect slot{screenRect_.x, top, screenRect_.w, itemExtent * unit};
        // A row half out of the view shows half as strongly.
        const float visibleTop = std::max(slot.y, screenRect_.y);
        const float visibleBottom = std::min(slot.y + slot.h, screenRect_.y + screenRect_.h);
        const float shown =
            slot.h > 0.0f ? std::clamp((visibleBottom - visibleTop) / slot.h, 0.0f, 1.0f) : 0.0f;
        // Cells fill their row.
        cell.rect.anchorMin = {0.0f, 0.0f};
        cell.rect.anchorMax = {1.0f, 1.0f};
        cell.rect.position = {};
        cell.rect.size = {};
        cell.Layout(slot, unit, drawAlpha_ * shown);
    }
}

}  // namespace engine::ui
