#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app/slowshot/script.h"

namespace engine {
class IRenderBackend;
class ScriptedEvents;
}  // namespace engine

namespace slowshot::app {

/// Clicks the interface's widget named `name`; false when it could not (no such widget, hidden).
using ClickByName = std::function<bool(std::string_view name)>;
/// Opens a popup by its PopupID name; false when the game cannot.
using OpenPopupByName = std::function<bool(std::string_view name)>;
/// Asks for a rewarded video; `answered` hears whether it was earned.
using AskForVideo = std::function<void(std::function<void(bool rewarded)> answered)>;

/// Plays a --script: its input steps go to the scripted events up front; its clicks and screenshots
/// happen after the frame they name has been drawn.
class ScriptRunner {
public:
    /// `clickByName` may be empty: click steps then only warn.
    ScriptRunner(Script script, engine::ScriptedEvents& events, engine::IRenderBackend& backend,
                 ClickByName clickByName, OpenPopupByName openPopup = {}, AskForVideo askForVideo = {});

    /// After each frame: the clicks and screenshots of the frame just run. Returns false once the
    /// script has nothing left to do and `endWithScript` is set.
    bool AfterFrame(bool endWithScript);

    /// 0, or 3 when a click or a screenshot could not be done.
    int ExitCode() const { return failed_ ? 3 : 0; }

private:
    void Fail(const ScriptStep& step, std::string_view what);

    Script script_;
    engine::IRenderBackend& backend_;
    ClickByName clickByName_;
    OpenPopupByName openPopup_;
    AskForVideo askForVideo_;
    std::vector<size_t> afterFrame_;  // the clicks and screenshots among the steps, by frame
    size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace slowshot::app
