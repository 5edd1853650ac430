/*
 * Keeps loaded skeletons in a map keyed by path, so a second Get for a path hands out the same
 * shared data without loading again.
 */
#include "engine/anim/skeleton_data_cache.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Loaded() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded;
    return loaded;
}

}  // namespace

SkeletonJson::Result SkeletonDataCache::Get(std::string_view path) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(path); it != loaded.end()) return SkeletonJson::Result::Ok(it->second);
    auto result = SkeletonJson::Load(path);
    // Copies the shared pointer: the cache and the caller then own the data together.
    if (result.ok()) loaded.emplace(std::string(path), *result.value);
    return result;
}

void SkeletonDataCache::Clear() { Loaded().clear(); }

}  // namespace engine
