#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_bounds.h"
#include "engine/anim/skeleton_drawer.h"
#include "engine/core/component.h"

namespace engine {

/// What a skeleton component is made from, set before it initialises.
struct SkeletonDef {
    std::string dataPath;                      ///< assets path of the skeleton file, no extension
    std::shared_ptr<const SkeletonData> data;  ///< used instead of dataPath when set
    std::string skin;                          ///< worn from the start; empty for the default skin
    std::string animation;                     ///< played on track 0 from the start; may be empty
    bool loop = true;
    float timeScale = 1.0f;
    int sortingOrder = 0;  ///< render-list order of all its slots
};

/// The shared part of SkeletonAnimation and SkeletonGraphic: owns a Skeleton and its
/// AnimationState, advances the state every Update, applies it and keeps the bone transforms
/// current. Drawing is left to the two variants.
class SkeletonComponent : public Component {
public:
    SkeletonComponent() = default;
    explicit SkeletonComponent(SkeletonDef def) : def_(std::move(def)) {}
    /// Copies the settings only; the copy builds its own skeleton when it wakes.
    SkeletonComponent(const SkeletonComponent& other);

    const SkeletonDef& def() const { return def_; }
    /// New settings; they take effect at the next Initialize(true).
    void SetDef(SkeletonDef def) { def_ = std::move(def); }

    /// Builds the skeleton and its state from the settings, unless they exist and `overwrite` is
    /// false. False (with a log line naming the file) when the data cannot be had.
    /// @warning Rebuilding ends every Bone, Slot and listener of the old skeleton (see generation()).
    bool Initialize(bool overwrite = false);
    bool valid() const { return skeleton_ != nullptr; }
    /// Counts rebuilds, so that code keeping Bone pointers can tell they went stale.
    uint32_t generation() const { return generation_; }

    /// Null before Initialize.
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }

    /// Clears every track and puts the skeleton in its setup pose.
    void ClearState();

    /// The world box around every attachment shown in the current pose (what a camera must see of
    /// it); empty when it shows nothing or has no skeleton yet. Kept until the pose, an
    /// attachment or the placement changes.
    const Bounds2D& worldBounds() const;

    /// Playback speed of this component, multiplied into the state's (1 = normal, below 0 = 0).
    float timeScale() const { return def_.timeScale; }
    void SetTimeScale(float scale) { def_.timeScale = scale > 0.0f ? scale : 0.0f; }
    /// Whether Update advances on unscaled time (menus) rather than gameplay time.
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
    int sortingOrder() const { return def_.sortingOrder; }
    void SetSortingOrder(int order) { def_.sortingOrder = order; }

    /// Called after each pose, in the order added, before anything reads the bones: the place to
    /// set bones from code (aiming, a ragdoll) so that animations do not overwrite them. Safe to
    /// add or remove from inside a handler. Ids are never 0.
    using PosedHandler = std::function<void(SkeletonComponent&)>;
    uint64_t AddPosedListener(PosedHandler handler);
    bool RemovePosedListener(uint64_t id);

    /// Advances by `deltaSeconds` (times timeScale), delivers notices, then poses. Update calls it.
    void Step(float deltaSeconds);
    /// Poses from the current state without advancing time.
    void Pose();

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    SkeletonDrawer drawer_;

private:
    struct PosedListener {
        uint64_t id;
        PosedHandler handler;
        bool removed = false;
    };
    bool HasData() const { return def_.data || !def_.dataPath.empty(); }

    SkeletonDef def_;
    bool unscaledTime_ = false;
    std::unique_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;  // shared: a handler may rebuild while it delivers
    uint32_t generation_ = 0;
    std::vector<std::shared_ptr<PosedListener>> posed_;
    uint64_t nextPosedId_ = 1;
    int posing_ = 0;  // depth of Pose calls under way: removals wait for the outermost

    // worldBounds() of the skeleton at that pose version and placement.
    struct BoundsCache {
        const Skeleton* skeleton = nullptr;
        uint32_t generation = 0;
        uint64_t poseVersion = 0;
        Affine2 placement;
        Bounds2D bounds;
    };
    mutable BoundsCache bounds_;
};

}  // namespace engine
