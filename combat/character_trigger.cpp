#include "combat/character_trigger.h"

#include "combat/character.h"

namespace slowshot {

void CharacterTrigger::OnContact(ContactParams& contactParams) {
    if (Character* c = character.Get()) c->Contact(contactParams);
}

void CharacterTrigger::OnRaycastIn() {
    if (!raycastTrigger) return;
    if (Character* c = character.Get()) c->RaycastIn();
    if (engine::GameObject* marker = hitPoint.Get()) marker->SetActive(true);
}

void CharacterTrigger::OnRaycastOut() {
    if (!raycastTrigger) return;
    if (Character* c = character.Get()) c->RaycastOut();
    if (engine::GameObject* marker = hitPoint.Get()) marker->SetActive(false);
}

void CharacterTrigger::OnRaycastLock(engine::Vec2 pos) {
    if (!raycastTrigger) return;
    if (Character* c = character.Get()) c->RaycastLock(pos);
    if (engine::GameObject* marker = hitPoint.Get()) marker->SetActive(false);
}

}  // namespace slowshot
