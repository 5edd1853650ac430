/*
 * Flattens a Bezier path into a polyline that can be queried by time, by distance or by nearest
 * point. The constructor samples each segment densely, thins the samples, repairs missing
 * directions, then fills the distance and time tables and the boxes GetClosest uses. `points_`,
 * `in_`, `out_`, `cumulative_` and `times_` run in parallel, one entry per vertex, and hold at
 * least one. Lengths and directions are measured in x and y only; z is just interpolated. Queries
 * first fold their input into [0, 1] and then find the span with Locate.
 */
#include "engine/path/vertex_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kSameSpot = 1e-6f;  // world units; trial points closer than this to a vertex merge into it
constexpr int kMinDivisions = 8;    // even a short segment can turn sharply
// Bounds the work and memory a very long segment can cost.
constexpr int kMaxDivisions = 4096;
// Stands in wherever the path gives no direction at all, so queries still return a unit vector.
const Vec2 kRestingDirection{1.0f, 0.0f};

struct Trial {
    Vec3 point;
    Vec2 in;   // direction arriving here; zero when the curve has none
    Vec2 out;  // direction leaving; differs from `in` only at a corner between segments
    bool anchor;
};

// The zero vector marks "no direction" throughout the constructor. Dividing by a tiny length is
// avoided, and a NaN length also fails the test and gives zero.
Vec2 UnitOrZero(Vec2 v) {
    const float len = v.Length();
    return len > 1e-9f ? v / len : Vec2{};
}

// Chord plus control net, halved: cheap, and never below the true length by much.
float EstimateLength(const std::array<Vec3, 4>& p) {
    const float chord = (p[3].xy() - p[0].xy()).Length();
    const float net = (p[1].xy() - p[0].xy()).Length() + (p[2].xy() - p[1].xy()).Length() +
                      (p[3].xy() - p[2].xy()).Length();
    const float estimate = (chord + net) * 0.5f;
    // Coordinates large enough to overflow give 0 here, which the caller's clamp turns into the
    // minimum number of divisions.
    return std::isfinite(estimate) ? estimate : 0.0f;
}

// Direction at an end of a segment. A control point lying on its anchor leaves the derivative zero
// there, so look further along the control polygon.
Vec2 EndDirection(const std::array<Vec3, 4>& p, bool atStart) {
    if (atStart) {
        // If p1 lies on p0 the direction comes from p2, and failing that from p3.
        for (int k = 1; k <= 3; ++k)
            if (Vec2 d = UnitOrZero(p[k].xy() - p[0].xy()); d.SqrLength() > 0.0f) return d;
    } else {
        for (int k = 2; k >= 0; --k)
            if (Vec2 d = UnitOrZero(p[3].xy() - p[k].xy()); d.SqrLength() > 0.0f) return d;
    }
    // Reached when the other three points all lie on this end in x and y.
    return {};
}

// The unsigned angle from 0 to 180 degrees. The inputs need not be unit vectors, as atan2 uses
// only the ratio and signs: (2, 0) against (0, 5) gives 90.
float BendDeg(Vec2 a, Vec2 b) { return std::fabs(std::atan2(Vec2::Cross(a, b), Vec2::Dot(a, b))) * kRad2Deg; }

}  // namespace

VertexPath::VertexPath()
    : points_{Vec3{}}, in_{kRestingDirection}, out_{kRestingDirection}, cumulative_{0.0f}, times_{0.0f} {}

