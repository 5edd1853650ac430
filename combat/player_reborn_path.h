#pragma once

#include "engine/core/math.h"
#include "engine/path/bezier_path.h"

namespace slowshot {

/// The revived player's flight from `from` back to `rebornPos`: two cubic segments over an apex
/// three units above the revive point, 70% of the way there, met with a level tangent.
engine::BezierPath PlayerRebornPath(engine::Vec3 from, engine::Vec3 rebornPos);
/// Seconds the flight takes: a tenth of the straight distance.
float PlayerRebornSeconds(engine::Vec3 from, engine::Vec3 rebornPos);

}  // namespace slowshot
