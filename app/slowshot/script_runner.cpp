/*
 * Plays a parsed script against the running game in two ways. The constructor hands touches, keys,
 * focus changes, resizes and the quit to the scripted events at once, under their frame numbers,
 * and keeps the indices of the clicks, popups, videos and screenshots. AfterFrame then walks those
 * indices in frame order and performs the due ones through the callbacks and the render backend. A
 * step that cannot be done goes through Fail, which sets the flag behind the exit code and lets
 * the script go on.
 */
#include "app/slowshot/script_runner.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scripted_events.h"
#include "engine/core/time.h"
#include "engine/render/render_list.h"

namespace slowshot::app {

using Kind = ScriptStep::Kind;
using Action = engine::ScriptedEvents::Action;

ScriptRunner::ScriptRunner(Script script, engine::ScriptedEvents& events, engine::IRenderBackend& backend,
                           ClickByName clickByName, OpenPopupByName openPopup, AskForVideo askForVideo)
    : script_(std::move(script)),
      backend_(backend),
      clickByName_(std::move(clickByName)),
      openPopup_(std::move(openPopup)),
      askForVideo_(std::move(askForVideo)) {
    // Reads script_, since the parameter has been moved from by now. afterFrame_ holds indices
    // into its steps, so the steps must not be reordered or removed later.
    for (size_t i = 0; i < script_.steps.size(); ++i) {
        const ScriptStep& s = script_.steps[i];
        switch (s.kind) {
            case Kind::Tap:
            case Kind::Hold:
                if (s.at)
                    events.Tap(s.frame, *s.at, s.holdFrames);
                else
                    events.TapAtCentre(s.frame, s.holdFrames);
                break;
            case Kind::TapKey:
                events.TapKey(s.frame, s.holdFrames);
                break;
            case Kind::Back:
                events.At(s.frame, Action::Back);
                break;
            case Kind::FocusLost:
                events.At(s.frame, Action::FocusLost);
                break;
            case Kind::FocusGained:
                events.At(s.frame, Action::FocusGained);
                break;
            case Kind::Resize:
                events.Resize(s.frame, s.width, s.height);
                break;
            case Kind::Quit:
                events.At(s.frame, Action::Quit);
                break;
            case Kind::Click:
            case Kind::Popup:
            case Kind::Video:
            case Kind::Screenshot:
                afterFrame_.push_back(i);
                break;
        }
    }
    // Same-frame steps keep the script's order.
    std::stable_sort(afterFrame_.begin(), afterFrame_.end(),
                     [&](size_t a, size_t b) { return script_.steps[a].frame < script_.steps[b].frame; });
}

bool ScriptRunner::AfterFrame(bool endWithScript) {
    const int64_t frame = engine::Time::frameCount();
    // A step runs once its frame is reached or passed: one for frame 10 still runs at frame 12 if
    // no call came between. next_ only moves forward, so no step runs twice.
    for (; next_ < afterFrame_.size() && script_.steps[afterFrame_[next_]].frame <= frame; ++next_) {
        const ScriptStep& s = script_.steps[afterFrame_[next_]];
        if (s.kind == Kind::Screenshot) {
            if (backend_.SaveScreenshot(s.text))
                std::printf("slowshot: frame %lld written to %s\n", static_cast<long long>(frame),
                            s.text.c_str());
            else
                Fail(s, "screenshot '" + s.text + "' not written");
        } else if (s.kind == Kind::Popup) {
            if (!openPopup_ || !openPopup_(s.text)) Fail(s, "popup '" + s.text + "' was not opened");
        } else if (s.kind == Kind::Video) {
            if (!askForVideo_) {
                Fail(s, "no rewarded video to ask");
                // The loop's ++next_ still runs, so the failed step is not tried again.
                continue;
            }
            askForVideo_([](bool rewarded) {
                engine::Log::Info(std::string("video answered: ") + (rewarded ? "true" : "false"));
            });
        } else if (!clickByName_) {
            engine::Log::Warning("script: no interface to click '" + s.text + "'");
        } else if (!clickByName_(s.text)) {
            Fail(s, "click '" + s.text + "' was not done");
        }
    }
    // With a last frame of 120, the call at frame 120 is the first that can return false, after
    // that frame's own steps have run.
    return !(endWithScript && frame >= script_.lastFrame());
}

void ScriptRunner::Fail(const ScriptStep& step, std::string_view what) {
    failed_ = true;
    engine::Log::Error(script_.file + ":" + std::to_string(step.line) + ": " + std::string(what));
}

}  // namespace slowshot::app
