// A scene that shows one skeleton playing one animation, for looking at the characters.
#include "app/slowshot/skeleton_viewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "combat/skeleton_anim_list.h"
#include "combat/skeleton_names.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data_cache.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/platform/device.h"
#include "meta/item_id_names.h"

namespace slowshot::app {
namespace {

namespace names = skeleton_names;

constexpr int kSheetPoses = 6;
// The distance from one pose to the next is the width times 1 + this value: a skeleton 3 units
// wide is placed every 6 units, leaving a gap of 3.
constexpr float kSheetSpacing = 1.0f;  // gap between poses, in skeleton widths

// An axis-aligned box grown point by point. It starts inside out, so the first point added becomes
// both corners.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(engine::Vec2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // True only until a point is added; a single point gives x0 == x1, which counts as not empty.
    bool empty() const { return x1 < x0; }
};

// Everything the skeleton shows in its current pose, in skeleton space.
void AddPose(const engine::Skeleton& s, Box& box) {
    // Reads the bones' current transforms, so the skeleton must have been posed or had its world
    // transform updated first. Slots without an attachment or faded out fully do not widen the
    // box.
    for (const engine::Slot* slot : s.drawOrder()) {
        const engine::Attachment* a = slot->attachment();
        if (!a || slot->color().a <= 0.0f) continue;
        const engine::Affine2& m = slot->bone().skeletonTransform();
        if (a->shape == engine::AttachmentShape::Circle) {
            const engine::Vec2 c = m.Apply(a->offset);
            // Two opposite corners are enough to enclose the whole circle.
            box.Add({c.x - a->radius, c.y - a->radius});
            box.Add({c.x + a->radius, c.y + a->radius});
        } else if (!a->points.empty()) {
            for (engine::Vec2 p : a->points) box.Add(m.Apply(p));
        } else {
            // An attachment with no outline still counts by its offset point.
            box.Add(m.Apply(a->offset));
        }
    }
}

// Owned jointly by the scene's build function and the overlay, so the skeleton data and options
// outlive the registering call.
struct Shared {
    SkeletonViewerOptions options;
    std::string path;
    std::shared_ptr<const engine::SkeletonData> data;
    std::vector<std::string> animations;  // what a tap steps through: the list's, then the rest
};

// Puts on the skin and the weapon asked for; empty options leave the skeleton as it is. The
// weapon's name doubles as the attachment name in each weapon slot and the bullet slot. Play calls
// this after every return to the setup pose.
void Dress(engine::Skeleton& s, const Shared& v) {
    if (!v.options.skin.empty()) s.SetSkin(v.options.skin);
    if (!v.options.weapon.empty()) {
        for (std::string_view slot : names::player::kWeaponSlots) s.SetAttachment(slot, v.options.weapon);
        s.SetAttachment(names::player::kSlotBullet, v.options.weapon);
    }
}

/// Frames the skeleton, draws the ground and a caption; a tap (or click) plays the next animation.
class ViewerOverlay : public engine::Component {
public:
    ViewerOverlay(std::shared_ptr<Shared> shared, std::vector<engine::SkeletonAnimation*> skeletons,
                  engine::Camera* camera)
        : v_(std::move(shared)), skeletons_(std::move(skeletons)), camera_(camera) {}

    void Start() override {
        auto it = std::find(v_->animations.begin(), v_->animations.end(), v_->options.animation);
        // An empty option matches nothing and starts at index 0. A name that was given is in the
        // list, because registration refuses unknown ones and adds every animation of the data.
        current_ = it == v_->animations.end() ? 0 : static_cast<size_t>(it - v_->animations.begin());
        Play();
    }

    void Update() override {
        // A sheet stays on its animation. The check for an empty list also keeps the modulo below
        // from dividing by zero.
        if (!v_->options.sheet && engine::Input::GetMouseButtonDown() && !v_->animations.empty()) {
            current_ = (current_ + 1) % v_->animations.size();
            Play();
        }
    }

