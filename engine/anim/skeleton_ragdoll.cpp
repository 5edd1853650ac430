/*
 * Swaps a skeleton's bones for hinged physics bodies and feeds their motion back into the pose.
 * Apply builds one body per chosen bone, parents first, and registers Pose as a listener on the
 * skeleton component. Pose then blends the local values it finds on the bones with those derived
 * from the bodies, weighted by mix_. Update times rest and motion to decide on freezing, and
 * advances a running mix fade. Remove undoes Apply and must run before Apply can build again.
 */
#include "engine/anim/skeleton_ragdoll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/revolute_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// Brings an angle into the range from -180 up to, but not including, 180: 190 becomes -170, and
// 180 becomes -180.
float WrapDegrees(float d) { return d - 360.0f * std::floor((d + 180.0f) / 360.0f); }

bool Same(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

const Affine2& ParentFrame(const Bone& bone, const Skeleton& skeleton) {
    return bone.parent() ? bone.parent()->skeletonTransform() : skeleton.rootTransform();
}

}  // namespace

// Leaves skeleton_ empty so that Awake finds the one on the copy's own object. Bodies, pins and
// the listener are not copied either, since two components would then remove the same ones.
SkeletonRagdoll::SkeletonRagdoll(const SkeletonRagdoll& other)
    : Component(other), def_(other.def_), startingBones_(other.startingBones_) {}

void SkeletonRagdoll::Awake() {
    if (!skeleton_) skeleton_ = GetComponent<SkeletonComponent>();
}

bool SkeletonRagdoll::Apply() {
    if (!skeleton_) skeleton_ = GetComponent<SkeletonComponent>();
    SkeletonComponent* sc = skeleton_.Get();
    if (!sc || !sc->skeleton()) {
        Log::Error("ragdoll on '" + gameObject().name() + "': no skeleton to ragdoll");
        return false;
    }
    Skeleton& skeleton = *sc->skeleton();
    if (isActive()) {
        Log::Warning(skeleton.data().file + ": the ragdoll of '" + gameObject().name() +
                     "' is already active");
        return false;
    }
    if (startingBones_.empty()) {
        Log::Error(skeleton.data().file + ": the ragdoll of '" + gameObject().name() +
                   "' has no start bones");
        return false;
    }
    // Every name is resolved before the first body is made, so an unknown bone fails without
    // leaving half a ragdoll behind.
    std::vector<bool> isStart(skeleton.bones().size(), false);
    for (const std::string& name : startingBones_) {
        const Bone* b = skeleton.FindBone(name);
        if (!b) {
            Log::Error(skeleton.data().file + ": no bone '" + name + "' to start a ragdoll from");
            return false;
        }
        isStart[b->index()] = true;
    }

    const Transform& placement = sc->transform();
    collisionGroup_ = PhysicsWorld::Get().NewCollisionGroup();
    const bool mirrored = (placement.LocalToWorld() * skeleton.rootTransform()).Determinant() < 0.0f;
    std::vector<bool> member(skeleton.bones().size(), false);
    for (Bone& b : skeleton.bones()) {
        const int i = b.index();
        // Membership spreads from parent to child, which needs bones() to list parents before
        // children. A bone with `body` off cuts off those below it, unless one of them is a start
        // bone itself.
        member[i] = (isStart[i] || (b.parent() && member[b.parent()->index()])) && def_.For(b.name()).body;
        if (member[i]) MakePart(b, placement, mirrored);
    }
    for (Part& p : parts_) {
        if (!isStart[p.bone->index()]) continue;
        startingBodies_.push_back(p.body);
        if (def_.pinStartBones && p.bone->parent()) MakePin(p, placement);
    }
    if (parts_.empty()) return false;
    generation_ = sc->generation();
    stillSeconds_ = 0.0f;
    activeSeconds_ = 0.0f;
    frozen_ = false;
    // The listener captures `this`, so it has to go before the component does; OnDestroy sees to
    // that through Remove.
    posedListener_ = sc->AddPosedListener([this](SkeletonComponent& s) { Pose(s); });
    mix_ = 1.0f;
    mixDuration_ = 0.0f;
    mixDone_ = nullptr;
    return true;
}

