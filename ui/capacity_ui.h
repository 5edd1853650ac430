#pragma once

#include <array>

#include "engine/ui/widget.h"

namespace engine::ui {
class Label;
class Image;
}  // namespace engine::ui

namespace slowshot {

/// The magazine display (`CapacityUI`): the count and one round per shot left (up to ten drawn),
/// with a short bounce on a shot ("Down") or a reload ("Up") on unscaled time.
class CapacityUI {
public:
    static constexpr int kRounds = 10;

    /// Finds its parts under `root` ("capacityUI", "txtCapacity", "imgAmmo0".."imgAmmo9").
    void Bind(engine::ui::Widget& root);

    void Show(int capacity);
    void ShowDown(int capacity);
    void ShowUp(int capacity);
    void Hide();
    void Tick(float unscaledDeltaTime);

    int shown() const { return capacity_; }
    bool visible() const;

private:
    void Write(int capacity);

    engine::Handle<engine::ui::Widget> panel_;
    engine::Handle<engine::ui::Label> count_;
    std::array<engine::Handle<engine::ui::Image>, kRounds> rounds_{};
    int capacity_ = 0;
    float bounce_ = 0.0f;  // seconds left of the bounce
    float bounceSign_ = 1.0f;
};

}  // namespace slowshot
