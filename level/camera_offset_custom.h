#pragma once

#include <functional>

#include "common/i_game_manager.h"
#include "engine/camera/camera_trigger_zone.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace slowshot {

/// A framing zone of the camera rig: while the rig's targets are inside, the framing shifts
/// sideways to OffsetXTarget, and a boss can join the player as a second follow target.
/// Each transition runs once until the opposite one; OnReset lets a zone behind a revive point
/// work again.
class CameraOffsetCustom : public engine::CameraTriggerZone {
public:
    /// The rig's OffsetX inside the zone and outside it (fractions of the camera's half width).
    float OffsetXTarget = 0.0f;
    float OffsetXBase = 0.0f;
    /// Added as a follow target on entry, while the game is Running; it stays after the exit.
    engine::Handle<engine::GameObject> tfBoss;
    bool isEntered = false;
    bool isExited = false;
    /// Seconds of scaled time the offset takes to change.
    float duration = 2.0f;
    /// Authored; nothing reads it.
    bool isDontDestroy = false;
    /// The rig's position-override order. The zone never overrides the position.
    int POOrder() const { return poOrder_; }
    void SetPOOrder(int order) { poOrder_ = order; }

    /// Whose state decides whether a boss joins the framing (the builder sets the scene's).
    engine::Handle<IGameManager> gameManager;
    /// Listeners of the zone's own transitions.
    std::function<void()> onEntered;
    std::function<void()> onExited;

    void EnteredTrigger() override;
    void ExitedTrigger() override;
    /// Forgets both transitions (the player's revive flight has ended).
    void OnReset();

private:
    engine::CameraRig* Rig() const;
    /// Eases the rig's OffsetX from where it is to `to` over `duration`; replaces a change running.
    void TweenOffset(float to);
    /// Whether the game manager is Running.
    bool IsRunning() const;

    int poOrder_ = 0;
    engine::Tween tween_;
};

}  // namespace slowshot