void SkeletonRagdoll::MakePart(Bone& bone, const Transform& placement, bool mirrored) {
    const RagdollBoneDef& bd = def_.For(bone.name());
    const Affine2 m = placement.LocalToWorld() * bone.skeletonTransform();
    const Vec2 axis = m.ApplyVector({1.0f, 0.0f});
    // The axis carries the world scale along the bone: a length of 2 under a scale of 0.5 gives a
    // body 1 long.
    const float length = bone.data().length * axis.Length();

    GameObject& o = GameObject::Create(gameObject().name() + " " + bone.name());
    if (!def_.layer.empty()) {
        const int layer = Layers::NameToLayer(def_.layer);
        if (layer >= 0)
            o.SetLayer(layer);
        else
            Log::Warning("ragdoll of '" + gameObject().name() + "': no layer '" + def_.layer + "'");
    }
    o.transform().SetPosition(Vec3{m.tx, m.ty, placement.position().z});
    o.transform().SetRotation(AngleDeg(axis));

    Rigidbody2DDef rd;
    rd.gravityScale = def_.gravityScale;
    rd.linearDrag = def_.linearDrag;
    rd.angularDrag = def_.angularDrag;
    rd.mass = bd.mass;
    rd.collisionGroup = collisionGroup_;
    Rigidbody2D& body = o.AddComponent<Rigidbody2D>(rd);
    if (bd.shape == RagdollBoneDef::Shape::Circle)
        o.AddComponent<CircleCollider2D>(bd.radius).SetOffset({length * 0.5f, 0.0f});
    else
        o.AddComponent<BoxCollider2D>(Vec2{std::max(length, bd.thickness), bd.thickness})
            .SetOffset({length * 0.5f, 0.0f});

    // Apply makes parts in bone order, so a parent that has a body is already in parts_. A start
    // bone whose parent has none gets no hinge here.
    if (Bone* parent = bone.parent()) {
        auto it = std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.bone == parent; });
        if (it != parts_.end()) {
            RevoluteJoint2DDef jd;
            jd.connectedBody = it->body;
            jd.enableLimit = bd.limit;
            // A mirrored skeleton turns the other way on screen.
            jd.lowerAngle = mirrored ? -bd.upperAngle : bd.lowerAngle;
            // Limits of -10 to 40 become -40 to 10: swapped as well as negated, so that lower
            // stays below upper.
            jd.upperAngle = mirrored ? -bd.lowerAngle : bd.upperAngle;
            o.AddComponent<RevoluteJoint2D>(jd);
        }
    }
    parts_.push_back(Part{&bone, &o, &body, bone.localPosition(), bone.localRotation(), {}, 0.0f, false, {}});
}

// The anchor is a kinematic body that Pose moves along with the parent bone, so the start bone
// hangs from the animated skeleton.
void SkeletonRagdoll::MakePin(Part& start, const Transform& placement) {
    Bone* parent = start.bone->parent();
    GameObject& anchor = GameObject::Create(gameObject().name() + " " + parent->name() + " pin");
    anchor.transform().SetPosition(parent->GetWorldPosition(placement));
    anchor.transform().SetRotation(parent->GetWorldRotation(placement));
    Rigidbody2DDef rd;
    rd.bodyType = BodyType2D::Kinematic;
    rd.collisionGroup = collisionGroup_;
    Rigidbody2D& body = anchor.AddComponent<Rigidbody2D>(rd);
    const RagdollBoneDef& bd = def_.For(start.bone->name());
    RevoluteJoint2DDef jd;
    jd.connectedBody = &body;
    jd.enableLimit = bd.limit;
    jd.lowerAngle = bd.lowerAngle;
    jd.upperAngle = bd.upperAngle;
    start.object->AddComponent<RevoluteJoint2D>(jd);
    pins_.push_back(Pin{parent, &anchor, &body});
}

