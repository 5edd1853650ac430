#include "engine/audio/clip_maker.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

ClipMaker::ClipMaker() : worker_([this] { Run(); }) {}

ClipMaker::~ClipMaker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ClipMaker::Queue(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->ready()) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(clip));
    }
    wake_.notify_one();
}

void ClipMaker::Hurry(const AudioClip* clip) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(queue_.begin(), queue_.end(), [clip](const auto& c) { return c.get() == clip; });
    if (it == queue_.end() || it == queue_.begin()) return;
    auto wanted = std::move(*it);
    queue_.erase(it);
    queue_.push_front(std::move(wanted));
}

bool ClipMaker::idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && !busy_;
}

void ClipMaker::Run() {
#if defined(__linux__)
    // The game's frames come before clips made ahead: on a busy machine the worker gives way
    // (Linux keeps a nice value per thread; failing to set it changes nothing else).
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::shared_ptr<const AudioClip> clip = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        clip->samples();  // makes them, or waits for whoever already is
        clip.reset();
        lock.lock();
        busy_ = false;
    }
}

}  // namespace engine
