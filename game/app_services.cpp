#include "game/app_services.h"

#include "common/dont_destroy.h"
#include "engine/core/engine.h"
#include "meta/profile_assistant.h"
#include "meta/true_time.h"

namespace slowshot {

std::vector<InitialItem> StartingInventory() {
    return {
        {ItemID::COIN, 200},
        {ItemID::GEM, 5},
        {ItemID::WEAPON_SINGLE_STEEL_BOW, 1},
        {ItemID::OUTFIT_CLASSIC_WARRIOR, 1},
    };
}

void CreateAppServices() {
    if (ProfileAssistant::main()) return;
    auto& services = engine::GameObject::Create("ProfileAssistant");
    engine::Engine::Get().DontDestroyOnLoad(services);
    // The clock first: the profile registers its timers with it as soon as it is live.
    services.AddComponent<TrueTime>();
    services.AddComponent<ProfileAssistant>(StartingInventory());
}

}  // namespace slowshot