void SkeletonRagdoll::Pose(SkeletonComponent& sc) {
    // Checked before any bone is touched, since parts and pins hold plain pointers to the bones of
    // the skeleton they were made from.
    if (sc.generation() != generation_) {
        Remove();  // the skeleton was rebuilt: its bones are gone
        return;
    }
    Skeleton& skeleton = *sc.skeleton();
    const Transform& placement = sc.transform();
    for (Pin& pin : pins_) {
        if (!pin.anchor) continue;
        pin.body->MovePosition(pin.parent->GetWorldPosition(placement));
        pin.body->MoveRotation(pin.parent->GetWorldRotation(placement));
    }
    const Affine2 toSkeleton = placement.WorldToLocal();
    if (PoseHolds(skeleton, toSkeleton)) return;
    posedToSkeleton_ = toSkeleton;
    for (Part& p : parts_) {
        GameObject* o = p.object.Get();
        if (!o) continue;
        Bone& bone = *p.bone;
        Vec2 animPosition = bone.localPosition();
        float animRotation = bone.localRotation();
        // Still what the ragdoll wrote: no animation keys it, so it blends from its starting pose.
        if (p.written && animPosition == p.writtenPosition) animPosition = p.restPosition;
        if (p.written && animRotation == p.writtenRotation) animRotation = p.restRotation;

        const Transform& t = o->transform();
        // Parts are in bone order, so a parent that is a part has its blended pose by now, and the
        // child is placed against that.
        p.parentFrame = ParentFrame(bone, skeleton);
        const Affine2 toParent = p.parentFrame.Inverse() * toSkeleton;
        const Vec2 target = toParent.Apply(t.position().xy());
        const Vec2 dir = toParent.ApplyVector(Rotate({1.0f, 0.0f}, t.rotation()));
        // A direction squashed to zero length has no angle, so the animated rotation stands.
        const float targetRotation = dir.SqrLength() > 0.0f ? AngleDeg(dir) : animRotation;

        p.writtenPosition = Vec2::Lerp(animPosition, target, mix_);
        // Turns the short way round: with the animation at 170, the body at -170 and a mix of 0.5,
        // the difference of -340 wraps to 20 and the result is 180, not 0.
        p.writtenRotation = animRotation + WrapDegrees(targetRotation - animRotation) * mix_;
        p.written = true;
        bone.SetLocalPosition(p.writtenPosition);
        bone.SetLocalRotation(p.writtenRotation);
    }
}

// Compares exactly with what Pose last wrote, so a bone keyed by an animation or a moved parent
// brings posing back even while frozen. Parts whose object is gone are skipped, as in Pose.
bool SkeletonRagdoll::PoseHolds(const Skeleton& skeleton, const Affine2& toSkeleton) const {
    if (!frozen_ || mix_ != 1.0f || !Same(toSkeleton, posedToSkeleton_)) return false;
    for (const Part& p : parts_) {
        if (!p.object) continue;
        if (!p.written || p.bone->localPosition() != p.writtenPosition ||
            p.bone->localRotation() != p.writtenRotation ||
            !Same(ParentFrame(*p.bone, skeleton), p.parentFrame))
            return false;
    }
    return true;
}

void SkeletonRagdoll::Launch(Vec2 velocity) {
    for (Rigidbody2D* body : startingBodies_) body->SetVelocity(velocity);
}

Rigidbody2D* SkeletonRagdoll::GetBody(std::string_view bone) const {
    for (const Part& p : parts_)
        if (p.bone->name() == bone && p.object) return p.body;
    return nullptr;
}

