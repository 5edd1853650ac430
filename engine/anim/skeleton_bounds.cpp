#include "engine/anim/skeleton_bounds.h"

#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/anim/skeleton.h"

namespace engine {
namespace {

// Every point of the attachments the skeleton shows, in drawing order, handed to `add` (world
// points) or `addPlaced` (attachment points still to go through the bone's placement).
template <class AddPlaced, class Add>
void ForEachPoint(const Skeleton& skeleton, const Affine2& placement, AddPlaced addPlaced, Add add) {
    for (const Slot* slot : skeleton.drawOrder()) {
        const Attachment* a = slot->attachment();
        if (!a) continue;
        const Affine2 m = placement * slot->bone().skeletonTransform();
        switch (a->shape) {
            case AttachmentShape::Polygon:
            case AttachmentShape::Rect:
                addPlaced(m, a->points.data(), a->points.size());
                break;
            case AttachmentShape::Circle: {
                const Vec2 c = m.Apply(a->offset);
                const float r = a->radius * std::sqrt(std::fabs(m.Determinant()));
                add(c - Vec2{r, r});
                add(c + Vec2{r, r});
                break;
            }
            case AttachmentShape::Sprite: {
                const Vec2 hx = Rotate({a->width * 0.5f, 0.0f}, a->rotation);
                const Vec2 hy = Rotate({0.0f, a->height * 0.5f}, a->rotation);
                const Vec2 corners[] = {a->offset - hx - hy, a->offset + hx - hy, a->offset + hx + hy,
                                        a->offset - hx + hy};
                addPlaced(m, corners, 4);
                break;
            }
        }
    }
}

// The box grown one point after the other (Bounds2D::Encapsulate).
Bounds2D BoundsInOrder(const Skeleton& skeleton, const Affine2& placement) {
    Bounds2D bounds;
    ForEachPoint(
        skeleton, placement,
        [&](const Affine2& m, const Vec2* points, size_t count) {
            for (size_t i = 0; i < count; ++i) bounds.Encapsulate(m.Apply(points[i]));
        },
        [&](Vec2 p) { bounds.Encapsulate(p); });
    return bounds;
}

#if defined(__SSE2__)
// The smallest and largest of a set of numbers do not depend on the order they are taken in,
// except with a NaN among them or a zero extreme (whose sign would): so the points go two at a
// time, and any of those cases is done again in order.
Bounds2D BoundsOfSet(const Skeleton& skeleton, const Affine2& placement) {
    static_assert(sizeof(Vec2) == 2 * sizeof(float));
    constexpr float kInf = std::numeric_limits<float>::infinity();
    __m128 lo = _mm_set1_ps(kInf);
    __m128 hi = _mm_set1_ps(-kInf);
    __m128 unordered = _mm_setzero_ps();
    size_t seen = 0;
    const auto take = [&](__m128 p) {
        unordered = _mm_or_ps(unordered, _mm_cmpunord_ps(p, p));
        lo = _mm_min_ps(p, lo);
        hi = _mm_max_ps(p, hi);
    };
    ForEachPoint(
        skeleton, placement,
        [&](const Affine2& m, const Vec2* points, size_t count) {
            const __m128 ab = _mm_setr_ps(m.a, m.b, m.a, m.b);
            const __m128 cd = _mm_setr_ps(m.c, m.d, m.c, m.d);
            const __m128 t = _mm_setr_ps(m.tx, m.ty, m.tx, m.ty);
            const float* f = &points[0].x;
            size_t i = 0;
            for (; i + 2 <= count; i += 2) {
                const __m128 xy = _mm_loadu_ps(f + 2 * i);  // x0 y0 x1 y1
                const __m128 xs = _mm_shuffle_ps(xy, xy, _MM_SHUFFLE(2, 2, 0, 0));
                const __m128 ys = _mm_shuffle_ps(xy, xy, _MM_SHUFFLE(3, 3, 1, 1));
                // Affine2::Apply's arithmetic: a * x + c * y + tx.
                take(_mm_add_ps(_mm_add_ps(_mm_mul_ps(ab, xs), _mm_mul_ps(cd, ys)), t));
            }
            if (i < count) {
                const Vec2 p = m.Apply(points[i]);
                take(_mm_setr_ps(p.x, p.y, p.x, p.y));
            }
            seen += count;
        },
        [&](Vec2 p) {
            take(_mm_setr_ps(p.x, p.y, p.x, p.y));
            ++seen;
        });
    Bounds2D bounds;
    if (seen == 0) return bounds;
    alignas(16) float l[4];
    alignas(16) float h[4];
    _mm_store_ps(l, lo);
    _mm_store_ps(h, hi);
    bounds.min = {std::min(l[2], l[0]), std::min(l[3], l[1])};
    bounds.max = {std::max(h[2], h[0]), std::max(h[3], h[1])};
    bounds.empty = false;
    const bool orderFree = _mm_movemask_ps(unordered) == 0 && bounds.min.x != 0.0f && bounds.min.y != 0.0f &&
                           bounds.max.x != 0.0f && bounds.max.y != 0.0f;
    return orderFree ? bounds : BoundsInOrder(skeleton, placement);
}
#endif

}  // namespace

Bounds2D ComputeSkeletonBounds(const Skeleton& skeleton, const Affine2& placement) {
#if defined(__SSE2__)
    return BoundsOfSet(skeleton, placement);
#else
    return BoundsInOrder(skeleton, placement);
#endif
}

}  // namespace engine
