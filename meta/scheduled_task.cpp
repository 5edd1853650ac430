/*
 * Runs a task's action once its time has come, and takes the task off TrueTime's schedule when no
 * call is left.
 */
#include "meta/scheduled_task.h"

#include <exception>

#include "engine/core/log.h"
#include "meta/true_time.h"

namespace slowshot {

ScheduledTask::~ScheduledTask() { TrueTime::Forget(*this); }

void ScheduledTask::Initialize(DateTime now) { nextCall = OnStart(now); }

void ScheduledTask::Update(DateTime now) {
    if (!nextCall) {
        TrueTime::Unschedule(*this);
        return;
    }
    // A call due exactly at `now` runs. nextCall is not advanced here: unless the action changes
    // it, the next Update runs it again.
    if (nextCall->time > now) return;
    // A copy: the action may replace nextCall.
    auto action = nextCall->action;
    try {
        if (action) action();
    } catch (const std::exception& e) {
        engine::Log::Error("TrueTime: task '" + uniqueID + "' failed: " + e.what());
    } catch (...) {
        engine::Log::Error("TrueTime: task '" + uniqueID + "' failed");
    }
}

}  // namespace slowshot
