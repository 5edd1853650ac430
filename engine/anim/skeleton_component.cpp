/*
 * Owns a skeleton and its animation state and drives them each frame. Initialize builds both from
 * the given data or a path, Update advances the state through Step, and Pose applies it to the
 * skeleton and then tells the listeners. The world bounds are computed on demand and cached until
 * the skeleton, its pose version or its placement changes. Most methods do nothing until
 * Initialize has succeeded.
 */
#include "engine/anim/skeleton_component.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/anim/skeleton_data_cache.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// A copy takes the definition and the clock choice but no skeleton, state or listeners; it builds
// its own on Initialize.
SkeletonComponent::SkeletonComponent(const SkeletonComponent& other)
    : Component(other), def_(other.def_), unscaledTime_(other.unscaledTime_) {}

// Data given directly goes before the path. When loading fails, an existing skeleton and state
// stay as they were.
bool SkeletonComponent::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return true;
    std::shared_ptr<const SkeletonData> data = def_.data;
    if (!data) {
        if (def_.dataPath.empty()) {
            Log::Error("skeleton component: no skeleton data given");
            return false;
        }
        auto loaded = SkeletonDataCache::Get(def_.dataPath);
        if (!loaded.ok()) {
            Log::Error(loaded.error);
            return false;
        }
        data = *loaded.value;
    }
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_shared<AnimationState>(data);
    ++generation_;
    if (!def_.skin.empty()) skeleton_->SetSkin(def_.skin);
    if (!def_.animation.empty()) state_->SetAnimation(0, def_.animation, def_.loop);
    // Poses at once, so the skeleton shows its animation before the first Update.
    Pose();
    return true;
}

void SkeletonComponent::ClearState() {
    if (!state_) return;
    state_->ClearTracks();
    if (skeleton_) skeleton_->SetToSetupPose();
}

namespace {

// By bits a NaN equals itself, so such a placement does not force a new computation on each call.
bool SameBits(const Affine2& x, const Affine2& y) {
    return std::bit_cast<std::array<uint32_t, 6>>(x) == std::bit_cast<std::array<uint32_t, 6>>(y);
}

}  // namespace

const Bounds2D& SkeletonComponent::worldBounds() const {
    const Skeleton* s = skeleton_.get();
    if (!s) {
        bounds_ = {};
        return bounds_.bounds;
    }
    const Affine2& placement = transform().LocalToWorld();
    // A rebuilt skeleton may come back at the same address: the generation tells them apart.
    if (bounds_.skeleton != s || bounds_.generation != generation_ ||
        bounds_.poseVersion != s->poseVersion() || !SameBits(bounds_.placement, placement)) {
        bounds_.skeleton = s;
        bounds_.generation = generation_;
        bounds_.poseVersion = s->poseVersion();
        bounds_.placement = placement;
        bounds_.bounds = ComputeSkeletonBounds(*s, placement);
    }
    return bounds_.bounds;
}

void SkeletonComponent::Step(float deltaSeconds) {
    if (!state_) return;
    // This reference keeps the state alive through Update even if state_ is replaced meanwhile.
    // Pose then uses whichever state is current.
    std::shared_ptr<AnimationState> keep = state_;
    keep->Update(deltaSeconds * def_.timeScale);
    Pose();
}

void SkeletonComponent::Pose() {
    if (!state_ || !skeleton_) return;
    state_->Apply(*skeleton_);
    ++posing_;
    // The count is taken beforehand, so a listener added by a handler waits for the next Pose. The
    // shared_ptr copy keeps the running one alive if the vector grows.
    const size_t count = posed_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<PosedListener> l = posed_[i];
        if (!l->removed) l->handler(*this);
    }
    // posing_ counts nested calls; only the outermost one erases, since the loops go by index.
    if (--posing_ == 0) std::erase_if(posed_, [](const auto& l) { return l->removed; });
}

uint64_t SkeletonComponent::AddPosedListener(PosedHandler handler) {
    if (!handler) return 0;
    posed_.push_back(std::make_shared<PosedListener>(PosedListener{nextPosedId_, std::move(handler)}));
    return nextPosedId_++;
}

// During a Pose the listener is only marked, which already stops further calls to it.
bool SkeletonComponent::RemovePosedListener(uint64_t id) {
    for (auto& l : posed_)
        if (l->id == id && !l->removed) {
            l->removed = true;
            if (posing_ == 0) std::erase_if(posed_, [](const auto& p) { return p->removed; });
            return true;
        }
    return false;
}

void SkeletonComponent::Awake() {
    if (!skeleton_ && HasData()) Initialize(false);
}

// A second chance for data that was set after Awake.
void SkeletonComponent::Start() {
    if (!skeleton_ && HasData()) Initialize(false);
}

void SkeletonComponent::Update() {
    if (!skeleton_) return;
    Step(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
