/*
 * Keeps labels from covering each other. The caller measures a label in pixels with
 * LabelHalfSizePx, and Place converts that to world units, stacks it above the labels still
 * showing and remembers its size. Place only returns the position: the label must be moved there
 * before the next call, which reads positions from the transforms.
 */
#include "fx/floating_labels.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/fx/clip_animation.h"
#include "engine/fx/text_renderer.h"
#include "engine/platform/device.h"
#include "fx/fx_animation.h"
#include "fx/fx_text.h"

namespace slowshot {
namespace {

/// Average advance of a capital letter, and the line's height, in text sizes.
constexpr float kLetterWidth = 0.62f;
constexpr float kLineHeight = 1.0f;
/// The view a scene without a camera is drawn through: the engine's default size.
constexpr float kDefaultOrthographicSize = 5.0f;

// Strict comparison: boxes that merely touch do not overlap.
bool Overlap(const LabelBox& a, const LabelBox& b) {
    return std::fabs(a.center.x - b.center.x) < a.half.x + b.half.x &&
           std::fabs(a.center.y - b.center.y) < a.half.y + b.half.y;
}

/// The largest scale the "Show" clip puts on its object; 1 for a clip that does not scale.
float LargestShowScale(const engine::ClipAnimation* player, std::string_view clipName) {
    const engine::AnimationClip* clip = player ? player->FindClip(clipName) : nullptr;
    if (!clip || !clip->movesTransform()) return 1.0f;
    float largest = 0.0f;
    for (const engine::ClipFrame& f : clip->frames) largest = std::max(largest, std::fabs(f.scale));
    return largest > 0.0f ? largest : 1.0f;
}

}  // namespace

// With a shown box at y 0 and a wanted one at y 0.5, both of half height 1, and a gap of 0.1, the
// result is y = 0 + 1 + 0.1 + 1 = 2.1. Only y changes.
engine::Vec2 StackLabel(std::span<const LabelBox> shown, LabelBox wanted, float gap) {
    // Each move clears one more box upwards and never comes back down, so at most one pass per box.
    for (size_t pass = 0; pass <= shown.size(); ++pass) {
        const LabelBox* hit = nullptr;
        // Of the boxes hit, the one with the highest top is chosen, so one move clears them all;
        // the next pass checks the new spot.
        for (const LabelBox& b : shown)
            if (Overlap(b, wanted) && (!hit || b.center.y + b.half.y > hit->center.y + hit->half.y)) hit = &b;
        if (!hit) break;
        wanted.center.y = hit->center.y + hit->half.y + gap + wanted.half.y;
    }
    return wanted.center;
}

// Four characters at 20 px give a half size of 24.8 by 10.
engine::Vec2 TextHalfSizePx(std::string_view text, float sizePx) {
    return {0.5f * kLetterWidth * sizePx * static_cast<float>(text.size()), 0.5f * kLineHeight * sizePx};
}

std::optional<engine::Vec2> LabelHalfSizePx(FxText& label) {
    const engine::TextRenderer* text = label.txt.Get(label);
    if (!text || text->text.empty()) return std::nullopt;
    return TextHalfSizePx(text->text, text->sizePx) *
           LargestShowScale(label.anim.Get(label), FxText::kShowClip);
}

std::optional<engine::Vec2> LabelHalfSizePx(FxAnimation& label) {
    const engine::ClipAnimation* player =
        (label.type == FxAnimation::EType::Animator ? label.animator : label.anim).Get(label);
    const engine::AnimationClip* clip = player ? player->FindClip(FxAnimation::kShowClip) : nullptr;
    if (!clip) return std::nullopt;
    std::optional<engine::Vec2> half;
    // Width and height are maximised separately over all frames, so the box covers the widest and
    // the tallest text even when they are different shapes.
    for (const engine::ClipFrame& f : clip->frames)
        for (const engine::Shape& s : f.shapes) {
            if (s.kind != engine::Shape::Kind::Text || s.name.empty()) continue;
            const engine::Vec2 h = TextHalfSizePx(s.name, s.textSize);
            half = half ? engine::Vec2{std::max(half->x, h.x), std::max(half->y, h.y)} : h;
        }
    if (!half) return std::nullopt;
    return *half * LargestShowScale(player, FxAnimation::kShowClip);
}

engine::Vec3 FloatingLabels::Place(engine::GameObject& label, engine::Vec3 pos, engine::Vec2 halfPx) {
    // Pruning comes first because the loop below dereferences every remaining handle.
    Prune();
    const engine::Vec2 half = halfPx * WorldPerPixel();
    boxes_.clear();
    // The label's own entry is skipped, so placing it again does not stack it on itself.
    for (const Entry& e : shown_)
        if (!e.label.Is(&label)) boxes_.push_back({e.label->transform().position().xy(), e.half});
    const engine::Vec2 at = StackLabel(boxes_, {pos.xy(), half}, kGap);
    const auto it =
        std::find_if(shown_.begin(), shown_.end(), [&](const Entry& e) { return e.label.Is(&label); });
    if (it != shown_.end())
        it->half = half;
    else
        shown_.push_back({engine::Handle<engine::GameObject>(&label), half});
    return engine::Vec3{at, pos.z};
}

size_t FloatingLabels::showing() {
    Prune();
    return shown_.size();
}

void FloatingLabels::Prune() {
    std::erase_if(shown_, [](const Entry& e) { return !e.label || !e.label->activeInHierarchy(); });
}

float FloatingLabels::WorldPerPixel() {
    const engine::Camera* camera = engine::Camera::main();
    const float size = camera ? camera->orthographicSize : kDefaultOrthographicSize;
    const int height = std::max(1, engine::Device::Current().screenHeight);
    // The orthographic size is half the view's height, hence the doubling: size 5 on 1000 pixels
    // gives 0.01 units per pixel.
    return 2.0f * size / static_cast<float>(height);
}

}  // namespace slowshot
