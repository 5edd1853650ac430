/*
 * Queues calls under a lock and runs them in posting order on the thread that calls Drain.
 */
#include "engine/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> call) {
    const std::lock_guard lock(mutex_);
    posted_.push_back(std::move(call));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> running;
    {
        const std::lock_guard lock(mutex_);
        if (posted_.empty()) return;
        // Swapping the batch out lets calls run unlocked: one that posts again does not deadlock,
        // and its new call waits for the next Drain.
        running.swap(posted_);
    }
    for (auto& call : running) call();
}

size_t MainThreadQueue::pending() const {
    const std::lock_guard lock(mutex_);
    return posted_.size();
}

std::shared_ptr<MainThreadQueue> MainThread() {
    static const auto queue = std::make_shared<MainThreadQueue>();
    return queue;
}

}  // namespace engine
