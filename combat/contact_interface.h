#pragma once

#include "combat/attack_params.h"

namespace slowshot {

/// Something a hit can reach: bullets, traps and boss attacks hand their AttackParams to the
/// collider they touch (a character's hit zone, a barrel, a spike trap's holder). Implemented by
/// components, found with GetComponent.
class ContactInterface {
public:
    virtual ~ContactInterface() = default;
    virtual void OnContact(const AttackParams& attack) = 0;
};

}  // namespace slowshot
