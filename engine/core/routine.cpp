/*
 * Runs coroutines as tasks that the frame loop resumes at two points. A co_await on a wait type
 * records its kind and deadline in the task and suspends; a later pass asks Ready and continues
 * the innermost coroutine through current. Nested routines share the parent's task, and control
 * passes between child and parent directly, without waiting for a pass. Stopping only marks a task
 * as cancelled, and Compact frees it once no pass or start is on the stack.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // The parent becomes the innermost coroutine again before it runs, so its next resume does
        // not go to the finished child.
        if (p.task) p.task->current = p.continuation;
        return p.continuation;
    }
    // A root has nobody to continue; the no-op handle returns control to whoever called resume.
    return std::noop_coroutine();
}

void Routine::WaitAwaiter::await_suspend(CoHandle h) noexcept {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    t->current = h;
    t->kind = static_cast<WaitKind>(kind);
    t->target = target;
    t->predicate = std::move(predicate);
    // Ready demands a later frame than this one, so even a zero-second wait yields once.
    t->yieldFrame = Time::frameCount();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(CoHandle parent) noexcept {
    auto& cp = child.handle_.promise();
    // The child inherits the task, so its own waits are recorded where the scheduler looks.
    // Returning its handle starts it at once.
    cp.task = parent.promise().task;
    cp.continuation = parent;
    if (cp.task) cp.task->current = child.handle_;
    return child.handle_;
}

// The error is logged and goes no further. The coroutine then reaches its final suspend as if it
// had ended normally, so a parent awaiting it carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown error");
    }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return {task, static_cast<int>(WaitKind::NextFrame), 0.0, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return {task, static_cast<int>(WaitKind::EndOfFrame), 0.0, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    // The deadline is absolute and fixed at the co_await: 2 seconds awaited at time 10 is due at
    // 12.
    return {task, static_cast<int>(WaitKind::ScaledTime), Time::time() + s.seconds, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
    return {task, static_cast<int>(WaitKind::RealTime), Time::realtimeSinceStartup() + s.seconds, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Until u) {
    return {task, static_cast<int>(WaitKind::Until), 0.0, std::move(u.predicate)};
}

RoutineScheduler::~RoutineScheduler() { tasks_.clear(); }

RoutineId RoutineScheduler::Start(Routine routine, const Object* owner) {
    // Id 0 means nothing was started; real ids begin at 1.
    if (!routine.valid() || routine.done()) return 0;
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->root = std::move(routine);
    task->root.handle_.promise().task = task.get();
    task->current = task->root.handle_;
    task->owner = owner;
    if (owner) task->ownerLife = owner->lifetime();
    task->yieldEndPass = endPass_;
    // The task is on the heap, so this reference survives the vector growing when the routine
    // starts others.
    RoutineTask& t = *task;
    tasks_.push_back(std::move(task));
    // Copied now because a routine that ends before its first wait is freed by Compact below.
    const RoutineId id = t.id;
    // A new routine runs at once until its first wait.
    ++passDepth_;
    Resume(t);
    --passDepth_;
    if (passDepth_ == 0) Compact();
    return id;
}

void RoutineScheduler::Resume(RoutineTask& t) {
    // Cleared first, so that only a wait reached during this resume sets a new kind.
    t.kind = WaitKind::None;
    t.running = true;
    t.current.resume();
    t.running = false;
    if (t.root.done()) t.cancelled = true;
    // Ties an end-of-frame wait to the current pass: set in pass 7, it is ready in pass 8, so a
    // routine looping on EndOfFrame runs once per pass.
    t.yieldEndPass = endPass_;
}

// Cancelling does not interrupt a routine that stops itself: it runs on to its next wait and is
// not resumed after that.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id) t->cancelled = true;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAllOwnedBy(const void* owner) {
    if (!owner) return;
    for (auto& t : tasks_)
        if (t->owner == owner) t->cancelled = true;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& t : tasks_) t->cancelled = true;
    if (passDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const auto& t : tasks_)
        if (t->id == id) return !t->cancelled;
    return false;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->cancelled; }));
}

bool RoutineScheduler::Ready(const RoutineTask& t, bool endOfFramePass) const {
    // A running task is refused because a nested pass could otherwise resume a coroutine that is
    // already executing.
    if (t.cancelled || t.running) return false;
    if (t.ownerLife && !t.ownerLife->alive) return false;
    switch (t.kind) {
        case WaitKind::EndOfFrame:
            return endOfFramePass && t.yieldEndPass < endPass_;
        case WaitKind::NextFrame:
            return !endOfFramePass && Time::frameCount() > t.yieldFrame;
        case WaitKind::ScaledTime:
            return !endOfFramePass && Time::frameCount() > t.yieldFrame && Time::time() >= t.target;
        case WaitKind::RealTime:
            return !endOfFramePass && Time::frameCount() > t.yieldFrame &&
                   Time::realtimeSinceStartup() >= t.target;
        case WaitKind::Until:
            return !endOfFramePass && Time::frameCount() > t.yieldFrame && t.predicate && t.predicate();
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrameWaits() {
    ++passDepth_;
    // Indexed, with the size read afresh each turn, because a resumed routine may start another
    // and reallocate the vector.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.ownerLife && !t.ownerLife->alive) t.cancelled = true;
        if (Ready(t, false)) Resume(t);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    // Counted up before the loop, so waits recorded earlier are due now while those made during
    // this pass are not.
    ++endPass_;
    ++passDepth_;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (Ready(t, true)) Resume(t);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

// Call it only at pass depth 0, as erasing shifts the indices a pass is using. Destroying a root
// frame also destroys the child routines held inside it.
void RoutineScheduler::Compact() {
    // Frames are destroyed only here, never while one of them is running.
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const auto& t) { return t->cancelled && !t->running; }),
                 tasks_.end());
}

}  // namespace engine
