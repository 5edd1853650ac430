#pragma once

#include "game/game_flow_seams.h"

namespace slowshot {

// The game flow's seams filled by the profile and configuration parts. Each returns null while its
// part is not live (no profile loaded, no profile owner, an asset that would not load), and the
// game flow then falls back to its stand-in.

ICurrentUserSeam* CurrentUserPart();
IProfileAssistantSeam* ProfileAssistantPart();
IGameConfigSeam* GameConfigPart();
IFeatureUnlockConfigSeam* FeatureUnlockConfigPart();
IOutfitDataManagerSeam* OutfitDataManagerPart();

}  // namespace slowshot
