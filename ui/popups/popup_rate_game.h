#pragma once

#include <array>
#include <string>

#include "ui/popup.h"

namespace engine::ui {
class Image;
}

namespace slowshot {

/// Asks for a rating of one to five stars. Rating with no star nudges the stars; with one, the
/// screen thanks the player and closes a second later, and four or five stars mark the game rated
/// and open the store page. Later asks again another time; close never asks again.
class PopupRateGame : public Popup {
public:
    static constexpr int kStars = 5;
    static constexpr const char* kThanks = "Thanks for your rating!";
    /// Real seconds between the thanks and the close.
    static constexpr float kThanksSeconds = 1.0f;

    void OnCreated() override;
    void OnShow() override;

    /// Star `index` (1 for the leftmost) chosen: it and every star left of it light.
    void OnSelectStar(int index);
    void OnRate();
    void OnLater();
    void OnCloseRating();

    int selectedStar = 0;
    engine::Handle<engine::ui::Button> btnRate, btnLater, btnClose;
    /// Left to right.
    std::array<engine::Handle<engine::ui::Button>, kStars> btnStars;
    /// The looks of a lit and an unlit star (hidden pictures of the screen).
    engine::Handle<engine::ui::Image> starSelected, starNoSelected;
    engine::Handle<engine::ui::Label> txtRate;
    /// The stars' row, which the "Nudge" clip moves.
    engine::Handle<engine::ui::Widget> animWarning;

private:
    void ShowStars();
    engine::Routine IECloseAfterThanks();

    std::string prompt_;  // the authored question, shown again on each showing
};

}  // namespace slowshot
