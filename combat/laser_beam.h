#pragma once

#include "common/update_mono_beha.h"
#include "engine/core/math.h"

namespace slowshot {

/// The laser boss's beam (`LaserBoss`): a glowing column from a hand to the ground with bands
/// scrolling down it. It only draws; the boss decides what it hurts. While shown it is in the
/// update list (for the scroll) and leaves it when switched off.
class LaserBoss : public UpdateMonoBeha {
public:
    // --- scene data
    /// How fast the bands scroll, texture lengths per scaled second.
    float speed = 2.5f;
    float width = 0.42f;
    engine::Color glowColor{90, 230, 255, 110};
    engine::Color coreColor{225, 252, 255, 240};
    int order = 40;

    // --- state
    /// The end markers: the source (hand) and where the beam meets the ground.
    engine::Vec3 tfStart;
    engine::Vec3 tfEnd;
    /// The bands' scroll offset (x; counted down while shown).
    engine::Vec2 offset;

    /// From `start` to `end`, the scroll reset, into the update list.
    void Show(engine::Vec3 start, engine::Vec3 end);
    /// Follows a moving hand without restarting the scroll; nothing while off.
    void MoveTo(engine::Vec3 start, engine::Vec3 end);
    /// Hidden and out of the update list.
    void Off();
    bool isShown() const { return shown_; }

    void OnUpdate() override;
    void Draw(engine::RenderList& list) override;
    void OnDestroy() override;

private:
    bool shown_ = false;
};

}  // namespace slowshot
