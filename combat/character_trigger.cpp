/*
 * Passes contacts, path orders and aim notices from a hit zone to its character, and skips the
 * character when the handle is empty. raycastTrigger gates the aim side only.
 */
#include "combat/character_trigger.h"

#include "combat/character.h"

namespace slowshot {

void CharacterTrigger::OnContact(const AttackParams& attack) {
    if (Character* c = character.Get()) c->Contact(attack);
}

void CharacterTrigger::OnPathOrders(const PlayerStateParams& orders) {
    if (Character* c = character.Get()) c->OnPathOrders(orders);
}

void CharacterTrigger::OnRaycastIn() {
    if (!raycastTrigger) return;
    if (Character* c = character.Get()) c->RaycastIn();
    // The marker does not depend on the character: it is switched even when there is none.
    if (engine::GameObject* marker = hitPoint.Get()) marker->SetActive(true);
}

void CharacterTrigger::OnRaycastOut() {
    if (!raycastTrigger) return;
    if (Character* c = character.Get()) c->RaycastOut();
    if (engine::GameObject* marker = hitPoint.Get()) marker->SetActive(false);
}

AimMark CharacterTrigger::aimMark() const {
    const Character* c = character.Get();
    if (!raycastTrigger || !c || c->isDie()) return AimMark::None;
    return c->AimMarkOf(*this);
}

void CharacterTrigger::OnRaycastLock(engine::Vec2 pos) {
    if (!raycastTrigger) return;
    if (Character* c = character.Get()) c->RaycastLock(pos);
    // Hidden even if the character did not take the lock, as Character::RaycastLock does off
    // screen.
    if (engine::GameObject* marker = hitPoint.Get()) marker->SetActive(false);
}

}  // namespace slowshot
