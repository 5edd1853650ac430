/*
 * Works out whether the player, riding a map's segments in order, can touch and fire what is
 * placed there. CheckMapRoute samples the curves into points, finds where that line first enters
 * each box, and replays the numbered items in the order they are met. RouteChecker holds the
 * sampled route and the list its checks append to, and is built once every segment has proved to
 * have a path of positive length. CheckRideSpeed and CheckReferent stand apart and need no route.
 */
#include "level/map_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "engine/path/bezier_path.h"
#include "engine/path/vertex_path.h"
#include "level/sequence_rule.h"

namespace slowshot {
namespace {

using Severity = MapProblem::Severity;

// A box edge the route only grazes still counts as touched.
constexpr float kTouchSlack = 1e-4f;

// Formats with three decimals, then trims: 2.5 goes from "2.500" to "2.5", and 10 from "10.000" to
// "10", the dot stopping the loop before it reaches the zero of the ten. A tiny negative such as
// -0.0001 trims down to "-0", which is shown as "0".
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Appended piece by piece: GCC 12 at -O2 sees a false overlap (-Wrestrict, GCC bug 105329) in
// the insert that `"[" + std::string&&` makes.
std::string Point(engine::Vec2 p) {
    std::string text = "[";
    text += Number(p.x);
    text += ", ";
    text += Number(p.y);
    text += ']';
    return text;
}

// The sampled path of every segment, or nothing when one has no usable curve.
std::optional<std::vector<engine::VertexPath>> BuildRoute(const MapDef& def) {
    // On success it holds one path per segment at the same index, so a segment number in a
    // RoutePosition also indexes def.segments.
    std::vector<engine::VertexPath> route;
    for (const PathSegmentDef& s : def.segments) {
        auto path = engine::BezierPath::FromPoints(s.points, false, nullptr);
        if (!path) return std::nullopt;
        route.emplace_back(*path);
        // Written as a negated comparison so that a NaN length is refused along with zero.
        if (!(route.back().length() > 0.0f)) return std::nullopt;
    }
    if (route.empty()) return std::nullopt;
    return route;
}

// Fraction along a -> b where the line first lies inside the box, or nothing (Liang-Barsky).
std::optional<float> EnterBox(engine::Vec2 a, engine::Vec2 b, engine::Vec2 lo, engine::Vec2 hi) {
    // t0 and t1 bound the part of the line that is inside the box on the axes seen so far; once
    // they cross, no point is inside on both axes. From (0,0) to (10,0) with a box of x 4 to 6 and
    // y -1 to 1, the x axis narrows the range to 0.4 to 0.6, y leaves it alone, and the result is
    // 0.4. A line starting inside gives 0.
    float t0 = 0.0f;
    float t1 = 1.0f;
    const float from[2] = {a.x, a.y};
    const float delta[2] = {b.x - a.x, b.y - a.y};
    const float min[2] = {lo.x, lo.y};
    const float max[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A line parallel to this axis's edges would divide by zero. It is either outside for its
        // whole length or not limited by this axis at all.
        if (delta[axis] == 0.0f) {
            if (from[axis] < min[axis] || from[axis] > max[axis]) return std::nullopt;
            continue;
        }
        float near = (min[axis] - from[axis]) / delta[axis];
        float far = (max[axis] - from[axis]) / delta[axis];
        // A line running towards lower coordinates meets the max edge first, so the two crossings
        // have to be put in order.
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return std::nullopt;
    }
    return t0;
}

// Where the ride first enters a box: segment and arc length; segment -1 when it never does.
RoutePosition FirstEntry(const std::vector<engine::VertexPath>& route, engine::Vec2 centre,
                         engine::Vec2 size) {
    // `size` is the full extent, so a box of size 2 centred at 5 reaches from 3.9999 to 6.0001
    // with the slack.
    const engine::Vec2 half = size * 0.5f + engine::Vec2{kTouchSlack, kTouchSlack};
    const engine::Vec2 lo = centre - half;
    const engine::Vec2 hi = centre + half;
    // Segments and their points are walked in ride order, so the first hit is the earliest entry
    // and the search can stop there.
    for (size_t s = 0; s < route.size(); ++s) {
        const auto& points = route[s].points();
        const auto& lengths = route[s].cumulativeLengths();
        // Each pair of neighbouring points is one straight step. The fraction from EnterBox is
        // turned into arc length between the two cumulative lengths: an entry halfway between 12
        // and 14 is at 13. Writing k + 1 < size keeps the unsigned count from wrapping when there
        // are no points.
        for (size_t k = 0; k + 1 < points.size(); ++k)
            if (auto t = EnterBox(points[k].xy(), points[k + 1].xy(), lo, hi))
                return RoutePosition{static_cast<int>(s), lengths[k] + *t * (lengths[k + 1] - lengths[k])};
    }
    return RoutePosition{};
}

// Runs the route checks over one map. It owns the sampled route but refers to the definition and
// the output list, so both must outlive it. Joins reads the first and last point of each segment
// without testing for an empty list, and relies on BuildRoute having found a curve in each.
class RouteChecker {
public:
    RouteChecker(const MapDef& def, std::vector<engine::VertexPath> route, std::vector<MapProblem>& out)
        : def_(def), route_(std::move(route)), out_(out) {}

