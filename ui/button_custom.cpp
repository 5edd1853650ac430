/*
 * Works out whether a feature is open and makes its button show it. Start stores the answer even
 * when there is no button, then sets the button's interactivity and the badge's visibility from
 * it.
 */
#include "ui/button_custom.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace slowshot {
namespace {

/// A small padlock at the button's top-right corner: a ring over a body.
engine::ui::Widget& MakePadlock(engine::ui::Widget& button) {
    auto& lock = button.Add<engine::ui::Widget>("objLocked");
    // Both anchors sit on the corner, so the size stays fixed and the lock's middle lies 6 units
    // in from each edge.
    lock.rect.anchorMin = lock.rect.anchorMax = {1.0f, 0.0f};
    lock.rect.pivot = {0.5f, 0.5f};
    lock.rect.position = {-6.0f, 6.0f};
    lock.rect.size = {24.0f, 28.0f};
    auto& ring = lock.Add<engine::ui::Image>("imgLockShackle");
    ring.shape = engine::ui::Image::Shape::Ellipse;
    ring.rect.anchorMin = ring.rect.anchorMax = ring.rect.pivot = {0.5f, 0.0f};
    ring.rect.size = {15.0f, 17.0f};
    // A transparent fill leaves just the border, which makes the ellipse a ring.
    ring.color = {0, 0, 0, 0};
    ring.borderWidth = 3.0f;
    ring.borderColor = {232, 232, 232, 255};
    auto& body = lock.Add<engine::ui::Image>("imgLockBody");
    body.rect.anchorMin = body.rect.anchorMax = body.rect.pivot = {0.5f, 1.0f};
    body.rect.size = {24.0f, 16.0f};
    body.cornerRadius = 4.0f;
    body.color = {232, 232, 232, 255};
    return lock;
}

}  // namespace

void ButtonCustom::Start(const FeatureUnlockConfig* config, GameMode mode, int level) {
    unlocked = !config || config->IsUnlocked(featureID, mode, level);
    engine::ui::Button* button = targetButton.Get();
    if (!button) return;
    button->interactable = unlocked;
    // A badge that already exists is kept, so repeated calls don't stack padlocks, and a button
    // that is never locked gets none.
    if (!unlocked && !objLocked) objLocked = &MakePadlock(*button);
    if (engine::ui::Widget* lock = objLocked.Get()) lock->SetActive(!unlocked);
}

}  // namespace slowshot