VertexPath::VertexPath(const BezierPath& path, float maxAngleErrorDeg, float minVertexSpacing, float accuracy)
    : closed_(path.closed()) {
    // The negated comparisons also catch NaN. An angle limit or spacing of 0 is accepted, but an
    // accuracy of 0 is not.
    if (!(accuracy > 0.0f) || !std::isfinite(accuracy)) accuracy = kDefaultAccuracy;
    if (!(maxAngleErrorDeg >= 0.0f)) maxAngleErrorDeg = kDefaultMaxAngleError;
    if (!(minVertexSpacing >= 0.0f)) minVertexSpacing = kDefaultMinVertexSpacing;

    // Dense trial points, every segment end marked as an anchor.
    const size_t segments = path.segmentCount();
    std::vector<Trial> trials;
    trials.push_back({path.points().front(), {}, {}, true});
    for (size_t s = 0; s < segments; ++s) {
        const std::array<Vec3, 4> seg = path.Segment(s);
        // The last trial so far is the anchor where this segment starts. Its arriving direction
        // came from the segment before, so a corner ends up with different `in` and `out`.
        trials.back().out = EndDirection(seg, true);
        // `accuracy` is trial steps per world unit: an estimate of 2.5 units at accuracy 10 gives
        // 25 divisions, and 0.3 units gives 3, raised to 8. Clamping while still a float keeps the
        // cast to int in range.
        const float estimate = std::ceil(EstimateLength(seg) * accuracy);
        const int divisions = static_cast<int>(
            std::clamp(estimate, static_cast<float>(kMinDivisions), static_cast<float>(kMaxDivisions)));
        for (int k = 1; k <= divisions; ++k) {
            // The anchor is copied rather than evaluated at t = 1, so neighbouring segments meet
            // at exactly the same point.
            if (k == divisions) {
                const Vec2 arriving = EndDirection(seg, false);
                trials.push_back({seg[3], arriving, arriving, true});
            } else {
                const float t = static_cast<float>(k) / static_cast<float>(divisions);
                // Zero at a cusp, where the curve stops and turns back; the repair pass after
                // thinning fills it in.
                const Vec2 d = UnitOrZero(CubicBezierDerivative(seg, t).xy());
                trials.push_back({CubicBezierPoint(seg, t), d, d, false});
            }
        }
    }
    // On a closed path the first and last trials are the same spot, so each takes the direction it
    // lacks from the other and the seam behaves like any other anchor.
    if (closed_ && segments > 0) {
        trials.front().in = trials.back().in;
        trials.back().out = trials.front().out;
    } else {
        // Nothing arrives at the start of an open path, so it borrows the leaving direction.
        trials.front().in = trials.front().out;
    }

    // Thin them: keep anchors, and points where the polyline would bend too far.
    points_.push_back(trials.front().point);
    in_.push_back(trials.front().in);
    out_.push_back(trials.front().out);
    for (size_t i = 1; i < trials.size(); ++i) {
        const Trial& trial = trials[i];
        const bool last = i + 1 == trials.size();
        // Measured from the last kept vertex, not the previous trial, so a slow bend adds up until
        // it passes the limit.
        const Vec2 fromVertex = trial.point.xy() - points_.back().xy();
        if (fromVertex.SqrLength() <= kSameSpot * kSameSpot) {
            // The end must be exact even when it falls on the vertex before it.
            if (last && points_.size() > 1) {
                // Moves the previous vertex onto the end instead of adding a span of almost no
                // length. With a single vertex this is skipped, so the start point is not moved.
                points_.back() = trial.point;
                if (trial.in.SqrLength() > 0.0f) in_.back() = trial.in;
                out_.back() = trial.out;
            } else if (trial.out.SqrLength() > 0.0f) {
                out_.back() = trial.out;  // a degenerate segment: leave in the direction of what follows
            }
            continue;
        }
        // Anchors are kept whatever the angle or spacing, which preserves corners between
        // segments.
        bool keep = last || trial.anchor;
        if (!keep) {
            // The next trial exists because the last one is already kept above. On a straight run
            // the bend is 0, which does not exceed even a limit of 0, so its points are dropped.
            const Vec2 ahead = trials[i + 1].point.xy() - trial.point.xy();
            keep = BendDeg(fromVertex, ahead) > maxAngleErrorDeg && fromVertex.Length() >= minVertexSpacing;
        }
        if (keep) {
            points_.push_back(trial.point);
            in_.push_back(trial.in);
            out_.push_back(trial.out);
        }
    }

    const size_t n = points_.size();
    if (n == 1) in_[0] = out_[0] = kRestingDirection;  // a path in one spot has no direction of its own
    for (size_t i = 0; i < n; ++i) {
        // A side without a direction copies the other one; only vertices missing both go on to the
        // chord.
        if (in_[i].SqrLength() == 0.0f) in_[i] = out_[i];
        if (out_[i].SqrLength() == 0.0f) out_[i] = in_[i];
        if (in_[i].SqrLength() > 0.0f) continue;
        // A cusp: take the chord through the neighbours.
        const Vec2 chord = UnitOrZero(points_[std::min(i + 1, n - 1)].xy() - points_[i > 0 ? i - 1 : 0].xy());
        // The chord is zero too when both neighbours share a spot, as when the path goes out and
        // comes straight back.
        in_[i] = out_[i] = chord.SqrLength() > 0.0f ? chord : kRestingDirection;
    }

    cumulative_.assign(n, 0.0f);
    // Summed in double so that rounding does not build up over thousands of short spans.
    double total = 0.0;
    for (size_t i = 1; i < n; ++i) {
        total += (points_[i].xy() - points_[i - 1].xy()).Length();
        cumulative_[i] = static_cast<float>(total);
    }
    length_ = static_cast<float>(total);
    times_.assign(n, 0.0f);
    // With no length the times all stay 0, and the queries test `length_` before dividing by it.
    if (length_ > 0.0f) {
        for (size_t i = 0; i < n; ++i) times_[i] = cumulative_[i] / length_;
        // Pinned so that time 1 means the last vertex exactly.
        times_.back() = 1.0f;
    }
    BuildChunks();
}

