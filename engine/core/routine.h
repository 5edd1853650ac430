#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

/// Wait awaitables for routines: `co_await NextFrame{}` and so on.
struct NextFrame {};
/// Resumes at the end of the frame, after rendering (deferred changes, destroy queue).
struct EndOfFrame {};
/// Scaled seconds: slow motion stretches them, time scale 0 holds them forever.
struct Seconds {
    float seconds;
};
/// Real seconds, unaffected by the time scale.
struct RealSeconds {
    float seconds;
};
/// Resumes in the first later frame in which the predicate holds.
struct Until {
    std::function<bool()> predicate;
};

struct RoutineTask;

/// A stepwise routine (a C++20 coroutine). Start it on a component with StartCoroutine, or
/// `co_await` it from another routine to run it to its end.
class Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(CoHandle h) noexcept;
        void await_resume() noexcept {}
        RoutineTask* task;
        int kind;
        double target;
        std::function<bool()> predicate;
    };

    struct NestedAwaiter;

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(Seconds s);
        WaitAwaiter await_transform(RealSeconds s);
        WaitAwaiter await_transform(Until u);
        NestedAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

private:
    friend class RoutineScheduler;
    explicit Routine(CoHandle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    CoHandle handle_;
};

/// Runs a child routine inside its parent's task; the parent resumes when the child ends.
struct Routine::NestedAwaiter {
    bool await_ready() noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
    void await_resume() noexcept {}
    Routine child;
};

inline Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return NestedAwaiter{std::move(child)};
}

/// Identifies a started routine, for stopping it.
using RoutineId = uint64_t;

enum class WaitKind : int { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Until };

/// One started routine and what it waits for.
struct RoutineTask {
    RoutineId id = 0;
    Routine root;
    std::coroutine_handle<> current;  ///< innermost suspended routine
    WaitKind kind = WaitKind::None;
    double target = 0.0;
    std::function<bool()> predicate;
    int64_t yieldFrame = 0;
    uint64_t yieldEndPass = 0;
    const void* owner = nullptr;
    std::shared_ptr<const Lifetime> ownerLife;
    bool running = false;
    bool cancelled = false;
};

/// Runs every routine at its point of the frame. Owned by the engine.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    /// Runs the routine until its first wait; it belongs to `owner` (cancelled with it).
    RoutineId Start(Routine routine, const Object* owner);
    void Stop(RoutineId id);
    void StopAllOwnedBy(const void* owner);
    void StopAll();
    bool IsRunning(RoutineId id) const;
    size_t count() const;

    /// Step 4 of the frame: next-frame, duration and condition waits.
    void ResumeFrameWaits();
    /// Step 8 of the frame: end-of-frame waits.
    void ResumeEndOfFrameWaits();

private:
    bool Ready(const RoutineTask& t, bool endOfFramePass) const;
    void Resume(RoutineTask& t);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    RoutineId nextId_ = 1;
    uint64_t endPass_ = 0;
    int passDepth_ = 0;
};

}  // namespace engine
