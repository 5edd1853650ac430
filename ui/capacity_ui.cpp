/*
 * Displays the rounds left and animates changes. The three show methods go through Write, which
 * updates the number, its colour and the round pictures; two of them also start a bounce that Tick
 * then plays on the number's scale. Bind has to come first, as everything is reached through the
 * handles it fills, and a part whose handle is empty is skipped.
 */
#include "ui/capacity_ui.h"

#include <algorithm>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace slowshot {
namespace {

constexpr float kBounceSeconds = 0.18f;
constexpr float kBounceScale = 0.18f;

}  // namespace

void CapacityUI::Bind(engine::ui::Widget& root) {
    panel_ = root.Find("capacityUI");
    count_ = root.FindAs<engine::ui::Label>("txtCapacity");
    for (int i = 0; i < kRounds; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "imgAmmo%d", i);
        rounds_[i] = root.FindAs<engine::ui::Image>(name);
    }
}

bool CapacityUI::visible() const {
    const engine::ui::Widget* panel = panel_.Get();
    return panel && panel->active();
}

void CapacityUI::Write(int capacity) {
    // A negative count is stored and shown as 0, in the red of an empty magazine.
    capacity_ = std::max(0, capacity);
    if (engine::ui::Widget* panel = panel_.Get()) panel->SetActive(true);
    if (engine::ui::Label* count = count_.Get()) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", capacity_);
        count->SetText(digits);
        count->color = capacity_ == 0 ? engine::Color{255, 110, 110, 255} : engine::Color{255, 255, 255, 255};
    }
    // With 3 left, pictures 0 to 2 show. Above ten, all ten show and the number alone tells the
    // rest.
    for (int i = 0; i < kRounds; ++i)
        if (engine::ui::Image* round = rounds_[i].Get()) round->SetActive(i < capacity_);
}

void CapacityUI::Show(int capacity) { Write(capacity); }

void CapacityUI::ShowDown(int capacity) {
    Write(capacity);
    // A further shot restarts the bounce at full length instead of adding to it.
    bounce_ = kBounceSeconds;
    bounceSign_ = -1.0f;
}

void CapacityUI::ShowUp(int capacity) {
    Write(capacity);
    bounce_ = kBounceSeconds;
    bounceSign_ = 1.0f;
}

void CapacityUI::Hide() {
    if (engine::ui::Widget* panel = panel_.Get()) panel->SetActive(false);
}

void CapacityUI::Tick(float dt) {
    engine::ui::Label* count = count_.Get();
    if (!count) return;
    bounce_ = std::max(0.0f, bounce_ - dt);
    const float u = bounce_ / kBounceSeconds;  // 1 at the start, 0 at rest
    // With 0.09 s left u is 0.5, so the scale is 0.91 after a shot and 1.09 after a reload.
    count->scale = 1.0f + bounceSign_ * kBounceScale * u;
}

}  // namespace slowshot
