/*
 * Steps a clip player by hand and checks which frame it shows, which events and completions it
 * reports, and how it moves its object. The fixture builds players whose callbacks append to two
 * shared lists, and most tests then call Play and Advance with whole numbers of fixed steps. The
 * shared clip lasts 64 steps, so frame limits, events and the end fall on exact step counts. One
 * test runs through the engine's own frame loop instead, to compare scaled with unscaled time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/fx/clip_animation.h"
#include "support/engine_fixture.h"

namespace {

using engine::AnimationClip;
using engine::ClipAnimation;
using engine::ClipFrame;
using engine::Shape;

ClipFrame Frame(float duration, std::vector<Shape> shapes = {}, engine::Vec2 offset = {},
                float scale = 1.0f) {
    ClipFrame f;
    f.duration = duration;
    f.shapes = std::move(shapes);
    f.offset = offset;
    f.scale = scale;
    return f;
}

/// Three frames: a quarter, a quarter and half a second (64 steps in all).
std::shared_ptr<AnimationClip> ThreeFrames(const char* name = "Show", bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = loop;
    // The radii 1, 2 and 3 differ so that a draw command reveals which frame it came from.
    clip->frames = {Frame(0.25f, {Shape::MakeCircle({}, 1.0f)}), Frame(0.25f, {Shape::MakeCircle({}, 2.0f)}),
                    Frame(0.5f, {Shape::MakeCircle({}, 3.0f)})};
    return clip;
}

class ClipAnimationTest : public testing_support::EngineTest {
protected:
    ClipAnimation& MakePlayer(std::vector<std::shared_ptr<const AnimationClip>> clips) {
        auto& p = engine::GameObject::Create("player").AddComponent<ClipAnimation>();
        p.clips = std::move(clips);
        // The callbacks append to lists in the fixture, so with two players in one test both write
        // to the same lists.
        p.onComplete = [this](std::string_view name) { completed.emplace_back(name); };
        p.onEvent = [this](std::string_view name) { events.emplace_back(name); };
        return p;
    }
    void Advance(ClipAnimation& p, int steps) {
        for (int i = 0; i < steps; ++i) p.Advance(kDelta);
    }

    std::vector<std::string> completed;
    std::vector<std::string> events;
};

TEST_F(ClipAnimationTest, ShowsEachFrameForItsDuration) {
    struct Case {
        int steps;
        int frame;
    };
    // A frame's end belongs to the next frame: the first lasts 16 steps, so step 15 still shows
    // frame 0 and step 16 shows frame 1. Step 63 is the last one before the clip ends.
    const Case cases[] = {{0, 0}, {15, 0}, {16, 1}, {31, 1}, {32, 2}, {63, 2}};
    auto& p = MakePlayer({ThreeFrames()});
    ASSERT_TRUE(p.Play("Show"));
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("after " + std::to_string(c.steps) + " steps");
        // The case table holds totals, so only the difference from the previous row is played; its
        // rows must stay in rising order.
        Advance(p, c.steps - done);
        done = c.steps;
        EXPECT_EQ(p.frameIndex(), c.frame);
        EXPECT_TRUE(p.isPlaying());
    }
    engine::RenderList list;
    p.Draw(list);
    ASSERT_EQ(list.commands().size(), 1u);
    // The circle's radius arrives in the command's width, and 3 is the radius of the last frame.
    EXPECT_FLOAT_EQ(list.commands()[0].width, 3.0f);
}

TEST_F(ClipAnimationTest, TellsTheEndOnceWhenTheClipFinishes) {
    auto& p = MakePlayer({ThreeFrames()});
    p.Play("Show");
    // One step short of the 64 that the clip lasts, so the completion must come with the next step
    // and not earlier.
    Advance(p, 63);
    EXPECT_TRUE(completed.empty());
    Advance(p, 1);
    EXPECT_EQ(completed, std::vector<std::string>{"Show"});
    EXPECT_FALSE(p.isPlaying());
    Advance(p, 100);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(ClipAnimationTest, ALoopNeverEndsAndTellsItsEventsEveryCycle) {
    auto clip = ThreeFrames("Idle", true);
    clip->events = {{0.0f, "Start"}, {0.5f, "Half"}};
    auto& p = MakePlayer({clip});
    p.Play("Idle");
    Advance(p, 1);
    EXPECT_EQ(events, std::vector<std::string>{"Start"});
    Advance(p, 31);
    EXPECT_EQ(events.size(), 2u);
    // This brings the total to 128 steps, exactly 2.0 s. The third cycle's Start, at time zero, is
    // already told at that point, which makes five events.
    Advance(p, 32 + 64);  // two cycles done, into the third
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Half", "Start", "Half", "Start"}));
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(p.isPlaying());
}

TEST_F(ClipAnimationTest, AnEventAtTheEndComesBeforeTheCompletion) {
    auto clip = ThreeFrames();
    // Placed exactly at the clip's length of 1 s, where the event and the completion fall in the
    // same step and their order matters.
    clip->events = {{1.0f, "OnComplete"}};
    auto& p = MakePlayer({clip});
    std::vector<std::string> order;
    p.onEvent = [&](std::string_view n) { order.push_back("event " + std::string(n)); };
    p.onComplete = [&](std::string_view n) { order.push_back("complete " + std::string(n)); };
    p.Play("Show");
    Advance(p, 64);
    EXPECT_EQ(order, (std::vector<std::string>{"event OnComplete", "complete Show"}));
}

TEST_F(ClipAnimationTest, ALoopStepLongerThanTheClipTellsEveryCrossing) {
    auto clip = ThreeFrames("Idle", true);
    clip->events = {{0.5f, "Half"}};
    auto& p = MakePlayer({clip});
    p.Play("Idle");
    // One call crosses the half-second mark at 0.5, 1.5 and 2.5 s, so the event is told three
    // times, and 3.25 s wraps to 0.25.
    p.Advance(3.25f);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_FLOAT_EQ(p.time(), 0.25f);
}

TEST_F(ClipAnimationTest, MovingFramesPlaceTheObjectAndPutItBackAtTheEnd) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Rise";
    clip->interpolate = true;
    clip->frames = {Frame(0.5f), Frame(0.5f, {}, {0.0f, 1.0f}, 2.0f)};
    auto& p = MakePlayer({clip});
    p.transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
    p.Play("Rise");
    // 16 steps are 0.25 s, half of the first frame. The offset is then 0.5 and the scale 1.5, so y
    // goes from 4 to 4.5; the offset adds to the position the object had before.
    Advance(p, 16);  // half-way from the first frame to the second
    EXPECT_NEAR(p.transform().localPosition().y, 4.5f, 1e-5f);
    EXPECT_NEAR(p.transform().localScale().x, 1.5f, 1e-5f);
    Advance(p, 16);
    EXPECT_NEAR(p.transform().localPosition().y, 5.0f, 1e-5f);
    Advance(p, 32);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.transform().localPosition(), (engine::Vec3{3.0f, 4.0f, 0.0f}));
    EXPECT_EQ(p.transform().localScale(), (engine::Vec2{1.0f, 1.0f}));

    // A still clip leaves a moved object where it is.
    p.clips.push_back(ThreeFrames());
    p.Play("Show");
    // Moved after Play, so a player that put back the position from the start of the clip would be
    // caught here.
    p.transform().SetLocalPosition({7.0f, 7.0f, 0.0f});
    Advance(p, 64);
    EXPECT_EQ(p.transform().localPosition(), (engine::Vec3{7.0f, 7.0f, 0.0f}));
}

TEST_F(ClipAnimationTest, AListenerMayPlayAgainFromTheCompletion) {
    auto& p = MakePlayer({ThreeFrames()});
    int plays = 0;
    p.onComplete = [&](std::string_view) {
        // Completions 1 and 2 start the clip again and the third does not, which ends the chain
        // after 192 steps.
        if (++plays < 3) p.Play("Show");
    };
    p.Play("Show");
    Advance(p, 64);
    EXPECT_TRUE(p.isPlaying());
    // The restart happens inside Advance, after the clip has ended, and the new run must begin at
    // zero without keeping the old time.
    EXPECT_FLOAT_EQ(p.time(), 0.0f);
    Advance(p, 128);
    EXPECT_EQ(plays, 3);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ClipAnimationTest, UnknownClipsAreRefusedAndStopShowsNothing) {
    auto& p = MakePlayer({ThreeFrames()});
    EXPECT_FALSE(p.Play("Missing"));
    EXPECT_FALSE(p.isPlaying());
    p.Play("Show");
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    // -1 means that no frame is shown, and Draw then adds no command. This differs from the first
    // frame, which is 0.
    EXPECT_EQ(p.frameIndex(), -1);
    engine::RenderList list;
    p.Draw(list);
    EXPECT_TRUE(list.commands().empty());
    Advance(p, 100);
    EXPECT_TRUE(completed.empty()) << "a stopped clip is not a finished one";
}

TEST_F(ClipAnimationTest, RunsOnScaledOrUnscaledFrameTime) {
    auto& scaled = MakePlayer({ThreeFrames()});
    auto& unscaled = MakePlayer({ThreeFrames()});
    unscaled.useUnscaledTime = true;
    scaled.Play("Show");
    unscaled.Play("Show");
    engine::Time::SetTimeScale(0.5f);
    // At half speed, 64 steps give the scaled player 0.5 s, half of its clip, while the unscaled
    // one gets the full second and finishes. The single completion is therefore the unscaled
    // player's.
    Step(64);
    EXPECT_TRUE(scaled.isPlaying());
    EXPECT_FLOAT_EQ(scaled.time(), 0.5f);
    EXPECT_FALSE(unscaled.isPlaying());
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(ClipAnimationTest, FramesFadeTheirShapes) {
    auto clip = ThreeFrames();
    clip->frames[0].alpha = 0.5f;
    auto& p = MakePlayer({clip});
    p.Play("Show");
    engine::RenderList list;
    p.Draw(list);
    ASSERT_EQ(list.commands().size(), 1u);
    // Half of a full alpha of 255 is 127.5, expected here as 128, so the result is rounded and not
    // cut off.
    EXPECT_EQ(list.commands()[0].color.a, 128);
}

}  // namespace
