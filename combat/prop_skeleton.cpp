/*
 * Puts together what a character object needs to be drawn, animated and thrown about: the skeleton
 * component, its ragdoll and the launcher that drives it. The animation list and bone lookups work
 * on the component AddCharacterSkeleton returns, and each calls Initialize() before reading the
 * skeleton, so they do nothing useful when it fails.
 */
#include "combat/prop_skeleton.h"

#include <string>

#include "combat/base_skeleton.h"
#include "combat/character_ragdoll.h"
#include "combat/skeleton_anim_list.h"
#include "combat/skeleton_names.h"
#include "engine/anim/bone.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_ragdoll.h"
#include "engine/anim/skeleton_ragdoll_json.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace slowshot {

engine::SkeletonAnimation& AddCharacterSkeleton(engine::GameObject& o, std::string_view file,
                                                std::string_view startBone) {
    engine::SkeletonDef def;
    def.dataPath = std::string(file);
    auto& skeleton = o.AddComponent<engine::SkeletonAnimation>(def);
    auto& ragdoll = o.AddComponent<engine::SkeletonRagdoll>();
    // The ragdoll file is read against the skeleton's data, so the skeleton has to initialize
    // first. On either failure the components stay on `o`, only without a ragdoll definition set.
    if (skeleton.Initialize()) {
        auto loaded =
            engine::SkeletonRagdollJson::Load(skeleton_names::RagdollPath(file), skeleton.skeleton()->data());
        if (loaded.ok())
            ragdoll.SetDef(*loaded.value);
        else
            engine::Log::Error(loaded.error);
    }
    auto& raggedy = o.AddComponent<CharacterRagdoll>();
    raggedy.boneHeadName = std::string(startBone);
    raggedy.boneBodyName = std::string(startBone);
    // Links the launcher to the ragdoll added above, which is why that one is created first.
    raggedy.ragdoll = &ragdoll;
    return skeleton;
}

void LoadAnimAssets(BaseSkeleton& wrapper, engine::SkeletonAnimation& skeleton, std::string_view file) {
    // On this path and on a failed load, `wrapper.animAssets` keeps what it held.
    if (!skeleton.Initialize()) return;
    auto list = SkeletonAnimList::Load(file, skeleton.skeleton()->data());
    if (list.ok())
        wrapper.animAssets = list.value->AnimAssets();
    else
        engine::Log::Error(list.error);
}

std::optional<engine::Vec2> SetupBonePosition(engine::SkeletonAnimation& skeleton, std::string_view bone) {
    if (!skeleton.Initialize()) return std::nullopt;
    engine::Skeleton* s = skeleton.skeleton();
    engine::Bone* b = s ? s->FindBone(bone) : nullptr;
    if (!b) return std::nullopt;
    return b->skeletonPosition();
}

}  // namespace slowshot
