/*
 * Counts a rewarded clip down in real time and reports how it finished. Awake loads the layout,
 * hands it to a canvas and starts the looping piece; Update then runs the countdown, and either
 * zero or the close button leads to Finish. Two flags guard that path: ok_ holds everything back
 * until the layout is in place, and done_ lets one outcome through.
 */
#include "services/rewarded_clip.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "ui/screen_layout.h"

namespace slowshot {

int CountdownSeconds(float remaining) {
    // Written as a negated test so that NaN also gives 0. Otherwise 2.1 shows 3 and exactly 1.0
    // shows 1.
    if (!(remaining > 0.0f)) return 0;
    return static_cast<int>(std::ceil(remaining));
}

// A negative or NaN length becomes 0, so the first Update of a loaded clip reports the end.
RewardedClip::RewardedClip(float length, Listeners listeners)
    : remaining_(length > 0.0f ? length : 0.0f), listeners_(std::move(listeners)) {}

void RewardedClip::Awake() {
    ScreenLayout layout = LoadScreenLayout(kLayoutPath, "RewardedClip", "the clip is not shown");
    if (!layout.tree) return;
    auto* countdown = layout.tree->FindAs<engine::ui::Label>("lblCountdown");
    auto* close = layout.tree->FindAs<engine::ui::Button>("btnCloseVideo");
    if (!countdown || !close) {
        engine::Log::Error("RewardedClip: " + std::string(kLayoutPath) + ".json has no " +
                           (countdown ? "btnCloseVideo" : "lblCountdown") + "; the clip is not shown");
        return;
    }
    close->SetOnClick([this] { OnCloseVideo(); });
    auto& canvas = gameObject().AddComponent<engine::ui::Canvas>();
    canvas.sortOrder = kSortOrder;
    canvas.SetRoot(std::move(layout.tree));
    canvas.clips().clips = std::move(layout.clips);
    canvas_ = &canvas;
    countdown_ = countdown;
    // Set once both widgets are found: after an early return above, Update and OnCloseVideo do
    // nothing.
    ok_ = true;
    ShowCountdown();
    Loop();
}

void RewardedClip::Loop() {
    engine::ui::Canvas* canvas = canvas_.Get();
    if (!canvas || done_) return;
    // The piece is shorter than most clips: it plays again until the clip ends.
    engine::Handle<RewardedClip> self(this, *this);
    // The callback holds a handle, not a bare pointer, so it does nothing if the clip is gone when
    // the piece ends.
    canvas->Play("Play", [self] {
        if (RewardedClip* clip = self.Get()) clip->Loop();
    });
}

void RewardedClip::Update() {
    if (!ok_ || done_) return;
    remaining_ -= engine::Time::unscaledDeltaTime();
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        ShowCountdown();
        Finish(true);
        return;
    }
    ShowCountdown();
}

void RewardedClip::ShowCountdown() {
    const int seconds = CountdownSeconds(remaining_);
    // The label is written when the whole second changes, not every frame. shownSeconds_ starts at
    // -1, which no countdown gives, so the first call does write.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (engine::ui::Label* label = countdown_.Get()) label->SetText(std::to_string(seconds));
}

std::string RewardedClip::countdownText() const {
    const engine::ui::Label* label = countdown_.Get();
    return label ? label->text() : std::string();
}

void RewardedClip::OnCloseVideo() {
    if (ok_ && !done_) Finish(false);
}

void RewardedClip::Finish(bool ended) {
    // Marked done before the listener runs, so a close press made from inside it cannot report a
    // second time.
    done_ = true;
    const auto& listener = ended ? listeners_.onEnded : listeners_.onClosedEarly;
    if (listener) listener();
}

}  // namespace slowshot
