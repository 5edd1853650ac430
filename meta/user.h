#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "common/game_mode.h"
#include "common/item_id.h"
#include "meta/level_statistic.h"

namespace slowshot {

/// The persisted player record: level progress per mode, social identity, equipment, chosen mode.
class User {
public:
    using Sessions = std::map<int32_t, LevelStatistic>;

    Sessions sessionsNormal;
    Sessions sessionsHeadShot;
    std::string name;
    std::string socialLoginId;
    ItemID outfit = ItemID::OUTFIT_CLASSIC_WARRIOR;
    ItemID weapon = ItemID::WEAPON_SINGLE_STEEL_BOW;
    /// The mode the player last chose (the persisted copy; the active one is ProfileAssistant's).
    GameMode gameMode = GameMode::Normal;

    /// The records of the active mode (`ProfileAssistant::ActiveGameMode`).
    Sessions& sessions();
    const Sessions& sessions() const;
    /// The level the player is on: one past the highest complete level of the active mode, else 1.
    int32_t level() const;
    /// `current_checkpoint` of the record of `level()`, 0 when it has none.
    int32_t GetCheckPoint() const;
    /// Sets `current_checkpoint` of the record of `level()`; does nothing when it has none.
    void SetCheckPoint(int32_t checkpoint);
};

}  // namespace slowshot
