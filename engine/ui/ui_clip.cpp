/*
 * Samples keyed tracks and writes the results onto widgets found by name. Play picks a clip and
 * applies time 0, Tick advances and applies, and Finish is a Tick of zero length at the clip's
 * end, so a clip ends through one path. Starting another clip replaces the pending callback
 * without calling it.
 */
#include "engine/ui/ui_clip.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/widget.h"

namespace engine::ui {

float UiClip::Track::Sample(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    if (property == UiProperty::Active) {
        float value = keys.front().value;
        for (const Key& k : keys)
            if (k.time <= t) value = k.value;
        return value;
    }
    // Keys must be in time order; the first one at or after `t` closes the segment.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        const float span = b.time - a.time;
        float u = span > 0.0f ? (t - a.time) / span : 1.0f;
        // Smoothstep: between values 0 and 10, a quarter of the way gives u = 0.156 and a value of
        // 1.56.
        u = u * u * (3.0f - 2.0f * u);
        return a.value + (b.value - a.value) * u;
    }
    return keys.back().value;
}

float UiClip::duration() const {
    float d = 0.0f;
    for (const Track& t : tracks)
        if (!t.keys.empty()) d = std::max(d, t.keys.back().time);
    return d;
}

void SetUiProperty(Widget& widget, UiProperty property, float value) {
    switch (property) {
        case UiProperty::X:
            widget.rect.position.x = value;
            break;
        case UiProperty::Y:
            widget.rect.position.y = value;
            break;
        case UiProperty::Alpha:
            widget.alpha = std::clamp(value, 0.0f, 1.0f);
            break;
        case UiProperty::Scale:
            widget.scale = std::max(0.0f, value);
            break;
        case UiProperty::Fill:
            if (auto* image = dynamic_cast<Image*>(&widget))
                image->fillAmount = std::clamp(value, 0.0f, 1.0f);
            break;
        case UiProperty::Active:
            widget.SetActive(value >= 0.5f);
            break;
    }
}

bool UiClipPlayer::Play(std::string_view name, Widget& root, std::function<void()> onFinished) {
    auto it = clips.find(name);
    if (it == clips.end()) return false;
    current_ = &it->second;
    time_ = 0.0f;
    onFinished_ = std::move(onFinished);
    Apply(root, 0.0f);
    return true;
}

void UiClipPlayer::Finish(Widget& root) {
    if (!current_) return;
    time_ = current_->duration();
    Tick(0.0f, root);
}

void UiClipPlayer::Tick(float dt, Widget& root) {
    if (!current_) return;
    time_ += dt;
    const UiClip* clip = current_;
    // Applied before the end test, so a tick that overshoots still leaves the last keys' values.
    Apply(root, time_);
    if (time_ < clip->duration()) return;
    // Cleared before the callback runs, so the callback can Play another clip without it being
    // wiped here.
    current_ = nullptr;
    if (auto done = std::move(onFinished_)) done();
}

void UiClipPlayer::Apply(Widget& root, float t) const {
    // A target that is not found is skipped silently.
    for (const UiClip::Track& track : current_->tracks)
        if (Widget* w = root.Find(track.target)) SetUiProperty(*w, track.property, track.Sample(t));
}

}  // namespace engine::ui
