#pragma once

#include <vector>

#include "autoplay/autoplay_rule.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine {
class Collider2D;
class Component;
}  // namespace engine

namespace slowshot {

class PlayerGunLine;

/// One crossing of the aim line: what it is, and whose it is (the character, barrel or trap the
/// zone belongs to; null for anything else).
struct LineCrossing {
    LineHit hit;
    engine::Component* owner = nullptr;
};

/// What a hit zone on the aim line belongs to, classified for the autoplay rule.
LineCrossing ClassifyCrossing(const engine::Collider2D& collider);

/// Reads what the aim line crosses now: both legs of a bounced line (the line tracks targets on
/// the bounced leg only, but an arrow flies the whole way). Reuses its lists between frames.
class AutoplayLineReader {
public:
    /// The crossings of `line` in ray order, leg by leg; empty while the line is off.
    const std::vector<LineCrossing>& Read(const PlayerGunLine& line);
    /// The crossings of the last Read.
    const std::vector<LineCrossing>& crossings() const { return crossings_; }

private:
    void Add(const engine::Collider2D& collider);

    std::vector<engine::RaycastHit2D> hits_;
    std::vector<LineCrossing> crossings_;
};

}  // namespace slowshot
