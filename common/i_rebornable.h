#pragma once

#include "engine/core/math.h"

namespace slowshot {

/// Something a revive restores. Registered in GameManager::listRebornable.
class IRebornable {
public:
    virtual ~IRebornable() = default;
    /// A revive: `rebornPos` (world units) is where the player will stand. Each object decides for
    /// itself whether it lies at or ahead of that point and restores itself if so.
    virtual void IReborn(engine::Vec3 rebornPos) = 0;
};

}  // namespace slowshot