    void Draw(engine::RenderList& list) override {
        const engine::Color ground{90, 104, 80, 255};
        // The ground runs 20 units past the framed poses on both sides. Play stretches the frame
        // down to -0.6 so that this line at -0.5 is in view.
        const engine::Vec2 line[] = {{frame_.x0 - 20.0f, -0.5f}, {frame_.x1 + 20.0f, -0.5f}};
        list.Line(line, 0.02f, ground, -10);
        // The aim ray is drawn for a single playing skeleton that has both gun bones; others
        // simply go without it.
        if (auto* player = skeletons_.front()->skeleton(); player && !v_->options.sheet) {
            const engine::Bone* g1 = player->FindBone(names::player::kBoneGun1);
            const engine::Bone* g2 = player->FindBone(names::player::kBoneGun2);
            if (g1 && g2) {
                const engine::Vec2 a = g2->GetWorldPosition(skeletons_.front()->transform());
                const engine::Vec2 d = a - g1->GetWorldPosition(skeletons_.front()->transform());
                // The two bones can coincide, and the length is divided by below.
                if (d.Length() > 1e-4f) {
                    // Scales the direction from the first gun bone to the second to 4 units: a d
                    // of (0.3, 0.4) has length 0.5, is multiplied by 8 and gives (2.4, 3.2).
                    const engine::Vec2 ray[] = {a, a + d * (4.0f / d.Length())};
                    list.Line(ray, 0.015f, engine::Color{255, 80, 80, 160}, 100);
                }
            }
        }
        char caption[256];
        const engine::TrackEntry* e = nullptr;
        if (auto* st = skeletons_.front()->state()) e = st->GetCurrent(0).get();
        // snprintf cuts a caption that is too long for the buffer and still ends it with a null.
        // In a sheet the time shown is the first pose's.
        std::snprintf(caption, sizeof caption, "%s  %s  %.2f / %.2f s%s%s%s%s", v_->path.c_str(),
                      CurrentName().c_str(), e ? e->animationTime() : 0.0f,
                      e ? e->animation().duration : 0.0f, v_->options.skin.empty() ? "" : "  skin ",
                      v_->options.skin.c_str(), v_->options.weapon.empty() ? "" : "  ",
                      v_->options.weapon.c_str());
        list.Text({12.0f, 18.0f}, caption, 16.0f, engine::Color{235, 235, 235, 255});
    }

private:
    std::string CurrentName() const { return v_->animations.empty() ? "" : v_->animations[current_]; }

    // Restarts the current animation on every skeleton, measures the space it takes up and fits
    // the camera to it. The skeletons must already be initialized, as their skeleton and state are
    // used unchecked.
    void Play() {
        const std::string name = CurrentName();
        const engine::Animation* anim = v_->data->FindAnimation(name);
        const float duration = anim ? anim->duration : 0.0f;
        frame_ = Box{};
        for (size_t i = 0; i < skeletons_.size(); ++i) {
            engine::SkeletonAnimation* sa = skeletons_[i];
            engine::Skeleton* s = sa->skeleton();
            s->SetToSetupPose();
            Dress(*s, *v_);
            sa->state()->ClearTracks();
            // With no animation to play, the skeleton keeps its dressed setup pose and an empty
            // track.
            if (name.empty()) continue;
            auto entry = sa->state()->SetAnimation(0, name, !v_->options.sheet);
            if (v_->options.sheet) {
                // Spreads the poses over the whole animation, both ends included: for 1.5 s the
                // six stand at 0, 0.3, 0.6, 0.9, 1.2 and 1.5 s.
                entry->SetTrackTime(duration * static_cast<float>(i) / (kSheetPoses - 1));
                // Stops the pose from advancing, so it stays at the moment just set.
                sa->SetTimeScale(0.0f);
            }
            sa->Pose();
        }
        // Frame every pose the animation passes through.
        for (size_t i = 0; i < skeletons_.size(); ++i) {
            engine::SkeletonAnimation* sa = skeletons_[i];
            auto entry = sa->state()->GetCurrent(0);
            const float keep = entry ? entry->trackTime() : 0.0f;
            // A sheet's skeleton has one fixed pose to measure. A playing one is sampled at
            // twelfths of its duration, without the end: 1.2 s gives 0, 0.1 and so on up to 1.1 s.
            const int samples = v_->options.sheet ? 1 : 12;
            for (int k = 0; k < samples; ++k) {
                if (entry && !v_->options.sheet)
                    entry->SetTrackTime(duration * static_cast<float>(k) / samples);
                sa->Pose();
                Box b;
                AddPose(*sa->skeleton(), b);
                if (b.empty()) continue;
                // AddPose measures in skeleton space; adding the object's position puts the poses
                // of a sheet side by side in one world-space frame.
                const engine::Vec2 at = sa->transform().position().xy();
                frame_.Add({b.x0 + at.x, b.y0 + at.y});
                frame_.Add({b.x1 + at.x, b.y1 + at.y});
            }
            // Sampling moved the track, so its time is put back and the skeleton posed again
            // before anything is drawn.
            if (entry) entry->SetTrackTime(keep);
            sa->Pose();
        }
        // With nothing visible to measure, a box of 2 by 2 units around the origin keeps the
        // camera's size sensible.
        if (frame_.empty()) frame_ = Box{-1.0f, -1.0f, 1.0f, 1.0f};
        frame_.Add({frame_.x0, -0.6f});
        const float w = frame_.x1 - frame_.x0, h = frame_.y1 - frame_.y0;
        // The centre is raised by 4% of the height, which leaves a little more room above the
        // skeleton than below.
        camera_->transform().SetPosition(
            engine::Vec3{(frame_.x0 + frame_.x1) * 0.5f, (frame_.y0 + frame_.y1) * 0.5f + h * 0.04f, -10.0f});
        // Sized for this screen: the camera's fitting to narrow screens is undone, not added on top.
        const float halfHeight = std::max(h * 0.5f, w * 0.5f / engine::Camera::aspect()) * 1.15f + 0.05f;
        camera_->orthographicSize = halfHeight / engine::Camera::fitScale();
    }

