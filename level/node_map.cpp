#include "level/node_map.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "level/map.h"
#include "level/trigger_gizmo.h"

namespace slowshot {

void NodeMap::OnTriggerEnter2D(engine::Collider2D& other) {
    if (followNodeId) {
        // The sequence is the map's: each map, and each replay of one, starts it afresh.
        Map* map = gameObject().GetComponentInParent<Map>();
        if (map && !AcceptInSequence(map->oldNodeId, nodeId, resetFollowNode)) return;
    }
    if (auto* receiver = other.gameObject().GetComponent<IPathOrdersReceiver>()) {
        ++deliveredCount;
        receiver->OnPathOrders(stateParams);
    }
}

void NodeMap::Draw(engine::RenderList& list) {
    if (!drawGizmo) return;
    // Built once: the orders do not change after the map is built, and a frame should not allocate.
    if (gizmoLabel_.empty()) gizmoLabel_ = GizmoLabel();
    DrawTriggerGizmo(list, *this, engine::Color{80, 170, 255, 255}, gizmoLabel_);
}

std::string NodeMap::GizmoLabel() const {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "#" + std::to_string(...) in Release.
    std::string label;
    if (followNodeId) {
        label += '#';
        label += std::to_string(nodeId);
        label += ' ';
    }
    if (stateParams.complete)
        label += "END";
    else if (stateParams.changeState)
        label += std::string(ToString(stateParams.state));
    else
        label += "keep";
    if (stateParams.slow) label += " slow";
    return label;
}

}  // namespace slowshot
