#pragma once

#include <vector>

#include "meta/initial_item.h"

namespace slowshot {

/// What a new player starts with.
std::vector<InitialItem> StartingInventory();

/// Creates, once per process, the surviving object that carries the game clock and the profile
/// owner; the profile loads and the clock starts as it wakes up.
void CreateAppServices();

}  // namespace slowshot
