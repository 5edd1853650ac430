/*
 * Reads the unscaled frame time straight from the engine, caching nothing.
 */
#include "meta/frame_clock.h"

#include "engine/core/time.h"

namespace slowshot {

double EngineFrameClock::UnscaledDeltaSeconds() const { return engine::Time::unscaledDeltaTime(); }

}  // namespace slowshot
