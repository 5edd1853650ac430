#pragma once

#include <vector>

#include "combat/boss_kinds.h"
#include "level/map_loader.h"

namespace slowshot {

/// Reads a boss map entry's shared fields and its kind's own; what is wrong goes to `out` when
/// there is a list. A bad field keeps its default.
BossConfig ReadBossEntry(const engine::JsonValue& raw, std::vector<MapProblem>* out);

/// Registers the "boss" map object type (its kinds: BossKinds) and the "boss.state:N" action,
/// which stages the map's boss's attack N.
void RegisterBossMapTypes();

}  // namespace slowshot
