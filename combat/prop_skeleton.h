#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace slowshot {

class BaseSkeleton;

/// The skeleton of a shipped character file on `o`, its ragdoll (the "<file>_ragdoll" beside it)
/// and a CharacterRagdoll launching from `startBone` for head and body hits alike. Add them before
/// the character component, which finds them when it wakes. A file that does not load is
/// logged; the skeleton then shows nothing.
engine::SkeletonAnimation& AddCharacterSkeleton(engine::GameObject& o, std::string_view file,
                                                std::string_view startBone);

/// Fills `wrapper.animAssets` from the animation list the skeleton file carries (logged when it has
/// none).
void LoadAnimAssets(BaseSkeleton& wrapper, engine::SkeletonAnimation& skeleton, std::string_view file);

/// Where `bone` sits in the setup pose, in the skeleton's space; nothing when the skeleton or
/// the bone is missing.
std::optional<engine::Vec2> SetupBonePosition(engine::SkeletonAnimation& skeleton, std::string_view bone);

}  // namespace slowshot
