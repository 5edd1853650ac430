#pragma once

namespace slowshot {

/// Registers the map object types and action verbs of enemies and their movers.
void RegisterEnemyMapTypes();

}  // namespace slowshot
