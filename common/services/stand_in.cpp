/*
 * The said_ flag lets only the first Say reach the log.
 */
#include "common/services/stand_in.h"

#include "engine/core/log.h"

namespace slowshot {

void StandIn::Say() const {
    if (said_) return;
    said_ = true;
    engine::Log::Info(what_);
}

}  // namespace slowshot
