/*
 * Keeps one process-wide clock and updates the registered tasks against it frame by frame. Awake
 * makes the first component the driver and starts the clock; the driver's Update then calls Step,
 * which adds the frame's duration, applies pending removals and updates the tasks. Work handed in
 * before the start waits in a queue that StartClock runs in order.
 */
#include "meta/true_time.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "meta/scheduled_task.h"

namespace slowshot {
namespace {

// The owner serves only as an address to compare. `isRegistration` tells entries made by Schedule
// from plain handlers, so a handler with the same owner does not pass for a registration.
struct Waiting {
    const ScheduledTask* owner;
    bool isRegistration;
    std::function<void(DateTime)> handler;  // null once dropped
};

struct State {
    std::vector<ScheduledTask*> tasks;  // null marks a task dropped during a step
    std::vector<ScheduledTask*> unscheduledTasks;
    std::vector<Waiting> waiting;
    TimeSpan timeZone;
    std::optional<DateTime> now;
    std::unique_ptr<IWallClock> wallClock = std::make_unique<SystemWallClock>();
    std::unique_ptr<IFrameClock> frameClock = std::make_unique<EngineFrameClock>();
    engine::Handle<TrueTime> driver;
    // Above zero while Step walks `tasks`; slots may then be nulled but not erased, or the indices
    // would shift.
    int stepping = 0;
    // Set while StartClock walks `waiting`, for the same reason.
    bool starting = false;
};

// Never destroyed: tasks owned by other statics may leave the clock during exit.
State& S() {
    static State* state = new State();
    return *state;
}

void DropFromTasks(State& s, const ScheduledTask* task) {
    for (auto& t : s.tasks)
        if (t == task) t = nullptr;
    if (s.stepping == 0) std::erase(s.tasks, nullptr);
}

}  // namespace

void TrueTime::Awake() {
    State& s = S();
    if (s.driver && !s.driver.Is(this)) {
        engine::Log::Warning("TrueTime: a clock is already running; this one stays idle");
        return;
    }
    s.driver = engine::Handle<TrueTime>(this);
    // A later driver finds the time already set and carries on from it instead of reading the wall
    // clock again.
    if (!s.now) StartClock();
}

void TrueTime::Update() {
    if (S().driver.Is(this)) Step(S().frameClock->UnscaledDeltaSeconds());
}

bool TrueTime::IsKnown() { return S().now.has_value(); }

std::optional<DateTime> TrueTime::Now() {
    if (!S().now) engine::Log::Error(kUnknownTimeMessage);
    return S().now;
}

TimeSpan TrueTime::timeZone() { return S().timeZone; }

void TrueTime::Schedule(ScheduledTask& task) {
    State& s = S();
    if (!s.now) {
        // Scheduling the same task twice before the start leaves one waiting registration.
        for (const Waiting& w : s.waiting)
            if (w.owner == &task && w.isRegistration && w.handler) return;
        s.waiting.push_back({&task, true, [&task](DateTime) { Schedule(task); }});
        return;
    }
    // A fresh registration cancels a removal still pending from an earlier one.
    std::erase(s.unscheduledTasks, &task);
    // Clears the task's own slot as well as that of a task sharing its id, so scheduling a task
    // again moves it to the end of the update order.
    for (auto& t : s.tasks)
        if (t == &task || (t && !task.uniqueID.empty() && t->uniqueID == task.uniqueID)) t = nullptr;
    if (s.stepping == 0) std::erase(s.tasks, nullptr);
    s.tasks.push_back(&task);
    task.Initialize(*s.now);
}

// Only queues the address, once. When called during a step, a task whose turn is still to come
// gets that update before the next step drops it.
void TrueTime::Unschedule(ScheduledTask& task) {
    State& s = S();
    if (std::find(s.unscheduledTasks.begin(), s.unscheduledTasks.end(), &task) == s.unscheduledTasks.end())
        s.unscheduledTasks.push_back(&task);
}

void TrueTime::WhenClockStarts(std::function<void(DateTime)> handler, const ScheduledTask* owner) {
    State& s = S();
    if (s.now) {
        handler(*s.now);
        return;
    }
    s.waiting.push_back({owner, false, std::move(handler)});
}

bool TrueTime::IsScheduled(const ScheduledTask& task) {
    const auto& tasks = S().tasks;
    return std::find(tasks.begin(), tasks.end(), &task) != tasks.end();
}

size_t TrueTime::taskCount() {
    const auto& tasks = S().tasks;
    return tasks.size() - static_cast<size_t>(std::count(tasks.begin(), tasks.end(), nullptr));
}

void TrueTime::SetWallClock(std::unique_ptr<IWallClock> clock) {
    S().wallClock = clock ? std::move(clock) : std::make_unique<SystemWallClock>();
}

void TrueTime::SetFrameClock(std::unique_ptr<IFrameClock> clock) {
    S().frameClock = clock ? std::move(clock) : std::make_unique<EngineFrameClock>();
}

void TrueTime::Reset() {
    State& s = S();
    s.tasks.clear();
    s.unscheduledTasks.clear();
    s.waiting.clear();
    s.timeZone = {};
    s.now.reset();
    s.driver.Reset();
    SetWallClock(nullptr);
    SetFrameClock(nullptr);
}

void TrueTime::Forget(const ScheduledTask& task) {
    State& s = S();
    DropFromTasks(s, &task);
    std::erase(s.unscheduledTasks, &task);
    for (auto& w : s.waiting)
        if (w.owner == &task) w.handler = nullptr;
    if (!s.starting) std::erase_if(s.waiting, [](const Waiting& w) { return !w.handler; });
}

void TrueTime::StartClock() {
    State& s = S();
    const DateTime utc = s.wallClock->UtcNow();
    s.timeZone = s.wallClock->UtcOffset(utc);
    // Must be set before the handlers run: a waiting registration calls Schedule again, which
    // would otherwise queue itself once more. With 10:00 universal time and an offset of +7 hours,
    // the clock starts at 17:00.
    s.now = utc + s.timeZone;
    // Handlers run in the order they were added; any added meanwhile run at once (the clock is known).
    s.starting = true;
    for (size_t i = 0; i < s.waiting.size(); ++i) {
        if (!s.waiting[i].handler) continue;
        // Moved to a local so that the running function survives a Forget of its owner during the
        // call.
        auto handler = std::move(s.waiting[i].handler);
        s.waiting[i].handler = nullptr;
        handler(*s.now);
    }
    s.starting = false;
    s.waiting.clear();
}

void TrueTime::Step(double seconds) {
    State& s = S();
    if (!s.now) return;
    // A frame never runs backwards (nor NaN long).
    if (seconds > 0.0)
        *s.now += TimeSpan{std::llround(seconds * static_cast<double>(TimeSpan::TicksPerSecond))};
    // Runs before `stepping` is raised, so the dropped slots are erased at once and are not
    // counted in `n`.
    for (ScheduledTask* t : s.unscheduledTasks) DropFromTasks(s, t);
    s.unscheduledTasks.clear();
    ++s.stepping;
    // Tasks registered during the step get their first update in the next one.
    const size_t n = s.tasks.size();
    // Walks by index because a Schedule call from an update may reallocate the vector.
    for (size_t i = 0; i < n; ++i)
        if (ScheduledTask* t = s.tasks[i]) t->Update(*s.now);
    --s.stepping;
    std::erase(s.tasks, nullptr);
}

}  // namespace slowshot
