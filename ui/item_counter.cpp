/*
 * Keeps a label in step with the profile: Awake picks the first component that is an ITextLabel
 * and subscribes to saves, and OnDestroy ends that subscription.
 */
#include "ui/item_counter.h"

#include <string>

#include "engine/core/game_object.h"
#include "meta/current_user.h"

namespace slowshot {

void ItemCounter::Awake() {
    for (const auto& component : gameObject().components())
        if (auto* text = dynamic_cast<ITextLabel*>(component.get())) {
            label = engine::Handle<ITextLabel>(text, *component);
            break;
        }
    // The callback captures a handle, not `this`, so a save does nothing once the counter is gone.
    engine::Handle<ItemCounter> self(this);
    subscription_ = CurrentUser::onSaved.Add([self] {
        if (ItemCounter* counter = self.Get()) counter->Refresh();
    });
}

void ItemCounter::OnDestroy() { CurrentUser::onSaved.Remove(subscription_); }

void ItemCounter::Refresh() {
    ITextLabel* text = label.Get();
    if (!text) return;
    CurrentUser* user = CurrentUser::main();
    text->SetText(user ? std::to_string((*user)[itemID]) : "0");
}

}  // namespace slowshot