// Groups consecutive spans under bounding boxes. Neighbouring groups share a vertex, so no span
// falls between them: 40 vertices give 0 to 32 and 32 to 39. A single vertex gives no group.
void VertexPath::BuildChunks() {
    constexpr size_t kSpansPerChunk = 32;
    const size_t n = points_.size();
    for (size_t first = 0; first + 1 < n; first += kSpansPerChunk) {
        const size_t last = std::min(first + kSpansPerChunk, n - 1);
        Chunk c{points_[first].xy(), points_[first].xy(), static_cast<uint32_t>(first),
                static_cast<uint32_t>(last)};
        for (size_t i = first + 1; i <= last; ++i) {
            const Vec2 p = points_[i].xy();
            c.min = {std::min(c.min.x, p.x), std::min(c.min.y, p.y)};
            c.max = {std::max(c.max.x, p.x), std::max(c.max.y, p.y)};
        }
        chunks_.push_back(c);
    }
}

VertexPath::Span VertexPath::Locate(float t01) const {
    const size_t n = points_.size();
    if (n < 2 || length_ <= 0.0f) return {0, 0.0f};
    const auto it = std::upper_bound(times_.begin(), times_.end(), t01);
    size_t i = it == times_.begin() ? 0 : static_cast<size_t>(it - times_.begin()) - 1;
    // At time 1 the search runs past the end and lands on the last vertex, which starts no span;
    // stepping back gives the last span with fraction 1.
    if (i > n - 2) i = n - 2;
    const float span = times_[i + 1] - times_[i];
    // Very short spans can round to equal times, so the division is guarded.
    const float f = span > 0.0f ? (t01 - times_[i]) / span : 0.0f;
    return {i, Clamp01(f)};
}

Vec3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    // A single vertex has no span, and reading index + 1 would run past the array.
    if (points_.size() < 2) return points_.front();
    const Span s = Locate(ApplyEndOfPathInstruction(t, end));
    return Vec3::Lerp(points_[s.index], points_[s.index + 1], s.fraction);
}

Vec3 VertexPath::GetPointAtDistance(float d, EndOfPathInstruction end) const {
    // The time is folded again inside GetPointAtTime, which leaves a value already in range where
    // it is, apart from rounding.
    return GetPointAtTime(TimeAtDistance(d, end), end);
}

Vec2 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction end) const {
    if (points_.size() < 2) return out_.front();
    const Span s = Locate(ApplyEndOfPathInstruction(t, end));
    // Blends what leaves the first vertex with what arrives at the second, so a corner turns at
    // its vertex and is not smeared over the spans beside it.
    const Vec2 a = out_[s.index], b = in_[s.index + 1];
    const Vec2 mixed = UnitOrZero(Vec2::Lerp(a, b, s.fraction));
    if (mixed.SqrLength() > 0.0f) return mixed;
    return s.fraction < 0.5f ? a : b;  // the two vertices point opposite ways
}

Vec2 VertexPath::GetDirectionAtDistance(float d, EndOfPathInstruction end) const {
    return GetDirectionAtTime(TimeAtDistance(d, end), end);
}

