#pragma once

namespace slowshot {

/// Registers the map object types of barrels, hostages, traps and covers.
void RegisterPropMapTypes();

}  // namespace slowshot
