#include "game/app_services.h"

#include "common/interface_handle.h"
#include "common/services/services.h"
#include "engine/core/engine.h"
#include "fx/audio_manager.h"
#include "meta/live_profile.h"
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

void CreateAppServices(Services& services) {
    if (!ProfileAssistant::main()) {
        auto& owner = engine::GameObject::Create("ProfileAssistant");
        engine::Engine::Get().DontDestroyOnLoad(owner);
        // The clock first: the profile registers its timers with it as soon as it is live.
        owner.AddComponent<TrueTime>();
        owner.AddComponent<ProfileAssistant>(StartingInventory());
    }
    if (!services.IsInstalled<ICurrentUser>()) InstallLiveProfile(services);
}

AudioManager& CreateAudioManager(Services& services) {
    auto& object = engine::GameObject::Create("AudioManager");
    engine::Engine::Get().DontDestroyOnLoad(object);
    AudioManager& audio = object.AddComponent<AudioManager>();
    services.Install(InterfaceHandle<IAudio>(audio));
    return audio;
}

}  // namespace slowshot
