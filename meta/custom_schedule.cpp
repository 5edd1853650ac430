/*
 * Runs the countdowns of a profile as a single stored expiry, from which the running state and the
 * displayed text are worked out against TrueTime. Registration leads to OnStart, which either asks
 * for a call at the expiry or handles the idle timer; that call reaches Update, which clears the
 * expiry and leaves the scheduler. The time may be unknown, so TrueTime::IsKnown is checked before
 * Now is read.
 */
#include "meta/custom_schedule.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "meta/current_user.h"
#include "meta/true_time.h"
#include "meta/xml_number.h"

namespace slowshot {

CustomSchedule::CustomSchedule(CurrentUser* owner, std::string id, TimeSpan countdown, bool startsByItself)
    : ScheduledTask(std::move(id)), user(owner), delay(countdown), isDelayDefault(startsByItself) {}

std::optional<ScheduledTask::NextCall> CustomSchedule::OnStart(DateTime now) {
    // An expiry already in the past is handed over unchanged too. The callback holds `this`, which
    // relies on the profile never moving.
    if (ExpiredTime) return NextCall{*ExpiredTime, [this] { Update(); }};
    if (isDelayDefault) ExpiredTime = now + delay;
    SaveUser();
    return std::nullopt;
}

void CustomSchedule::Update() {
    const std::optional<DateTime> now = TrueTime::IsKnown() ? TrueTime::Now() : std::nullopt;
    // An expiry equal to the present tick is cleared here, although IsCountDown still counts that
    // tick as running.
    if (now && ExpiredTime && *ExpiredTime <= *now) ExpiredTime.reset();
    TrueTime::Unschedule(*this);
}

bool CustomSchedule::IsCountDown() const {
    if (!TrueTime::IsKnown() || !ExpiredTime) return false;
    return *ExpiredTime >= *TrueTime::Now();
}

void CustomSchedule::OnResetTimer() {
    if (!TrueTime::IsKnown()) {
        engine::Log::Info(TrueTime::kUnknownTimeMessage);  // no fault: the reset waits for the clock
        // The retry enters this method again with the clock known, so the new countdown is
        // measured from that moment, not from the original request.
        TrueTime::WhenClockStarts([this](DateTime) { OnResetTimer(); }, this);
        return;
    }
    // A running countdown is not extended. With a three-hour delay, a reset at 10:00 expires at
    // 13:00, and another at 11:00 leaves 13:00 in place.
    if (IsCountDown()) return;
    ExpiredTime = *TrueTime::Now() + delay;
    SaveUser();
}

std::string CustomSchedule::GetTimer() const {
    if (!TrueTime::IsKnown() || !ExpiredTime) return "...";
    if (!IsCountDown()) return "Timeup";
    const TimeSpan left = *ExpiredTime - *TrueTime::Now();
    char text[64];
    // Parts of a second are cut off: one tick short of three hours shows 02:59:59. The casts match
    // %lld where int64_t is not long long.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left.TotalHours()),
                  static_cast<long long>(left.Minutes()), static_cast<long long>(left.Seconds()));
    return text;
}

void CustomSchedule::Serialize(engine::XmlElement& element) const {
    if (ExpiredTime) WriteIntAttribute(element, "time", ExpiredTime->ticks);
}

bool CustomSchedule::Deserialize(engine::XmlNode element) {
    if (!element.Attribute("time")) {
        ExpiredTime.reset();
        return true;
    }
    const std::optional<int64_t> ticks = ReadInt64Attribute(element, "time");
    // A refused value leaves ExpiredTime as it was.
    if (!ticks || !DateTime::IsValidTicks(*ticks)) return false;
    ExpiredTime = DateTime{*ticks};
    return true;
}

void CustomSchedule::SaveUser() {
    // Only the live profile writes the store: a profile being read, or one that was replaced, must
    // never overwrite what is saved.
    if (user && user == CurrentUser::main()) user->Save();
}

}  // namespace slowshot
