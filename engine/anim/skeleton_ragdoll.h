#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_component.h"
#include "engine/anim/skeleton_ragdoll_def.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Rigidbody2D;

/// Turns bones of the skeleton on the same object into physics bodies joined by hinges: the start
/// bones and every bone under them. While active, each pose is blended from the animation towards
/// the bodies by `mix` (1: the bodies alone, 0: the animation alone). The bodies are objects of
/// their own at the scene root, named "<object> <bone>".
class SkeletonRagdoll : public Component {
public:
    SkeletonRagdoll() = default;
    explicit SkeletonRagdoll(SkeletonRagdollDef def) : def_(std::move(def)) {}
    /// Copies the settings; the copy follows the skeleton of its own object.
    SkeletonRagdoll(const SkeletonRagdoll& other);
    SLOWSHOT_CLONEABLE(SkeletonRagdoll)

    const SkeletonRagdollDef& def() const { return def_; }
    /// New settings, used by the next Apply.
    void SetDef(SkeletonRagdollDef def) { def_ = std::move(def); }
    /// The skeleton to ragdoll; by default the one on this object.
    void SetSkeleton(SkeletonComponent* skeleton) { skeleton_ = skeleton; }
    SkeletonComponent* skeleton() const { return skeleton_.Get(); }

    void SetStartingBones(std::vector<std::string> bones) { startingBones_ = std::move(bones); }
    const std::vector<std::string>& startingBones() const { return startingBones_; }

    /// Makes the bodies from the pose the skeleton has now, with mix 1. False (with a log line)
    /// when already active, without a skeleton, or when a start bone is unknown.
    bool Apply();
    bool isActive() const { return !parts_.empty(); }
    /// Sets the velocity of every start body, world units per second.
    void Launch(Vec2 velocity);
    /// The bodies of the start bones; valid until Remove.
    const std::vector<Rigidbody2D*>& startingBodies() const { return startingBodies_; }
    /// The body of a bone, or null when that bone has none.
    Rigidbody2D* GetBody(std::string_view bone) const;

    /// 0..1: how much the bodies pose the bones.
    float mix() const { return mix_; }
    void SetMix(float mix);
    /// Moves the mix to `target` over `duration` seconds of gameplay time, then calls `done`.
    /// A new call replaces one under way (whose `done` is not called).
    void SmoothMix(float target, float duration, std::function<void()> done = {});
    bool isMixing() const { return mixDuration_ > 0.0f; }

    /// Destroys the bodies (at the end of the frame) and gives the bones back to the animation.
    void Remove();

    /// A ragdoll without pins whose parts have all lain still (asleep, or slower than
    /// kStillSpeed and kStillTurn) for kSettleSeconds of gameplay time is frozen: its bodies
    /// become static, still solid to what falls on them but no longer simulated, so a pile of
    /// bodies that never quite stops jittering costs nothing.
    static constexpr float kSettleSeconds = 1.0f;
    /// One still moving this long after Apply (a limb caught twitching, a fall into a pit) is
    /// frozen as well.
    static constexpr float kLongestMotionSeconds = 5.0f;
    static constexpr float kStillSpeed = 0.1f;  ///< world units per second
    static constexpr float kStillTurn = 10.0f;  ///< degrees per second
    bool isFrozen() const { return frozen_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override { Remove(); }

private:
    struct Part {
        Bone* bone;
        Handle<GameObject> object;
        Rigidbody2D* body;
        Vec2 restPosition;  // the local pose at Apply, for properties no animation keys
        float restRotation;
        Vec2 writtenPosition;
        float writtenRotation;
        bool written = false;
        Affine2 parentFrame;  // the parent's skeleton frame when last posed
    };
    struct Pin {
        Bone* parent;
        Handle<GameObject> anchor;
        Rigidbody2D* body;
    };

    void Pose(SkeletonComponent& skeleton);
    /// Frozen at full mix with nothing moved since the last pose: posing again would write the same.
    bool PoseHolds(const Skeleton& skeleton, const Affine2& toSkeleton) const;
    bool PartsLieStill() const;
    void Freeze();
    void MakePart(Bone& bone, const Transform& placement, bool mirrored);
    void MakePin(Part& start, const Transform& placement);

    SkeletonRagdollDef def_;
    Handle<SkeletonComponent> skeleton_;
    std::vector<std::string> startingBones_;
    std::vector<Part> parts_;
    std::vector<Pin> pins_;
    std::vector<Rigidbody2D*> startingBodies_;
    int16_t collisionGroup_ = 0;  // the parts of one ragdoll never collide with each other
    uint64_t posedListener_ = 0;
    uint32_t generation_ = 0;
    Affine2 posedToSkeleton_;
    float stillSeconds_ = 0.0f;
    float activeSeconds_ = 0.0f;
    bool frozen_ = false;
    float mix_ = 1.0f;
    float mixFrom_ = 1.0f;
    float mixTarget_ = 1.0f;
    float mixTime_ = 0.0f;
    float mixDuration_ = 0.0f;
    std::function<void()> mixDone_;
};

}  // namespace engine
