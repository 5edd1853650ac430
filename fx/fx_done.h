#pragma once

#include <functional>

namespace slowshot {

/// Run once when an effect has finished, before its object is hidden or destroyed.
using FxDone = std::function<void()>;

}  // namespace slowshot
