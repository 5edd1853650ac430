/*
 * Passes rectangle, unit and opacity down a widget tree at layout; drawing and hit testing then
 * use what the last layout stored. Children are drawn first to last but hit last to first, so of
 * two overlapping siblings the one drawn on top takes the pointer. A press is resolved in two
 * steps: HitTest finds the topmost target, then PointerHandler climbs to the control that acts on
 * it.
 */
#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_list.h"

namespace engine::ui {

Color Faded(Color c, float alpha) {
    // The clamp keeps the product within a byte: 255 at 0.5 is 127.5 and rounds to 128.
    c.a = static_cast<uint8_t>(std::lround(c.a * std::clamp(alpha, 0.0f, 1.0f)));
    return c;
}

float Painter::TextWidth(std::string_view text, float sizePx, uint8_t font) const {
    const auto face = static_cast<Font>(font);
    return measure ? measure->MeasureText(text, sizePx, face) : ApproximateTextWidth(text, sizePx, face);
}

Widget::~Widget() = default;

Widget& Widget::Adopt(std::unique_ptr<Widget> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

void Widget::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    // Shifts the later siblings down by one and keeps their order: A, B, C becomes B, C, A.
    if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

Widget* Widget::Find(std::string_view name) {
    return const_cast<Widget*>(static_cast<const Widget*>(this)->Find(name));
}

const Widget* Widget::Find(std::string_view name) const {
    // "a/b/c" splits into "a" and "b/c". Only the first "a" found is searched, and the rest may
    // lie at any depth below it.
    if (const size_t slash = name.find('/'); slash != std::string_view::npos) {
        const Widget* head = Find(name.substr(0, slash));
        if (!head) return nullptr;
        const std::string_view rest = name.substr(slash + 1);
        for (const auto& c : head->children_)
            if (const Widget* w = c->Find(rest)) return w;
        return nullptr;
    }
    if (name_ == name) return this;
    for (const auto& c : children_)
        if (const Widget* w = c->Find(name)) return w;
    return nullptr;
}

bool Widget::activeInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (!w->active_) return false;
    return true;
}

bool Widget::interactableInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (!w->interactable) return false;
    return true;
}

void Widget::Layout(const Rect& parent, float unit, float parentAlpha) {
    screenRect_ = rect.Resolve(parent, unit, scale);
    // Set before the children are laid out, because scales multiply down the tree: unit 2 at scale
    // 1.5 gives them 3.
    unit_ = unit * scale;
    drawAlpha_ = std::clamp(parentAlpha * alpha, 0.0f, 1.0f);
    LayoutChildren(unit_);
}

void Widget::LayoutChildren(float unit) {
    for (const auto& c : children_)
        if (c->active_) c->Layout(screenRect_, unit, drawAlpha_);
}

void Widget::Draw(Painter& painter) const {
    if (!active_ || drawAlpha_ <= 0.0f) return;
    DrawSelf(painter);
    for (const auto& c : children_) c->Draw(painter);
}

void Widget::Tick(float dt) {
    if (!active_) return;
    TickSelf(dt);
    for (const auto& c : children_) c->Tick(dt);
}

Widget* Widget::HitTest(Vec2 p) {
    if (!active_) return nullptr;
    if (clipsHits() && !screenRect_.Contains(p)) return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (Widget* hit = (*it)->HitTest(p)) return hit;
    return raycastTarget && drawAlpha_ > 0.0f && screenRect_.Contains(p) ? this : nullptr;
}

// Ignores `interactable`, so a disabled control is still returned and UiSystem::Route decides
// whether it hears the press.
Widget* Widget::PointerHandler() {
    for (Widget* w = this; w; w = w->parent_)
        if (w->handlesPointer()) return w;
    return nullptr;
}

}  // namespace engine::ui
