#pragma once

#include "combat/contact_interface.h"
#include "core/game_manager_seams.h"
#include "core/update_mono_beha.h"
#include "engine/core/object.h"

namespace slowshot {

class MapManager;

/// Stands in for the player character until it exists: rides the map's point, carries the hit
/// zone that path nodes touch (a trigger on the Player layer), and is what the camera follows.
class PlayerMarker : public UpdateMonoBeha, public IPlayerSeam, public ContactInterface {
public:
    /// Half the hit zone's width and its height, world units.
    static constexpr float kHalfWidth = 0.35f;
    static constexpr float kHeight = 1.6f;

    void Awake() override;
    void OnUpdate() override;
    void Draw(engine::RenderList& list) override;

    void Init() override {}
    void OnStart(engine::Vec3 pos) override;
    void OnIdle() override { running = false; }
    void OnRun() override { running = true; }
    void Over() override { running = false; }
    void ClearEnemy() override {}

    /// Path-node orders: only the end of the level matters without a character.
    void OnContact(ContactParams& params) override;

    engine::Handle<MapManager> mapManager;
    bool running = false;
    /// Node orders received, for the window's label and for tests.
    int ordersReceived = 0;
};

}  // namespace slowshot
