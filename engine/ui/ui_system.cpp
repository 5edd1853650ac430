#include "engine/ui/ui_system.h"

#include <algorithm>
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
    for (const auto& h : canvases_)
        if (Canvas* c = h.Get(); c && c->isActiveAndEnabled()) shown.push_back(c);
    // Topmost first; among equals the one registered last is on top.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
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

bool UiSystem::ClickByName(std::string_view name) {
    for (Canvas* canvas : Shown()) {
        Widget* widget = canvas->root().Find(name);
        if (!widget || !widget->activeInHierarchy() || widget->drawAlpha() <= 0.0f) continue;
        Widget* hit = HitTest(widget->screenRect().center());
        // Covered by another widget (a popup over the menu): the player could not press it either.
        if (!hit || hit->PointerHandler() != widget) return false;
        return widget->Click();
    }
    return false;
}

void UiSystem::Route(const InputSnapshot& in) {
    if (in.pointerDown) {
        Widget* hit = HitTest(in.pointerPosition);
        Widget* handler = hit ? hit->PointerHandler() : nullptr;
        pressed_ = handler;
        if (handler && handler->interactableInHierarchy()) handler->OnPointerDown(in.pointerPosition);
    }
    Widget* pressed = pressed_.Get();
    if (!pressed) return;
    if (in.pointerHeld && !in.pointerDown) pressed->OnPointerDrag(in.pointerPosition);
    if (in.pointerUp || !in.pointerHeld) {
        pressed_ = nullptr;
        const bool inside =
            pressed->activeInHierarchy() && pressed->screenRect().Contains(in.pointerPosition);
        pressed->OnPointerUp(in.pointerPosition, inside);
    }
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
