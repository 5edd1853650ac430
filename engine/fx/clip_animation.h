#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/fx/animation_clip.h"

namespace engine {

/// A clip player: plays one of its clips, draws the current frame's shapes at its object and, for
/// clips that move, places the object by the frame's offset and scale.
///
/// Time advances in Update only (scaled or unscaled), so headless runs keep the drawn timing.
/// Listeners are called from inside Update, after the clip's state is up to date; a listener may
/// play another clip or hide the object.
class ClipAnimation : public Component {
public:
    ClipAnimation() = default;
    /// Copies the clips and settings; the copy plays nothing and has no listeners.
    ClipAnimation(const ClipAnimation& other)
        : Component(other), clips(other.clips), useUnscaledTime(other.useUnscaledTime), order(other.order) {}
    SLOWSHOT_CLONEABLE(ClipAnimation)

    /// Starts `clipName` from its beginning; false (and nothing changes) when there is no such clip.
    bool Play(std::string_view clipName);
    /// Stops at once, puts the object back where the clip found it, and shows nothing. No notice.
    void Stop();

    bool isPlaying() const { return playing_; }
    /// The clip playing or last played (its last frame stays shown), or null.
    const AnimationClip* clip() const { return clip_.get(); }
    /// Seconds into the current clip.
    float time() const { return time_; }
    /// The frame shown now, or -1.
    int frameIndex() const;
    const AnimationClip* FindClip(std::string_view clipName) const;

    /// Advances `dt` seconds, telling events passed and the end of a clip that does not loop.
    void Advance(float dt);

    void Update() override;
    void Draw(RenderList& list) override;
    void OnDisable() override;

    std::vector<std::shared_ptr<const AnimationClip>> clips;
    bool useUnscaledTime = false;
    int order = 0;
    /// Told the clip's name when a clip that does not loop reaches its end.
    std::function<void(std::string_view clipName)> onComplete;
    /// Told each event's name as play passes its time.
    std::function<void(std::string_view eventName)> onEvent;

private:
    /// Tells events in (from, to], or [from, to] on a clip's first step; false when a listener
    /// started something else meanwhile.
    bool TellEvents(float from, float to, uint64_t serial);
    void ApplyPose();
    void RestoreTransform();
    struct Pose {
        Vec2 offset;
        float scale = 1.0f;
        float alpha = 1.0f;
    };
    Pose PoseAt(float t) const;

    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0.0f;
    bool playing_ = false;
    bool firstStep_ = false;
    bool moved_ = false;  // the transform carries a pose, baseLocal_/baseScale_ hold where it was
    Vec3 baseLocal_;
    Vec2 baseScale_{1.0f, 1.0f};
    uint64_t serial_ = 0;
};

}  // namespace engine
