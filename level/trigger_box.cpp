#include "level/trigger_box.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "level/trigger_gizmo.h"

namespace slowshot {

void TriggerBox::OnTriggerEnter2D(engine::Collider2D& other) {
    // A hit zone is often a child of the tagged object: its body's object counts too.
    bool tagged = other.gameObject().CompareTag(Tag);
    if (!tagged)
        if (const engine::Rigidbody2D* body = other.attachedRigidbody())
            tagged = body->gameObject().CompareTag(Tag);
    if (!tagged) return;
    ++raisedCount;
    triggerEvent.Raise();
}

void TriggerBox::Draw(engine::RenderList& list) {
    if (!drawGizmo) return;
    DrawTriggerGizmo(list, *this, engine::Color{255, 150, 60, 255}, "trigger " + Tag);
}

}  // namespace slowshot