    std::shared_ptr<Shared> v_;
    std::vector<engine::SkeletonAnimation*> skeletons_;
    engine::Camera* camera_;
    size_t current_ = 0;
    // World-space bounds from the last Play, which Draw uses for the ground's ends.
    Box frame_;
};

std::string SkeletonPath(std::string_view name) {
    return name.find('/') == std::string_view::npos ? "Skeletons/" + std::string(name) : std::string(name);
}

}  // namespace

// Checks everything that was asked for before registering, so a false return leaves no scene
// behind. Each failure assigns the message and returns false through the comma operator, so error
// must not be null.
bool RegisterSkeletonViewer(engine::Engine& engine, const SkeletonViewerOptions& options,
                            std::string* error) {
    auto shared = std::make_shared<Shared>();
    shared->options = options;
    shared->path = SkeletonPath(options.name);
    auto data = engine::SkeletonDataCache::Get(shared->path);
    if (!data.ok()) return *error = data.error, false;
    shared->data = *data.value;
    auto list = SkeletonAnimList::Load(shared->path, *shared->data);
    if (!list.ok()) return *error = list.error, false;
    // Listed animations come first, in list order and each once; the data's remaining ones follow,
    // so a tap can reach them all.
    for (const auto& entry : list.value->entries)
        if (!entry.animation.empty() && std::find(shared->animations.begin(), shared->animations.end(),
                                                  entry.animation) == shared->animations.end())
            shared->animations.push_back(entry.animation);
    for (const engine::Animation& a : shared->data->animations)
        if (std::find(shared->animations.begin(), shared->animations.end(), a.name) ==
            shared->animations.end())
            shared->animations.push_back(a.name);
    if (!options.animation.empty() && !shared->data->FindAnimation(options.animation))
        return *error = shared->path + " has no animation '" + options.animation + "'", false;
    if (!options.skin.empty() && !shared->data->FindSkin(options.skin))
        return *error = shared->path + " has no skin '" + options.skin + "'", false;
    if (!options.weapon.empty()) {
        if (!ItemIDFromName(options.weapon)) return *error = "no weapon item '" + options.weapon + "'", false;
        // A known item may still have no art on this skeleton. A throwaway skeleton is dressed,
        // and its bow slot must then carry the weapon's name.
        engine::Skeleton probe(shared->data);
        Dress(probe, *shared);
        const engine::Slot* slot = probe.FindSlot(names::player::kSlotBow1);
        if (!slot || slot->attachmentName() != options.weapon)
            return *error = shared->path + " has no attachments for weapon '" + options.weapon + "'", false;
    }

    engine.RegisterScene(std::string(kSkeletonViewerScene), [shared](engine::Scene&) {
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        auto& camera = cam.AddComponent<engine::Camera>();
        camera.background = engine::Color{46, 52, 64, 255};
        std::vector<engine::SkeletonAnimation*> skeletons;
        const int count = shared->options.sheet ? kSheetPoses : 1;
        // The sheet spaces the poses by the skeleton's setup width.
        Box setup;
        {
            // Measured with skin and weapon on, because they can change the width.
            engine::Skeleton s(shared->data);
            Dress(s, *shared);
            s.UpdateWorldTransform();
            AddPose(s, setup);
        }
        const float step = setup.empty() ? 2.0f : (setup.x1 - setup.x0) * (1.0f + kSheetSpacing);
        for (int i = 0; i < count; ++i) {
            engine::GameObject& o = engine::GameObject::Create(shared->path);
            o.transform().SetPosition(engine::Vec3{step * static_cast<float>(i), 0.0f, 0.0f});
            engine::SkeletonDef def;
            def.data = shared->data;
            def.skin = shared->options.skin;
            skeletons.push_back(&o.AddComponent<engine::SkeletonAnimation>(def));
        }
        // Must come before the overlay starts: its Start calls Play, which needs each skeleton and
        // its state.
        for (engine::SkeletonAnimation* s : skeletons) s->Initialize(false);
        engine::GameObject::Create("Viewer").AddComponent<ViewerOverlay>(shared, skeletons, &camera);
    });
    return true;
}

}  // namespace slowshot::app
