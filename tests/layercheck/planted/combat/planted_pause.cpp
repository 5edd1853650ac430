#include "engine/core/time.h"

// A pause that bypasses the one owner.
void Pause() { engine::Time::SetTimeScale(0.0f); }
