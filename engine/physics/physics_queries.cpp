// PhysicsWorld: ray casts and overlap queries.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

// The object's current layer decides, so a layer change shows in queries at once.
bool Accepts(const b2Fixture* f, uint16_t layerMask, bool includeTriggers) {
    // A fixture without a collider is skipped, as is a sensor when triggers are unwanted. A mask
    // of 0 matches no layer.
    const Collider2D* c = ColliderOf(f);
    if (!c || (!includeTriggers && f->IsSensor())) return false;
    return (layerMask & Layers::CategoryBits(c->gameObject().layer())) != 0;
}

// False for a direction without length and for a distance that is zero, negative, infinite or NaN.
// The direction's own length never matters, because callers scale `unit` by `distance`.
bool ValidRay(Vec2 direction, float distance, Vec2& unit) {
    unit = direction.Normalized();
    return unit.SqrLength() > 0.0f && distance > 0.0f && std::isfinite(distance);
}

// Keeps one hit. Box2D reads the returned number as an order: -1 skips the fixture, a fraction
// shortens the ray to that point, 1 leaves it at full length.
class ClosestRay final : public b2RayCastCallback {
public:
    ClosestRay(uint16_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accepts(f, mask_, triggers_)) return -1.0f;  // ignore, keep the ray as it is
        // On equal fractions the first one reported stays, so a tie here follows tree order, not
        // creation order as in RaycastAll.
        if (!hit || fraction < best.fraction) {
            // The id stays 0 because a single hit is never sorted and ToHit does not read it.
            best = {ColliderOf(f), 0, point, normal, fraction};
            hit = true;
        }
        return fraction;  // clip: only nearer hits from here on
    }
    bool hit = false;
    RawHit best{};

private:
    uint16_t mask_;
    bool triggers_;
};

// Appends one entry per fixture hit, so a collider of several pieces may appear repeatedly;
// RaycastAll reduces them afterwards. The caller clears the list beforehand.
class EveryRay final : public b2RayCastCallback {
public:
    EveryRay(uint16_t mask, bool triggers, std::vector<RawHit>& out)
        : mask_(mask), triggers_(triggers), out_(out) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accepts(f, mask_, triggers_)) return -1.0f;
        Collider2D* c = ColliderOf(f);
        // The id is copied into the hit so that both sorts can compare it without going through
        // the collider.
        out_.push_back({c, c->id(), point, normal, fraction});
        return 1.0f;  // go on to the ray's end
    }

private:
    uint16_t mask_;
    bool triggers_;
    std::vector<RawHit>& out_;
};

// The ray ends at `distance`, so the fraction scales straight to world units: 0.25 of a 10 unit
// ray is 2.5.
RaycastHit2D ToHit(const RawHit& h, float distance) {
    return {Handle<Collider2D>(h.collider), FromB2(h.point), FromB2(h.normal), h.fraction * distance,
            h.fraction};
}

// Broad-phase candidates for an area query, confirmed by an exact shape test.
class AreaQuery final : public b2QueryCallback {
public:
    AreaQuery(const b2Shape* shape, const b2Transform& xf, uint16_t mask, bool triggers,
              std::vector<Collider2D*>& out)
        : shape_(shape), xf_(xf), mask_(mask), triggers_(triggers), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!Accepts(f, mask_, triggers_)) return true;
        // Our fixtures never use chains, so each has one child.
        if (b2TestOverlap(shape_, 0, f->GetShape(), 0, xf_, f->GetBody()->GetTransform()))
            out_.push_back(ColliderOf(f));
        // True asks for the next candidate; false would end the query at this fixture.
        return true;
    }

private:
    // Borrowed, not copied: the shape must outlive the query, as the callers' local shapes do.
    const b2Shape* shape_;
    b2Transform xf_;
    uint16_t mask_;
    bool triggers_;
    std::vector<Collider2D*>& out_;
};

