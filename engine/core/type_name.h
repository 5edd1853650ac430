#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// A type's name without namespaces ("slowshot::PoolManager" -> "PoolManager").
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine
