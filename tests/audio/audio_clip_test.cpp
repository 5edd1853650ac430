// Clips made on first need, and the worker that makes them ahead for a device.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_maker.h"
#include "engine/core/log.h"

namespace {

using engine::AudioClip;
using Clock = std::chrono::steady_clock;

// A clip of `frames` samples whose maker counts its calls and, when asked, waits for `release`.
std::shared_ptr<const AudioClip> Counted(std::string name, size_t frames, std::atomic<int>& calls,
                                         std::shared_future<void> release = {}) {
    // The maker keeps a reference to `calls`, so the counter has to outlive the clip. At 1000
    // samples a second, a frame count reads as milliseconds.
    return std::make_shared<const AudioClip>(std::move(name), 1000, frames, [frames, &calls, release] {
        // Counted before the wait, so a test can tell that the maker has started while it is still
        // held up.
        ++calls;
        // A default-made future is not valid, and waiting on it would be undefined; such a clip is
        // made without a pause.
        if (release.valid()) release.wait();
        return std::vector<int16_t>(frames, 100);
    });
}

// Polls every millisecond and gives up after ten seconds, so a stuck worker makes a test fail
// instead of hang.
bool WaitFor(const std::function<bool()>& done) {
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The length comes from the promised frame count, 2500 / 1000 = 2.5 s, and asking for it must not
// run the maker: the count is still 0 afterwards.
TEST(AudioClipTest, KnowsItsLengthBeforeItsSamplesAndMakesThemOnce) {
    std::atomic<int> calls = 0;
    const auto clip = Counted("loop", 2500, calls);
    EXPECT_FALSE(clip->ready());
    EXPECT_FLOAT_EQ(clip->length(), 2.5f);
    EXPECT_EQ(calls, 0);

    // Several threads ask at once: one makes, the others wait and see the same samples.
    std::vector<std::future<size_t>> asks;
    for (int i = 0; i < 8; ++i)
        asks.push_back(std::async(std::launch::async, [&] { return clip->samples().size(); }));
    for (auto& a : asks) EXPECT_EQ(a.get(), 2500u);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(clip->samples()[0], 100);

    const AudioClip made("made", 1000, std::vector<int16_t>(10, 1));
    EXPECT_TRUE(made.ready());
    EXPECT_EQ(made.frames(), 10u);
}

// The maker promises 5 samples and delivers 3 or 9. The promised length wins, since others may
// have used it already: 3 are filled up with zeros, 9 are cut to 5, and both leave a line in the
// log.
TEST(AudioClipTest, AMakerThatBreaksItsPromiseKeepsTheLengthAndSaysSo) {
    struct Case {
        const char* name;
        size_t made;
    };
    for (const Case c : {Case{"short", 3}, Case{"long", 9}}) {
        SCOPED_TRACE(c.name);
        const AudioClip clip(c.name, 1000, 5, [&] { return std::vector<int16_t>(c.made, 7); });
        engine::ScopedLogCapture log;
        const auto samples = clip.samples();
        ASSERT_EQ(samples.size(), 5u);
        EXPECT_EQ(samples[2], 7);
        EXPECT_EQ(samples[4], c.made > 4 ? 7 : 0);  // padded with silence
        EXPECT_TRUE(log.Contains("5 were expected"));
    }
}

TEST(AudioClipTest, PcmConversionClampsAndRoundTrips) {
    const float in[] = {0.0f, 0.5f, -1.0f, 2.0f, -3.0f, NAN};
    const std::vector<int16_t> pcm = engine::ToPcm16(in);
    // The scale is 32767 on both sides: 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767,
    // not -32768. 2 and -3 are clamped first, and NaN ends up at the lower limit.
    EXPECT_EQ(pcm, (std::vector<int16_t>{0, 16384, -32767, 32767, -32767, -32767}));
    const std::vector<float> back = engine::FromPcm16(pcm);
    EXPECT_NEAR(back[1], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(back[3], 1.0f);
}

// The gated clip keeps the worker busy while the others are queued, so the order depends on the
// queue alone and not on how fast the worker is.
TEST(ClipMakerTest, MakesQueuedClipsInOrderAndLetsTheWantedOneJumpAhead) {
    std::promise<void> gate;
    const std::shared_future<void> open = gate.get_future().share();
    std::atomic<int> calls = 0;
    const auto first = Counted("first", 10, calls, open);  // holds the worker until the gate opens
    const auto second = Counted("second", 10, calls);
    const auto wanted = Counted("wanted", 10, calls);
    std::vector<std::string> order;
    std::mutex orderMutex;
    // Makes clips that write their name down when they are made, which turns the worker's order
    // into a list. The lock is there because the maker runs on the worker's thread.
    auto noting = [&](std::string name) {
        return std::make_shared<const AudioClip>(name, 1000, 10, [name, &order, &orderMutex] {
            std::lock_guard lock(orderMutex);
            order.push_back(name);
            return std::vector<int16_t>(10, 1);
        });
    };
    const auto a = noting("a");
    const auto b = noting("b");
    const auto c = noting("c");

    engine::ClipMaker maker;
    maker.Queue(first);
    // The worker must have taken `first` before anything else is queued; otherwise the hurried
    // clip could overtake it and the expected order would not be certain.
    ASSERT_TRUE(WaitFor([&] { return calls == 1; })) << "the worker never started";
    maker.Queue(a);
    maker.Queue(b);
    maker.Queue(c);
    maker.Hurry(c.get());
    EXPECT_FALSE(maker.idle());
    gate.set_value();
    ASSERT_TRUE(WaitFor([&] { return maker.idle(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(first->ready());
    EXPECT_FALSE(second->ready()) << "never queued";

    maker.Queue(wanted);
    ASSERT_TRUE(WaitFor([&] { return wanted->ready(); }));
    // One call for `first` and one for `wanted`. The lettered clips have makers of their own that
    // do not touch this counter.
    EXPECT_EQ(calls, 2);
}

TEST(ClipMakerTest, GoingAwayFinishesTheClipInHandAndLeavesTheRest) {
    std::promise<void> gate;
    const std::shared_future<void> open = gate.get_future().share();
    std::atomic<int> calls = 0;
    const auto inHand = Counted("in hand", 10, calls, open);
    const auto waiting = Counted("waiting", 10, calls);
    std::thread opener;
    {
        engine::ClipMaker maker;
        maker.Queue(inHand);
        ASSERT_TRUE(WaitFor([&] { return calls == 1; }));
        maker.Queue(waiting);
        // The gate has to be opened from another thread, as this one is about to block in the
        // maker's destructor. The short sleep lets the destructor begin first; with the gate open
        // earlier, the worker could go on to `waiting`.
        opener = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.set_value();
        });
    }  // waits for the clip in hand, which waits for the gate
    // Destroying a thread that is still joinable ends the program, so it is joined before the
    // checks.
    opener.join();
    EXPECT_TRUE(inHand->ready());
    EXPECT_FALSE(waiting->ready());
    EXPECT_EQ(waiting->samples().size(), 10u) << "whoever needs it later makes it";
}

}  // namespace