// One entry per collider, in creation order, whatever order the tree reported them in.
void SortUnique(std::vector<Collider2D*>& v) {
    // Sorting by id puts the entries of one collider side by side, which std::unique needs since
    // it only drops neighbours.
    std::sort(v.begin(), v.end(), [](const Collider2D* a, const Collider2D* b) { return a->id() < b->id(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Every collider `shape` placed at `xf` overlaps: broad phase over its box, then the exact test.
std::vector<Collider2D*> OverlapShape(b2World& world, const b2Shape& shape, const b2Transform& xf,
                                      uint16_t layerMask, bool includeTriggers) {
    std::vector<Collider2D*> out;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    AreaQuery query(&shape, xf, layerMask, includeTriggers, out);
    world.QueryAABB(&query, box);
    SortUnique(out);
    return out;
}

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint16_t layerMask,
                                   bool includeTriggers) {
    Vec2 unit;
    // Bad input returns an empty hit before Flush, so it builds nothing.
    if (!ValidRay(direction, distance, unit) || !Finite(origin)) return {};
    // Builds queued shapes first, or a collider made since the last step would be missed.
    Flush();
    ClosestRay cast(layerMask, includeTriggers);
    impl_->world.RayCast(&cast, ToB2(origin), ToB2(origin + unit * distance));
    return cast.hit ? ToHit(cast.best, distance) : RaycastHit2D{};
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   uint16_t layerMask, bool includeTriggers) {
    std::vector<RaycastHit2D> out;
    RaycastAll(origin, direction, distance, layerMask, includeTriggers, out);
    return out;
}

size_t PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint16_t layerMask,
                                bool includeTriggers, std::vector<RaycastHit2D>& out) {
    out.clear();
    Vec2 unit;
    if (!ValidRay(direction, distance, unit) || !Finite(origin)) return 0;
    Flush();
    // Scratch list kept in the world so its capacity is reused; its contents matter only during
    // this call.
    auto& raw = impl_->rawHits;
    raw.clear();
    EveryRay cast(layerMask, includeTriggers, raw);
    impl_->world.RayCast(&cast, ToB2(origin), ToB2(origin + unit * distance));
    // Box2D reports in tree order, and a collider of several pieces can be hit more than once:
    // keep each collider's nearest hit, then order by distance (ties by creation order).
    std::sort(raw.begin(), raw.end(), [](const RawHit& a, const RawHit& b) {
        return a.id != b.id ? a.id < b.id : a.fraction < b.fraction;
    });
    // Keeps the first entry of each id, the nearest after the sort above. Hits (id 7, 0.6), (3,
    // 0.5), (7, 0.2) sort to (3, 0.5), (7, 0.2), (7, 0.6) and lose the last; the next sort puts 7
    // before 3.
    raw.erase(
        std::unique(raw.begin(), raw.end(), [](const RawHit& a, const RawHit& b) { return a.id == b.id; }),
        raw.end());
    std::sort(raw.begin(), raw.end(), [](const RawHit& a, const RawHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.id < b.id;
    });
    out.reserve(raw.size());
    for (const RawHit& h : raw) out.push_back(ToHit(h, distance));
    return out.size();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, uint16_t layerMask, bool includeTriggers) {
    std::vector<Collider2D*> out;
    if (!Finite(point)) return out;
    Flush();
    struct PointQuery final : b2QueryCallback {
        b2Vec2 p;
        uint16_t mask;
        bool triggers;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            // The exact test decides. An edge has no inside, so its TestPoint is false.
            if (Accepts(f, mask, triggers) && f->TestPoint(p)) out->push_back(ColliderOf(f));
            return true;
        }
    } query;
    query.p = ToB2(point);
    query.mask = layerMask;
    query.triggers = includeTriggers;
    query.out = &out;
    b2AABB box;
    // A tiny box around the point gathers candidates; widening it adds no false results, since
    // TestPoint still has to agree.
    box.lowerBound = query.p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = query.p + b2Vec2(b2_linearSlop, b2_linearSlop);
    impl_->world.QueryAABB(&query, box);
    SortUnique(out);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint16_t layerMask,
                                                     bool includeTriggers) {
    // Written as !(radius >= 0) so that NaN is refused along with negative values; a radius of 0
    // is let through.
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return {};
    Flush();
    b2CircleShape circle;
    // The circle sits at its own origin because the transform passed below already carries
    // `center`.
    circle.m_p.SetZero();
    circle.m_radius = radius;
    return OverlapShape(impl_->world, circle, b2Transform(ToB2(center), b2Rot(0.0f)), layerMask,
                        includeTriggers);
}

std::vector<Collider2D*> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees,
                                                  uint16_t layerMask, bool includeTriggers) {
    // SetAsBox takes half extents, and the sign of a size is dropped: (-4, 2) becomes (2, 1).
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    if (!Finite(center) || !Finite(size) || !std::isfinite(angleDegrees)) return {};
    // A box thinner than twice the linear slop along either side finds nothing, even where it
    // crosses a collider.
    if (half.x < b2_linearSlop || half.y < b2_linearSlop) return {};
    Flush();
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    // The box is built unturned around its origin; this transform places it and turns it, in
    // radians as Box2D expects.
    return OverlapShape(impl_->world, box, b2Transform(ToB2(center), b2Rot(angleDegrees * kDeg2Rad)),
                        layerMask, includeTriggers);
}

}  // namespace engine
