#pragma once

namespace slowshot {

/// Base of what travels with a contact (an attack, a path node's orders). Passed by reference,
/// never copied; the receiver tells the kind apart with dynamic_cast.
class ContactParams {
public:
    ContactParams() = default;
    ContactParams(const ContactParams&) = default;
    ContactParams& operator=(const ContactParams&) = default;
    virtual ~ContactParams() = default;
};

}  // namespace slowshot
