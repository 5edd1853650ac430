#include "combat/enemy_map_types.h"

namespace slowshot {

void RegisterEnemyMapTypes() {}

}  // namespace slowshot
