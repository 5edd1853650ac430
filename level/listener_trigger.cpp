/*
 * Raises an event when something enters its trigger. With followId set, the enclosing map's
 * currentTriggerId must first accept this id; a refused contact is not counted either, and without
 * a Map the check is skipped.
 */
#include "level/listener_trigger.h"

#include <string>

#include "level/map.h"
#include "level/trigger_gizmo.h"

namespace slowshot {

void ListenerTrigger::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
    if (followId) {
        Map* map = gameObject().GetComponentInParent<Map>();
        if (map && !AcceptInSequence(map->currentTriggerId, id, resetId)) return;
    }
    ++raisedCount;
    triggerEvent.Raise();
}

void ListenerTrigger::Draw(engine::RenderList& list) {
    if (!drawGizmo) return;
    if (gizmoLabel_.empty())
        gizmoLabel_ = followId ? "listener #" + std::to_string(id) : std::string("listener");
    DrawTriggerGizmo(list, *this, engine::Color{200, 120, 255, 255}, gizmoLabel_);
}

}  // namespace slowshot
