#include "engine/core/input.h"

namespace engine {

namespace {
InputSnapshot& Snapshot() {
    static InputSnapshot snapshot;
    return snapshot;
}
}  // namespace

const InputSnapshot& Input::Current() { return Snapshot(); }
InputSnapshot& Input::Mutable() { return Snapshot(); }

}  // namespace engine
