/*
 * Puts a simple stick figure on the map's moving point, with a trigger zone at its body. Awake
 * builds the body and zone, OnStart places the figure and hands it to the camera, and OnUpdate
 * then copies the map's position while `running` is set. Contacts do not steer it: orders are
 * counted, and one marked complete moves the game to its win state.
 */
#include "combat/player_marker.h"

#include "combat/player_state_params.h"
#include "core/game_manager.h"
#include "core/str_layer.h"
#include "core/str_tag.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_list.h"
#include "level/map.h"
#include "level/map_manager.h"

namespace slowshot {

void PlayerMarker::Awake() {
    engine::GameObject& self = gameObject();
    self.SetTag(StrTag::Player);
    self.SetLayer(engine::Layers::NameToLayer(StrLayer::Player));
    // Moved by code; dynamic so that it meets the map's static triggers.
    engine::Rigidbody2DDef body;
    // Gravity or rotation would fight the positions OnUpdate writes; staying awake keeps the body
    // simulated while the figure stands still.
    body.gravityScale = 0.0f;
    body.fixedRotation = true;
    body.sleepingAllowed = false;
    self.AddComponent<engine::Rigidbody2D>(body);
    auto& zone = self.AddComponent<engine::BoxCollider2D>(engine::Vec2{kHalfWidth * 2.0f, kHeight});
    // The transform sits at the feet, so the box is lifted by half its height and spans 0 to 1.6
    // above them.
    zone.SetOffset({0.0f, kHeight * 0.5f});
    zone.SetIsTrigger(true);
}

void PlayerMarker::OnStart(engine::Vec3 pos) {
    transform().SetPosition(pos);
    if (auto* rig = engine::CameraRig::Instance()) {
        rig->AddCameraTarget(gameObject());
        const engine::Vec3 cam = rig->transform().position();
        // Only x and y jump to the start; the camera keeps its own depth.
        rig->transform().SetPosition(engine::Vec3{pos.x + 0.5f, pos.y + 0.5f, cam.z});
    }
}

void PlayerMarker::OnUpdate() {
    const MapManager* maps = mapManager.Get();
    const Map* map = maps ? maps->currentMap() : nullptr;
    if (map && running) transform().SetPosition(map->currentPos());
}

void PlayerMarker::OnContact(ContactParams& params) {
    // Contact parameters of another kind give a null cast and are not counted.
    auto* orders = dynamic_cast<PlayerStateParams*>(&params);
    if (!orders) return;
    ++ordersReceived;
    if (orders->complete && GameManager::HasInstance())
        GameManager::Instance().ChangeState(GameManager::GameState::Win);
}

void PlayerMarker::Draw(engine::RenderList& list) {
    const engine::Vec2 feet = transform().position().xy();
    const engine::Color body{240, 230, 210, 255};
    const engine::Vec2 spine[] = {feet + engine::Vec2{0, 0.55f}, feet + engine::Vec2{0, 1.15f}};
    const engine::Vec2 legs[] = {feet + engine::Vec2{-0.25f, 0}, feet + engine::Vec2{0, 0.55f},
                                 feet + engine::Vec2{0.25f, 0}};
    const engine::Vec2 arms[] = {feet + engine::Vec2{-0.3f, 0.8f}, feet + engine::Vec2{0, 1.05f},
                                 feet + engine::Vec2{0.35f, 0.9f}};
    list.Line(spine, 0.12f, body, 50);
    list.Line(legs, 0.1f, body, 50);
    list.Line(arms, 0.09f, body, 50);
    // The head spans 1.16 to 1.60 above the feet, so its top matches kHeight.
    list.Circle(feet + engine::Vec2{0, 1.38f}, 0.22f, body, true, 51);
}

}  // namespace slowshot
