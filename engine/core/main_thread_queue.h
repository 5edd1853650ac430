#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

/// The one way back to the main thread: a worker posts a call, the engine runs every posted call
/// once per frame, after the platform events and before the starts and updates. Post is safe from
/// any thread; everything else belongs to the main thread.
class MainThreadQueue {
public:
    void Post(std::function<void()> call);
    /// Runs what was posted before this call, in order; calls posted meanwhile wait for the next drain.
    void Drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

/// The queue the engine drains. Shared, so a worker can keep it alive past the engine's end (its
/// posts are then never run).
std::shared_ptr<MainThreadQueue> MainThread();

}  // namespace engine
