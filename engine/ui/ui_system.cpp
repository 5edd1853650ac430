#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"

namespace engine::ui {

UiSystem& UiSystem::Get() {
    Engine& engine = Engine::Get();
    if (auto* system = engine.GetSystem<UiSystem>()) return *system;
    return engine.AddSystem(std::make_unique<UiSystem>());
}

void UiSystem::Register(Canvas& canvas) {
    for (const auto& c : canvases_)
        if (c.Is(&canvas)) return;
    canvases_.emplace_back(&canvas);
}

std::vector<Canvas*> UiSystem::Shown() const {
    std::vector<Canvas*> shown;
    // Latest registered first, then a stable insertion sort by order: among equals the later canvas
    // stays on top, as HitTest and the draw order have it (and no sort buffer is allocated).
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
        if (Canvas* c = it->Get(); c && c->isActiveAndEnabled()) shown.push_back(c);
    for (size_t i = 1; i < shown.size(); ++i)
        for (size_t j = i; j > 0 && shown[j - 1]->sortOrder < shown[j]->sortOrder; --j)
            std::swap(shown[j - 1], shown[j]);
    return shown;
}

Widget* UiSystem::HitTest(Vec2 p) const {
    Widget* best = nullptr;
    int bestOrder = 0;
    // Reverse registration order so that, at equal sort orders, the later canvas wins.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas* c = it->Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (best && c->sortOrder <= bestOrder) continue;
        if (Widget* hit = c->root().HitTest(p)) {
            best = hit;
            bestOrder = c->sortOrder;
        }
    }
    return best;
}

bool UiSystem::IsPointerOver(Vec2 p) const { return HitTest(p) != nullptr; }

namespace {

// How far (design units) a press on a control inside a list moves up or down before the list takes
// it as a drag.
constexpr float kDragSlop = 12.0f;

/// The topmost shown widget at or below `w` named `name` ("a/b": a `b` below an `a`), in the order
/// the pointer meets them: later children before earlier ones, children before their parent.
Widget* TopmostShown(Widget& w, std::string_view name) {
    if (!w.active() || w.drawAlpha() <= 0.0f) return nullptr;
    const auto& children = w.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Widget* found = TopmostShown(**it, name)) return found;
    const size_t slash = name.find('/');
    if (w.name() != name.substr(0, slash)) return nullptr;
    if (slash == std::string_view::npos) return &w;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Widget* found = TopmostShown(**it, name.substr(slash + 1))) return found;
    return nullptr;
}

}  // namespace

bool UiSystem::ClickByName(std::string_view name) {
    for (Canvas* canvas : Shown()) {
        Widget* widget = TopmostShown(canvas->root(), name);
        if (!widget) continue;
        Widget* hit = HitTest(widget->screenRect().center());
        // Covered by another widget (a popup over the menu): the player could not press it either.
        if (!hit || hit->PointerHandler() != widget) return false;
        return widget->Click();
    }
    return false;
}

void UiSystem::Route(const InputSnapshot& in) {
    const Vec2 at = in.pointerPosition;
    if (in.pointerDown) {
        Widget* hit = HitTest(at);
        Widget* handler = hit ? hit->PointerHandler() : nullptr;
        // A switched-off control still keeps the press from what lies below; it hears nothing of it.
        pressed_ = handler && handler->interactableInHierarchy() ? handler : nullptr;
        pressOrigin_ = at;
        if (Widget* w = pressed_.Get()) w->OnPointerDown(at);
    }
    Widget* pressed = pressed_.Get();
    if (!pressed) return;
    if (in.pointerHeld && !in.pointerDown) {
        pressed = HandOverDrag(*pressed, at);
        pressed->OnPointerDrag(at);
    }
    if (in.pointerUp || !in.pointerHeld) {
        pressed_ = nullptr;
        const bool inside = pressed->activeInHierarchy() && pressed->screenRect().Contains(at);
        pressed->OnPointerUp(at, inside);
    }
}

Widget* UiSystem::HandOverDrag(Widget& pressed, Vec2 at) {
    if (pressed.scrollsByDrag()) return &pressed;
    Widget* scroller = pressed.parent();
    while (scroller && !scroller->scrollsByDrag()) scroller = scroller->parent();
    if (!scroller || !scroller->interactableInHierarchy()) return &pressed;
    const float dx = at.x - pressOrigin_.x, dy = at.y - pressOrigin_.y;
    if (std::abs(dy) <= kDragSlop * scroller->pixelsPerUnit() || std::abs(dy) < std::abs(dx)) return &pressed;
    // The row's button lets go without a click; the list scrolls from where the press began.
    pressed.OnPointerUp(at, false);
    pressed_ = scroller;
    scroller->OnPointerDown(pressOrigin_);
    return scroller;
}

void UiSystem::Tick() {
    std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
    Route(Input::Current());
    const float dt = Time::unscaledDeltaTime();
    for (const auto& h : canvases_)
        if (Canvas* c = h.Get(); c && c->isActiveAndEnabled()) c->TickClips(dt);
}

void UiSystem::LateTick() {
    const int w = Device::Current().screenWidth, h = Device::Current().screenHeight;
    for (const auto& h2 : canvases_)
        if (Canvas* c = h2.Get(); c && c->isActiveAndEnabled()) c->Layout(w, h);
}

}  // namespace engine::ui
