/*
 * Hosts a widget tree and connects it to the screen: Layout turns the screen size into a unit and
 * passes both down the tree, and Draw hands that same unit to the painter. Layout must therefore
 * run before Draw, which OnEnable and SetRoot see to.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/ui/string_table.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

Canvas::Canvas() : root_(std::make_unique<Widget>("Canvas")) {
    // Full-span anchors with zero extra size make the root resolve to exactly the screen
    // rectangle.
    root_->rect.anchorMin = {0.0f, 0.0f};
    root_->rect.anchorMax = {1.0f, 1.0f};
    root_->rect.size = {};
}

Canvas::~Canvas() = default;

void Canvas::SetRoot(std::unique_ptr<Widget> root) {
    root_ = std::move(root);
    Layout(Device::Current().screenWidth, Device::Current().screenHeight);
}

bool Canvas::Play(std::string_view name, std::function<void()> onFinished) {
    return clips_.Play(name, *root_, std::move(onFinished));
}

float Canvas::UnitFor(int width, int height) const {
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return 1.0f;
    // A minimised window has no pixels; keep the unit above zero so sizes stay meaningful.
    if (width <= 0 || height <= 0) return 0.01f;
    // With the default reference, 1920 x 1080 gives 2, while 1024 x 768 gives about 1.07 from the
    // width, not 1.42 from the height.
    return std::min(static_cast<float>(width) / referenceSize.x,
                    static_cast<float>(height) / referenceSize.y);
}

void Canvas::Layout(int width, int height) {
    unit_ = UnitFor(width, height);
    root_->Layout({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, unit_, 1.0f);
}

void Canvas::TickClips(float dt) {
    // Clips advance before the widgets' own tick.
    clips_.Tick(dt, *root_);
    root_->Tick(dt);
}

void Canvas::OnEnable() {
    UiSystem::Get().Register(*this);
    Layout(Device::Current().screenWidth, Device::Current().screenHeight);
}

void Canvas::Draw(RenderList& list) {
    const IRenderBackend* backend = Engine::Exists() ? Engine::Get().renderBackend() : nullptr;
    Painter painter{list, kDrawOrder + sortOrder, unit_, backend, &UiSystem::Get().strings(), scratch_};
    root_->Draw(painter);
}

}  // namespace engine::ui
