#pragma once

#include "engine/core/object.h"

namespace slowshot {

/// A weak handle to the interface `I` of `object`: it reads as absent once the object is destroyed.
template <class I, class T>
engine::Handle<I> InterfaceHandle(T& object) {
    return engine::Handle<I>(static_cast<I*>(&object), object);
}

}  // namespace slowshot
