/*
 * Derives the current level and its checkpoint from the level records of the active game mode, so
 * switching the mode switches both.
 */
#include "meta/user.h"

#include <limits>

#include "meta/profile_assistant.h"

namespace slowshot {

User::Sessions& User::sessions() {
    return ProfileAssistant::ActiveGameMode() == GameMode::Head_Shot ? sessionsHeadShot : sessionsNormal;
}

const User::Sessions& User::sessions() const {
    return ProfileAssistant::ActiveGameMode() == GameMode::Head_Shot ? sessionsHeadShot : sessionsNormal;
}

int32_t User::level() const {
    const Sessions& s = sessions();
    // The map is ordered by level, so walking backwards meets the highest complete one first. With
    // 1, 2 and 4 complete the result is 5, although 3 is not.
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        if (!it->second.complete()) continue;
        // A record at the top of the range cannot have a level after it.
        if (it->first == std::numeric_limits<int32_t>::max()) return it->first;
        return it->first + 1;
    }
    return 1;
}

int32_t User::GetCheckPoint() const {
    const Sessions& s = sessions();
    auto it = s.find(level());
    return it == s.end() ? 0 : it->second.current_checkpoint;
}

void User::SetCheckPoint(int32_t checkpoint) {
    Sessions& s = sessions();
    // Uses find because operator[] would insert a record.
    auto it = s.find(level());
    if (it != s.end()) it->second.current_checkpoint = checkpoint;
}

}  // namespace slowshot
