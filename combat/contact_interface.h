#pragma once

#include "combat/contact_params.h"

namespace slowshot {

/// Something that can be touched with parameters: a character's hit zone receives bullets, traps
/// and path-node orders through it. Implemented by components, found with GetComponent.
class ContactInterface {
public:
    virtual ~ContactInterface() = default;
    virtual void OnContact(ContactParams& contactParams) = 0;
};

}  // namespace slowshot
