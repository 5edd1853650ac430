#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine::ui {

class Widget;

/// What a clip track moves on its widget.
enum class UiProperty : uint8_t { X, Y, Alpha, Scale, Fill, Active };

/// One named interface animation ("MenuHide", a popup's "Open"): keyed values of widget
/// properties over time, played on unscaled time so a pause or slow motion never holds it.
struct UiClip {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };
    struct Track {
        std::string target;  ///< widget name (or "a/b" path) under the clip's root
        UiProperty property = UiProperty::X;
        std::vector<Key> keys;  ///< by time
        /// Value at `t`: the keys eased in and out between them, held past the ends; a switch
        /// (Active) takes each key's value from its time on, without easing.
        float Sample(float t) const;
    };
    std::string name;
    std::vector<Track> tracks;
    /// The last key's time.
    float duration() const;
};

/// Plays one clip at a time on a widget tree. Playing a clip applies its first keys at once and
/// its last keys when it ends, so a clip cut short by another still leaves a sound state.
class UiClipPlayer {
public:
    std::map<std::string, UiClip, std::less<>> clips;

    bool Has(std::string_view name) const { return clips.find(name) != clips.end(); }
    /// Starts `name` from its beginning on `root`; false (nothing changes) when there is no such clip.
    bool Play(std::string_view name, Widget& root, std::function<void()> onFinished = {});
    /// Jumps the playing clip to its end.
    void Finish(Widget& root);
    void Tick(float unscaledDeltaTime, Widget& root);
    bool playing() const { return current_ != nullptr; }
    /// The clip playing, or empty.
    std::string_view current() const {
        return current_ ? std::string_view(current_->name) : std::string_view();
    }

private:
    void Apply(Widget& root, float t) const;

    const UiClip* current_ = nullptr;
    float time_ = 0.0f;
    std::function<void()> onFinished_;
};

/// Sets one property on a widget (the clip tracks' setter; tests use it too).
void SetUiProperty(Widget& widget, UiProperty property, float value);

}  // namespace engine::ui
