#pragma once

// The current user as gameplay reads it: the level, the mode and the saved checkpoint, with
// schedules that are always counting down. Tests set the fields they care about.
#include <optional>
#include <string>

#include "game/game_flow_seams.h"

namespace testing_support {

class FakeCurrentUser : public slowshot::ICurrentUserSeam {
public:
    class Schedule : public slowshot::ICustomScheduleSeam {
    public:
        bool IsCountDown() const override { return true; }
        void OnResetTimer() override {}
        std::string GetTimer() const override { return "00:00:00"; }
    };

    slowshot::GameMode gameMode() const override { return mode; }
    int level() const override { return currentLevel; }
    int GetCheckPoint() const override { return savedCheckPoint; }
    std::optional<int> FailedCount(int) const override { return std::nullopt; }
    int GetItem(slowshot::ItemID) override { return 0; }
    void SetItem(slowshot::ItemID, int) override {}
    slowshot::ICustomScheduleSeam& onlineRewardSchedule() override { return schedule; }
    slowshot::ICustomScheduleSeam& dailyMissionSchedule() override { return schedule; }
    void Save() override {}

    slowshot::GameMode mode = slowshot::GameMode::Normal;
    int currentLevel = 1;
    int savedCheckPoint = 0;
    Schedule schedule;
};

}  // namespace testing_support