    void Report(Severity severity, std::string object, std::string field, std::string message) {
        out_.push_back({severity, def_.file, std::move(object), std::move(field), std::move(message)});
    }

    void Joins() {
        for (size_t i = 1; i < def_.segments.size(); ++i) {
            const engine::Vec2 end = def_.segments[i - 1].points.back().xy();
            const engine::Vec2 start = def_.segments[i].points.front().xy();
            const float gap = engine::Vec2::Distance(end, start);
            // A gap of exactly the tolerance passes. A segment ending at (10, 0) followed by one
            // starting at (10.5, 0) is 0.5 apart and is reported on the later one.
            if (gap <= kSegmentJoinTolerance) continue;
            Report(Severity::Error, MapObjectLabel("segments", i, def_.segments[i].name), "points[0]",
                   "starts at " + Point(start) + ", but " +
                       MapObjectLabel("segments", i - 1, def_.segments[i - 1].name) + " ends at " +
                       Point(end) + " (" + Number(gap) +
                       " apart); the map does not blend between segments, so the player would jump the gap");
        }
    }

    // Where the ride enters the box, reporting a box it never enters.
    RoutePosition Touch(engine::Vec2 position, engine::Vec2 size, const std::string& object,
                        Severity severity, const char* what) {
        // The position is returned even when nothing was hit, so callers that go on to use it must
        // test for a negative segment first.
        const RoutePosition at = FirstEntry(route_, position, size);
        if (at.segment < 0)
            Report(severity, object, "position",
                   std::string("no segment passes through the ") + what + "'s box (position " +
                       Point(position) + ", size " + Point(size) + "); the player can never touch it");
        return at;
    }

    // One numbered box on the ride. `object` is the label used in messages, and `at` must be a
    // real entry, since the items are ordered by it.
    struct SequenceItem {
        std::string object;
        int id = 0;
        bool reset = false;
        RoutePosition at;
    };

    // Replays the sequence rule in the order the ride meets the items; an item the rule refuses
    // there can never fire.
    void Sequence(std::vector<SequenceItem> items, const char* idField, const char* resetField) {
        // Stable, so items entered at the same position keep their order in the map's list.
        std::stable_sort(items.begin(), items.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.at.IsBefore(b.at); });
        const std::string id = idField;
        // Zero means that nothing has been accepted yet; from here on AcceptInSequence alone can
        // change it.
        int last = 0;
        std::map<int, std::string> accepted;  // in the running sequence, since its last reset
        for (const SequenceItem& item : items) {
            // Cleared before the item is judged, so a number used before the reset is not taken
            // for a twin afterwards.
            if (item.reset) accepted.clear();
            if (AcceptInSequence(last, item.id, item.reset)) {
                accepted[item.id] = item.object;
                continue;
            }
            // The item was refused, and the causes are tried from the most specific. A repeated
            // number comes first, as it would otherwise get the vaguer last wording. With `last`
            // at 2, a 4 is reported as skipping 3. With `last` at 3 and no 2 accepted since the
            // reset, a 2 is said to come after 3.
            const std::string n = std::to_string(item.id);
            std::string why;
            if (auto twin = accepted.find(item.id); twin != accepted.end())
                why = id + " " + n + " is used twice in one sequence (" + twin->second + " has it first)";
            else if (item.id > last + 1)
                why = last == 0 ? "the first of the sequence along the route is " + id + " " + n + ", not 1"
                                : "follows " + id + " " + std::to_string(last) + " along the route, so " +
                                      id + " " + std::to_string(last + 1) + " is skipped";
            else
                why = "comes after " + id + " " + std::to_string(last) + " along the route";
            Report(Severity::Error, item.object, id, why + "; without " + resetField + " it can never fire");
        }
    }

    void Nodes() {
        std::vector<SequenceItem> sequence;
        for (size_t i = 0; i < def_.nodes.size(); ++i) {
            const NodeDef& n = def_.nodes[i];
            const std::string label = MapObjectLabel("nodes", i, n.name);
            // Runs for nodes outside the sequence too, so an unreachable one is reported whether
            // or not its number matters.
            const RoutePosition at = Touch(n.position, n.size, label, Severity::Error, "node");
            // Never touched, or numbered below 1 (reported by ValidateMapDef): not in the ride.
            if (!n.followNodeId || at.segment < 0 || (!n.resetFollowNode && n.nodeId < 1)) continue;
            sequence.push_back({label, n.nodeId, n.resetFollowNode, at});
        }
        // Nodes the ride misses were left out above, so an unreachable 2 between 1 and 3 shows up
        // twice: as never touched, and as the number that 3 skips.
        Sequence(std::move(sequence), "nodeId", "resetFollowNode");
    }

