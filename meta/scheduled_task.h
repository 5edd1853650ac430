#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/xml.h"
#include "meta/date_time.h"

namespace slowshot {

/// Base of everything the clock (`TrueTime`) runs at a given instant.
/// @warning A task is registered by address: it leaves the clock by itself when destroyed.
class ScheduledTask {
public:
    /// What to do, and when.
    struct NextCall {
        DateTime time;
        std::function<void()> action;
    };

    ScheduledTask() = default;
    explicit ScheduledTask(std::string id) : uniqueID(std::move(id)) {}
    ScheduledTask(const ScheduledTask&) = delete;
    ScheduledTask& operator=(const ScheduledTask&) = delete;
    virtual ~ScheduledTask();

    /// `nextCall` = `OnStart(now)`; called by `TrueTime::Schedule`.
    void Initialize(DateTime now);
    /// Called by the clock every frame: unschedules the task when it has nothing to do, runs the
    /// action once its time has come. A failing action is logged and the task stays registered.
    void Update(DateTime now);

    /// The first call after registration, or nothing.
    virtual std::optional<NextCall> OnStart(DateTime now) = 0;
    /// Writes the task's state into `element`.
    virtual void Serialize(engine::XmlElement& element) const = 0;
    /// Reads the state `Serialize` wrote; false (and nothing changed) when `element` does not parse.
    virtual bool Deserialize(engine::XmlNode element) = 0;

    /// Two tasks with the same id are never registered at once; empty means no such rule.
    std::string uniqueID;
    std::optional<NextCall> nextCall;
};

}  // namespace slowshot