// Setting the mix directly cancels a fade under way and drops its callback uncalled.
void SkeletonRagdoll::SetMix(float mix) {
    mix_ = Clamp01(mix);
    mixDuration_ = 0.0f;
    mixDone_ = nullptr;
}

void SkeletonRagdoll::SmoothMix(float target, float duration, std::function<void()> done) {
    if (duration <= 0.0f) {
        SetMix(target);
        if (done) done();
        return;
    }
    // Starts from the present mix, so a fade that replaces another goes on without a jump.
    mixFrom_ = mix_;
    mixTarget_ = Clamp01(target);
    mixTime_ = 0.0f;
    mixDuration_ = duration;
    mixDone_ = std::move(done);
}

// Sleeping and destroyed parts count as still. Speeds are compared squared, 0.1 as 0.01, which
// spares a square root.
bool SkeletonRagdoll::PartsLieStill() const {
    constexpr float kStillSpeed2 = kStillSpeed * kStillSpeed;
    for (const Part& p : parts_) {
        if (!p.object || !p.body->IsAwake()) continue;
        if (p.body->velocity().SqrLength() > kStillSpeed2 ||
            std::fabs(p.body->angularVelocity()) > kStillTurn)
            return false;
    }
    return true;
}

// Nothing turns these bodies dynamic again; moving ones come from Remove followed by a new Apply.
void SkeletonRagdoll::Freeze() {
    frozen_ = true;
    for (Part& p : parts_)
        if (p.object) p.body->SetBodyType(BodyType2D::Static);
}

void SkeletonRagdoll::Update() {
    if (isActive() && !frozen_ && pins_.empty()) {
        activeSeconds_ += Time::deltaTime();
        // A single frame of motion starts the count again: 0.9 s of rest and then a twitch leaves
        // 0.
        stillSeconds_ = PartsLieStill() ? stillSeconds_ + Time::deltaTime() : 0.0f;
        if (stillSeconds_ >= kSettleSeconds || activeSeconds_ >= kLongestMotionSeconds) Freeze();
    }
    if (mixDuration_ <= 0.0f) return;
    mixTime_ += Time::deltaTime();
    const float t = std::min(1.0f, mixTime_ / mixDuration_);
    // In a fade from 1 to 0 over 0.5 s, 0.2 s gives a t of 0.4 and a mix of 0.6.
    mix_ = Lerp(mixFrom_, mixTarget_, t);
    if (t < 1.0f) return;
    mixDuration_ = 0.0f;
    // The fade is closed and its callback moved out before the call, because the callback may
    // itself use SmoothMix or Remove, which write the same fields.
    auto done = std::move(mixDone_);
    mixDone_ = nullptr;
    if (done) done();
}

void SkeletonRagdoll::Remove() {
    SkeletonComponent* sc = skeleton_.Get();
    if (sc && posedListener_) sc->RemovePosedListener(posedListener_);
    posedListener_ = 0;
    // The bone pointers hold only for the same generation. A value that differs from the written
    // one was set by something else since, so it is kept.
    if (sc && sc->skeleton() && sc->generation() == generation_) {
        for (Part& p : parts_) {
            if (!p.written) continue;
            if (p.bone->localPosition() == p.writtenPosition) p.bone->SetLocalPosition(p.restPosition);
            if (p.bone->localRotation() == p.writtenRotation) p.bone->SetLocalRotation(p.restRotation);
        }
    }
    if (Engine::Exists()) {
        for (Part& p : parts_)
            if (GameObject* o = p.object.Get()) Destroy(*o);
        for (Pin& pin : pins_)
            if (GameObject* o = pin.anchor.Get()) Destroy(*o);
    }
    parts_.clear();
    pins_.clear();
    startingBodies_.clear();
    frozen_ = false;
    stillSeconds_ = 0.0f;
    activeSeconds_ = 0.0f;
    mixDuration_ = 0.0f;
    mixDone_ = nullptr;
}

}  // namespace engine
