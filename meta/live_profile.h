#pragma once

namespace slowshot {

class Services;

/// Installs the game's views of the live profile (CurrentUser::main, with a level chosen outside
/// the player's progress standing in for the profile's own), of the run's game mode
/// (ProfileAssistant::main) and of the configuration (ConfigDataManager) into `services`. Each
/// view reads its part on every call, so a profile replaced mid-run is followed; a configuration
/// asset that would not load reads as its designed defaults.
/// @warning Install once the profile owner is live: the views expect a live profile.
void InstallLiveProfile(Services& services);

}  // namespace slowshot