    void ListenerTriggers() {
        std::vector<SequenceItem> sequence;
        for (size_t i = 0; i < def_.listenerTriggers.size(); ++i) {
            const ListenerTriggerDef& t = def_.listenerTriggers[i];
            // Others than the player may touch a trigger outside a sequence.
            if (!t.followId) continue;
            const std::string label = MapObjectLabel("listenerTriggers", i, t.name);
            const RoutePosition at = Touch(t.position, t.size, label, Severity::Error, "trigger");
            // A trigger that resets is kept whatever its number; without a reset, a number below 1
            // has no place in the replay.
            if (at.segment < 0 || (!t.resetId && t.id < 1)) continue;
            sequence.push_back({label, t.id, t.resetId, at});
        }
        Sequence(std::move(sequence), "id", "resetId");
    }

    void CheckPoints() {
        bool numbered = true;
        std::vector<SequenceItem> met;
        for (size_t i = 0; i < def_.checkPoints.size(); ++i) {
            const CheckPointDef& p = def_.checkPoints[i];
            const std::string label = MapObjectLabel("checkPoints", i, p.name);
            // Once false it stays false, but the loop goes on so that each box is still tested
            // against the route.
            numbered = numbered && p.id == static_cast<int>(i) + 1;
            const RoutePosition at = Touch(p.position, p.size, label, Severity::Error, "checkpoint");
            if (at.segment >= 0) met.push_back({label, p.id, false, at});
        }
        // Ids out of list order are reported by ValidateMapDef already.
        if (!numbered) return;
        std::stable_sort(met.begin(), met.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.at.IsBefore(b.at); });
        // Neighbours in route order are compared, and just a falling number is a fault. Meeting 1,
        // 3, 2 reports checkpoint 2, while 1, 3 passes, as 2 may have been missed and reported by
        // Touch.
        for (size_t k = 1; k < met.size(); ++k)
            if (met[k].id < met[k - 1].id)
                Report(Severity::Error, met[k].object, "id",
                       "the route passes checkpoint " + std::to_string(met[k - 1].id) + " (" +
                           met[k - 1].object + ") before this one, checkpoint " + std::to_string(met[k].id) +
                           "; checkpoints are numbered in route order");
    }

    // Just the reports of Touch are wanted here, so the returned positions are dropped.
    void PlayerOnly() {
        for (size_t i = 0; i < def_.cinematics.size(); ++i) {
            const CinematicDef& k = def_.cinematics[i];
            Touch(k.position, k.size, MapObjectLabel("cinematics", i, k.name), Severity::Warning,
                  "cinematic");
        }
        for (size_t i = 0; i < def_.triggerBoxes.size(); ++i) {
            const TriggerBoxDef& t = def_.triggerBoxes[i];
            // For a box with another tag, lying off the player's route is no sign of a mistake.
            if (t.tag == "Player")
                Touch(t.position, t.size, MapObjectLabel("triggerBoxes", i, t.name), Severity::Warning,
                      "trigger");
        }
    }

private:
    const MapDef& def_;
    std::vector<engine::VertexPath> route_;
    std::vector<MapProblem>& out_;
};

}  // namespace

std::vector<MapProblem> CheckMapRoute(const MapDef& def) {
    std::vector<MapProblem> out;
    auto route = BuildRoute(def);
    // The empty list here means that the route is unknown, not that it passed.
    if (!route) return out;
    RouteChecker c(def, std::move(*route), out);
    // The checks do not depend on one another; their order merely sets the order of the problems.
    c.Joins();
    c.Nodes();
    c.ListenerTriggers();
    c.CheckPoints();
    c.PlayerOnly();
    return out;
}

std::vector<MapProblem> CheckRideSpeed(const MapDef& def, float speed) {
    // Infinity is above 0 and needs the second test; NaN already fails the first.
    if (speed > 0.0f && std::isfinite(speed)) return {};
    return {{Severity::Error, def.file, "header", "speed",
             "the level registry rides every segment at " + Number(speed) +
                 " units per second; it must be above 0"}};
}

std::vector<MapProblem> CheckReferent(const MapReferent& referent, std::string_view catalogueFile,
                                      std::string_view entry, const MapDef& def) {
    std::vector<MapProblem> out;
    // Gives "chapters[0].maps[1] 'Map 2'", or the bare entry when the referent has no name.
    const std::string object = std::string(entry) + (referent.name.empty() ? "" : " '" + referent.name + "'");
    if (referent.id != def.id)
        out.push_back({Severity::Warning, std::string(catalogueFile), object, "id",
                       "lists level " + std::to_string(referent.id) + ", but " + def.file + " has id " +
                           std::to_string(def.id)});
    if (referent.isBossMap != def.isBossMap)
        out.push_back({Severity::Warning, std::string(catalogueFile), object, "isBossMap",
                       std::string("the catalogue says ") +
                           (referent.isBossMap ? "a boss map" : "no boss map") + ", but " + def.file +
                           " says " + (def.isBossMap ? "it is one" : "it is not")});
    return out;
}

}  // namespace slowshot