Vec2 VertexPath::GetNormalAtTime(float t, EndOfPathInstruction end) const {
    const Vec2 dir = GetDirectionAtTime(t, end);
    // A quarter turn counterclockwise with y up: direction (1, 0) gives normal (0, 1).
    return {-dir.y, dir.x};
}

Vec2 VertexPath::GetNormalAtDistance(float d, EndOfPathInstruction end) const {
    return GetNormalAtTime(TimeAtDistance(d, end), end);
}

float VertexPath::GetRotationAtTime(float t, EndOfPathInstruction end) const {
    return AngleDeg(GetDirectionAtTime(t, end));
}

float VertexPath::GetRotationAtDistance(float d, EndOfPathInstruction end) const {
    return AngleDeg(GetDirectionAtDistance(d, end));
}

float VertexPath::TimeAtDistance(float d, EndOfPathInstruction end) const {
    if (length_ <= 0.0f) return 0.0f;
    // On a path of length 10, a distance of 12 gives 0.2 under Loop, 0.8 under Reverse and 1 under
    // Stop.
    return ApplyEndOfPathInstruction(d / length_, end);
}

// Loop and Reverse have no end to reach. Under Stop, a path without length counts as finished at
// any distance.
bool VertexPath::ReachesEnd(float d, EndOfPathInstruction end) const {
    if (end != EndOfPathInstruction::Stop) return false;
    return length_ <= 0.0f || d / length_ >= 1.0f;
}

// Searches by distance in x and y. Boxes that cannot beat the best distance so far are skipped, so
// usually only part of a long path is scanned.
PathProjection VertexPath::GetClosest(Vec3 world) const {
    PathProjection best{points_.front(), 0.0f, 0.0f};
    if (chunks_.empty() || length_ <= 0.0f) return best;
    const Vec2 p = world.xy();
    auto boxSqr = [&p](const Chunk& c) {
        // Zero on an axis where the point is within the box: for x from 0 to 4, a point at 6 gives
        // dx = 2. The result is never more than the distance to a span inside, which makes
        // skipping valid.
        const float dx = std::max({c.min.x - p.x, 0.0f, p.x - c.max.x});
        const float dy = std::max({c.min.y - p.y, 0.0f, p.y - c.max.y});
        return dx * dx + dy * dy;
    };
    float bestSqr = std::numeric_limits<float>::infinity();
    size_t bestSpan = 0;
    float bestU = 0.0f;
    // Of equally near points the first along the path wins, whatever order the runs are read in.
    auto scan = [&](const Chunk& c) {
        for (size_t i = c.first; i < c.last; ++i) {
            const Vec2 a = points_[i].xy();
            const Vec2 ab = points_[i + 1].xy() - a;
            const float abSqr = ab.SqrLength();
            // Projects onto the span and clamps to its ends. From (0, 0) to (4, 0), the point (1,
            // 3) gives u = 4 / 16 = 0.25 and a squared distance of 9.
            const float u = abSqr > 0.0f ? Clamp01(Vec2::Dot(p - a, ab) / abSqr) : 0.0f;
            const float dSqr = (a + ab * u - p).SqrLength();
            if (dSqr < bestSqr || (dSqr == bestSqr && i < bestSpan)) {
                bestSqr = dSqr;
                bestSpan = i;
                bestU = u;
            }
        }
    };
    // The run whose box is nearest first, so the bound prunes most of the others.
    size_t nearest = 0;
    for (size_t k = 1; k < chunks_.size(); ++k)
        if (boxSqr(chunks_[k]) < boxSqr(chunks_[nearest])) nearest = k;
    scan(chunks_[nearest]);
    // The test is <= rather than <, because a box at exactly the best distance may hold an equally
    // near point earlier on the path.
    for (size_t k = 0; k < chunks_.size(); ++k)
        if (k != nearest && boxSqr(chunks_[k]) <= bestSqr) scan(chunks_[k]);

    // Point, time and distance use the same span and fraction, so they describe one place. This is
    // also where z comes in.
    best.point = Vec3::Lerp(points_[bestSpan], points_[bestSpan + 1], bestU);
    best.time = Lerp(times_[bestSpan], times_[bestSpan + 1], bestU);
    best.distance = Lerp(cumulative_[bestSpan], cumulative_[bestSpan + 1], bestU);
    return best;
}

}  // namespace engine
