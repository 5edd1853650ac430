/*
 * Publishes the live assistant through a process-wide handle and manages the profile's life. Awake
 * loads the profile into CurrentUser, and ClearData and UnlockToLevel later replace or rewrite it.
 * The static mode lookup goes through the same handle, so it sees an assistant only after Awake.
 */
#include "meta/profile_assistant.h"

#include "engine/core/object.h"
#include "engine/platform/preferences.h"
#include "meta/current_user.h"
#include "meta/user_utils.h"

namespace slowshot {
namespace {

engine::Handle<ProfileAssistant>& MainHandle() {
    static engine::Handle<ProfileAssistant> main;
    return main;
}

}  // namespace

void ProfileAssistant::Awake() {
    MainHandle() = engine::Handle<ProfileAssistant>(this);
    CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
}

void ProfileAssistant::OnDestroy() {
    // Another assistant may have registered since; only the current one clears the handle.
    if (MainHandle().Is(this)) MainHandle().Reset();
}

ProfileAssistant* ProfileAssistant::main() { return MainHandle().Get(); }

GameMode ProfileAssistant::ActiveGameMode() {
    const ProfileAssistant* assistant = main();
    return assistant ? assistant->gameMode : GameMode::Normal;
}

void ProfileAssistant::ClearData() {
    UserUtils::RemoveProfileFromDevice();
    CurrentUser::SetMain(CurrentUser::CreateDefault());
}

void ProfileAssistant::UnlockToLevel(int32_t level) {
    CurrentUser* user = CurrentUser::main();
    if (!user) return;
    User::Sessions& sessions = user->sessions();
    sessions.clear();
    // Level 4 marks 1 to 3 complete, at 1 of 1 checkpoints; level 1 or less leaves no records.
    for (int32_t l = 1; l < level; ++l) {
        LevelStatistic complete;
        complete.current_checkpoint = 1;
        complete.total_checkpoint = 1;
        sessions[l] = complete;
    }
    UserUtils::WriteProfileOnDevice(*user);
}

bool ProfileAssistant::IsRatedGame() { return engine::Preferences::Store().GetInt(kIsRatedGameKey, 0) == 1; }

void ProfileAssistant::SetIsRatedGame(bool rated) {
    engine::Preferences::Store().SetInt(kIsRatedGameKey, rated ? 1 : 0);
}

}  // namespace slowshot
