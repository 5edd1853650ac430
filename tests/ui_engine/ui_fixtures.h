#pragma once

// Small trees, screens and pointers for the widget layer's tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/platform/device.h"
#include "engine/render/render_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"
#include "support/engine_fixture.h"

namespace ui_test {

using engine::Vec2;
using engine::ui::Rect;

/// Measures every glyph as half as wide as the text is tall, so a test can add widths up by hand.
class HalfWidthMeasure final : public engine::IRenderBackend {
public:
    bool draws() const override { return false; }
    void Present(const engine::RenderList&) override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    int width() const override { return 960; }
    int height() const override { return 540; }
    void Resize(int, int) override {}
    float MeasureText(std::string_view text, float sizePx, engine::Font) const override {
        ++calls;
        return static_cast<float>(text.size()) * sizePx * 0.5f;
    }
    mutable int calls = 0;
};

/// Pins `w` by its top-left corner at (x, y) design units from its parent's top-left.
inline void Place(engine::ui::Widget& w, float x, float y, float width, float height) {
    w.rect.anchorMin = w.rect.anchorMax = w.rect.pivot = {0.0f, 0.0f};
    w.rect.position = {x, y};
    w.rect.size = {width, height};
}

inline void ExpectRect(const Rect& got, const Rect& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.w, want.w, tolerance);
    EXPECT_NEAR(got.h, want.h, tolerance);
}

/// A fresh engine with a screen of a chosen size (the process's screen comes back after) and
/// canvases on it; the pointer is routed snapshot by snapshot, as the frame would.
class UiTest : public testing_support::EngineTest {
protected:
    UiTest() : saved_(engine::Device::Current()) { SetScreen(960, 540); }
    ~UiTest() override { engine::Device::Current() = saved_; }

    void SetScreen(int width, int height) {
        engine::Device::Current().screenWidth = width;
        engine::Device::Current().screenHeight = height;
    }
    engine::ui::UiSystem& ui() { return engine::ui::UiSystem::Get(); }

    engine::ui::Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
        auto& canvas = engine::GameObject::Create(name).AddComponent<engine::ui::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }
    /// A button at (x, y, w, h) design units under `parent` that counts its clicks in `clicks`.
    engine::ui::Button& AddButton(engine::ui::Widget& parent, const std::string& name, Rect at, int& clicks) {
        auto& b = parent.Add<engine::ui::Button>(name);
        Place(b, at.x, at.y, at.w, at.h);
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    /// Lays out every shown canvas on the screen, as the end of a frame does.
    void Layout() {
        for (engine::ui::Canvas* c : ui().Shown())
            c->Layout(engine::Device::Current().screenWidth, engine::Device::Current().screenHeight);
    }

    void Press(Vec2 p) { Route(true, true, false, p); }
    void Move(Vec2 p) { Route(false, true, false, p); }
    void Release(Vec2 p) { Route(false, false, true, p); }
    /// Down and up within one frame.
    void Tap(Vec2 p) { Route(true, false, true, p); }

private:
    void Route(bool down, bool held, bool up, Vec2 p) {
        engine::InputSnapshot in;
        in.pointerDown = down;
        in.pointerHeld = held;
        in.pointerUp = up;
        in.pointerPosition = p;
        ui().Route(in);
    }
    engine::DeviceFacts saved_;
};

/// What a draw leaves in the list: one painter over a list of its own.
struct PaintTarget {
    engine::RenderList list;
    std::vector<Vec2> scratch;
    engine::ui::Painter Painter(const engine::IRenderBackend* measure = nullptr,
                                const engine::ui::StringTable* strings = nullptr, float unit = 1.0f) {
        return engine::ui::Painter{list, 0, unit, measure, strings, scratch};
    }
    std::vector<std::string_view> Texts() const {
        std::vector<std::string_view> out;
        for (const auto& c : list.commands())
            if (c.kind == engine::DrawCommand::Kind::Text) out.push_back(list.TextOf(c));
        return out;
    }
};

}  // namespace ui_test
