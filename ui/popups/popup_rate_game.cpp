/*
 * Runs the rating screen around one number, selectedStar, where 0 means no choice yet. OnCreated
 * looks up the widgets and keeps the question text; OnShow puts the screen back to its unanswered
 * state and wires the presses. A star press changes the number and repaints the row, and OnRate
 * branches on it, ending in a timed close.
 */
#include "ui/popups/popup_rate_game.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/profile_assistant.h"

namespace slowshot {

void PopupRateGame::OnCreated() {
    btnRate = Find<engine::ui::Button>("btnRate");
    btnLater = Find<engine::ui::Button>("btnLater");
    btnClose = Find<engine::ui::Button>("btnClose");
    for (int i = 0; i < kStars; ++i)
        btnStars[i] = Find<engine::ui::Button>("btnStar" + std::to_string(i + 1));
    starSelected = Find<engine::ui::Image>("starSelected");
    starNoSelected = Find<engine::ui::Image>("starNoSelected");
    txtRate = Find<engine::ui::Label>("txtRate");
    animWarning = FindWidget("animWarning");
    // Kept now because OnRate writes the thanks over this label.
    if (engine::ui::Label* t = txtRate.Get()) prompt_ = t->text();
}

void PopupRateGame::OnShow() {
    Popup::OnShow();
    // OnRate disables two of these, so a second showing would otherwise start with dead buttons.
    for (auto* b : {btnLater.Get(), btnRate.Get(), btnClose.Get()})
        if (b) b->interactable = true;
    selectedStar = 0;
    if (engine::ui::Label* t = txtRate.Get()) t->SetText(prompt_);
    ShowStars();
    // The lambda copies i, so each star keeps its own number from 1 to 5.
    for (int i = 0; i < kStars; ++i)
        if (btnStars[i]) Wire(btnStars[i]->name(), [this, i] { OnSelectStar(i + 1); });
    Wire("btnRate", [this] { OnRate(); });
    Wire("btnLater", [this] { OnLater(); });
    Wire("btnClose", [this] { OnCloseRating(); });
}

void PopupRateGame::OnSelectStar(int index) {
    PlayClick();
    selectedStar = index;
    ShowStars();
}

void PopupRateGame::ShowStars() {
    for (int i = 0; i < kStars; ++i) {
        engine::ui::Button* star = btnStars[i].Get();
        // With selectedStar 3, indices 0 to 2 take the lit look and 3 and 4 the unlit one.
        const engine::ui::Image* look = i + 1 <= selectedStar ? starSelected.Get() : starNoSelected.Get();
        if (!star || !look) continue;
        star->color = look->color;
        star->borderColor = look->borderColor;
        star->sprite = look->sprite;
    }
}

void PopupRateGame::OnRate() {
    PlayClick();
    if (selectedStar == 0) {
        if (engine::ui::Canvas* c = canvas()) {
            c->clips().Finish(c->root());  // an opening cut short would leave the panel small
            c->Play("Nudge");
        }
        return;
    }
    if (engine::ui::Label* t = txtRate.Get()) t->SetText(kThanks);
    // Keeps the rating from being sent twice while the thanks is on screen.
    for (auto* b : {btnLater.Get(), btnRate.Get()})
        if (b) b->interactable = false;
    StartCoroutine(IECloseAfterThanks());
    if (selectedStar > 3) {
        ProfileAssistant::SetIsRatedGame(true);
        services().storePage().OpenStorePage();
    }
}

// Waits in real seconds, then closes without a click sound, as no press caused it.
engine::Routine PopupRateGame::IECloseAfterThanks() {
    co_await engine::RealSeconds{kThanksSeconds};
    Close();
}

void PopupRateGame::OnLater() { ClickAndClose(); }

void PopupRateGame::OnCloseRating() {
    ProfileAssistant::SetIsRatedGame(true);
    ClickAndClose();
}

}  // namespace slowshot
