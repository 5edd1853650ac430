#include "combat/prop_map_types.h"

namespace slowshot {

void RegisterPropMapTypes() {}

}  // namespace slowshot
