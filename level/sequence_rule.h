#pragma once

namespace slowshot {

/// The sequence rule of path nodes and listener triggers: a reset puts `lastAccepted` at id - 1;
/// then the contact is accepted only when `id` is lastAccepted + 1, which becomes the last one.
inline bool AcceptInSequence(int& lastAccepted, int id, bool reset) {
    if (reset) lastAccepted = id - 1;
    if (id != lastAccepted + 1) return false;
    lastAccepted = id;
    return true;
}

/// Where along the route an object of the map lies: its segment and the arc length there.
/// Segment -1: not placed on the route.
struct RoutePosition {
    int segment = -1;
    float distance = 0.0f;

    bool IsBefore(const RoutePosition& o) const {
        return segment != o.segment ? segment < o.segment : distance < o.distance;
    }
};

}  // namespace slowshot
