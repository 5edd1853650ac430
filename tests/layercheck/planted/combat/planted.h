#pragma once

#include "game/game_manager.h"
