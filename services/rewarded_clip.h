#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Canvas;
class Label;
}  // namespace engine::ui

namespace slowshot {

/// The game's own rewarded clip, full screen above every popup: a short animated piece, a
/// countdown of the seconds left and a close button. It plays on real time, so a paused or
/// slowed game does not hold it. Reports once: played to its end, or closed early.
class RewardedClip : public engine::Component {
public:
    static constexpr std::string_view kLayoutPath = "UI/RewardedClip";
    /// Above the popup layer's canvases.
    static constexpr int kSortOrder = 10000;

    struct Listeners {
        std::function<void()> onEnded;        ///< played for its whole length
        std::function<void()> onClosedEarly;  ///< the close button, before the end
    };

    /// `length`: real seconds until the reward.
    RewardedClip(float length, Listeners listeners);

    void Awake() override;
    void Update() override;

    /// Whether the layout loaded; a clip without one shows nothing and reports nothing.
    bool ok() const { return ok_; }
    float remaining() const { return remaining_; }
    /// What the countdown shows.
    std::string countdownText() const;
    engine::ui::Canvas* canvas() const { return canvas_.Get(); }

    /// The close button's press.
    void OnCloseVideo();

private:
    void Loop();
    void Finish(bool ended);
    void ShowCountdown();

    float remaining_;
    Listeners listeners_;
    bool ok_ = false;
    bool done_ = false;
    int shownSeconds_ = -1;
    engine::Handle<engine::ui::Canvas> canvas_;
    engine::Handle<engine::ui::Label> countdown_;
};

/// The whole seconds left to show for `remaining` seconds: rounded up, so the reward comes as
/// the count leaves 1.
int CountdownSeconds(float remaining);

}  // namespace slowshot
