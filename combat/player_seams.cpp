/*
 * Hands callers an effects or haptics object even when none is installed, by falling back to a
 * static one whose methods do nothing.
 */
#include "combat/player_seams.h"

namespace slowshot {
namespace {

class StandInFx final : public IPlayerFxSeam {
public:
    void CreateFxSmoke(engine::Vec3) override {}
    void CreateFxNoAmmo(engine::Vec3) override {}
    void CreateFxPlayerReborn(engine::Vec3) override {}
};

class StandInHaptics final : public IHapticsSeam {
public:
    void SoftImpact() override {}
};

}  // namespace

IPlayerFxSeam& PlayerSeams::fx() {
    static StandInFx standIn;
    return fxManager ? *fxManager : standIn;
}

IHapticsSeam& PlayerSeams::haptic() {
    static StandInHaptics standIn;
    return haptics ? *haptics : standIn;
}

void PlayerSeams::Reset() {
    fxManager = nullptr;
    haptics = nullptr;
}

}  // namespace slowshot
