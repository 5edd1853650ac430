#pragma once

#include "common/scene_component.h"

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "level/sequence_rule.h"

namespace slowshot {

/// What a checkpoint asks of its flag's skeleton.
class IFlagAnimation {
public:
    virtual ~IFlagAnimation() = default;
    virtual void SetAnimation(int track, std::string_view name, bool loop) = 0;
    /// Queues `name` after the current animation of `track`.
    virtual void AddAnimation(int track, std::string_view name, bool loop, float delay) = 0;
};

/// A checkpoint: records progress when something it can touch passes (once per attempt: its
/// collider turns off) and serves as a revive point. Flag animations: "check1" lowered,
/// "check2" rising, "check3" raised.
class CheckPoint : public SceneComponent, public engine::IContactListener2D {
public:
    /// 1, 2, ... in route order.
    int id = 0;
    /// The flag's skeleton; without one only flagAnimation records what would play.
    engine::Handle<IFlagAnimation> skeletonAnimation;
    /// The revive marker; its position is where the player stands after a revive here.
    engine::Handle<engine::GameObject> tfRevive;
    /// Its own trigger collider, looked up in Start.
    engine::Handle<engine::Collider2D> collider2D;
    /// The segment the revive point lies on (set by the builder; -1: the nearest one).
    int segment = -1;
    /// Where the checkpoint lies along the route (set by the builder).
    RoutePosition routePosition;

    /// The animation the flag shows now ("check1", "check2" then "check3").
    std::string flagAnimation;

    /// Plays "check3": the raised flag.
    void Show();
    /// The revive point: the marker's position, or the checkpoint's own without a marker.
    engine::Vec3 RevivePosition() const;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// A pole with its flag (raised or lowered) and its id.
    void Draw(engine::RenderList& list) override;
    bool drawGizmo = true;

private:
    void Play(std::string_view name);
    void Queue(std::string_view name);
    std::string gizmoLabel_;
};

}  // namespace slowshot
