#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Makes clips' samples on a worker thread, in the order queued, so a device can open and the game
/// start before its sounds exist. The clip wanted now (the music about to play) can jump the queue.
class ClipMaker {
public:
    ClipMaker();
    /// Finishes the clip in hand; the rest stay unmade (whoever needs them makes them).
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    void Queue(std::shared_ptr<const AudioClip> clip);
    /// Moves `clip` to the front of the queue when it waits there.
    void Hurry(const AudioClip* clip);
    /// Whether every clip queued so far is made.
    bool idle() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<const AudioClip>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;  // last: starts once the rest is ready
};

}  // namespace engine
