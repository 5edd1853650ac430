// The run itself: starting it, and the win, lose and revive sequences.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "common/hud.h"
#include "common/sound_names.h"
#include "engine/core/log.h"
#include "engine/core/smooth_damp.h"
#include "engine/core/time.h"
#include "game/game_manager.h"

namespace slowshot {
namespace {

std::string TimeLine(double seconds) {
    std::ostringstream out;
    out << "Time " << seconds;
    return out.str();
}

}  // namespace

void GameManager::OnStartGame() {
    // A scene without a HUD may still start; only a HUD that reports it is not ready holds the run
    // back.
    if (IHud* h = hud(); h && !h->isReadyToPlay()) return;
    IMapManagerSeam* maps = mapManager.Get();
    if (!maps) {
        engine::Log::Error("GameManager.OnStartGame: no map manager in the scene");
        return;
    }
    const int level = services().user().level();
    // With 50 levels in the map manager, level 50 still plays and level 51 opens the notice
    // instead.
    if (maps->levelCount() < level) {
        services().popups().OpenPopup("PopupComingSoon");
        return;
    }
    const IMapSeam* map = maps->current();
    if (!map) {
        engine::Log::Error("GameManager.OnStartGame: no map to play");
        return;
    }

    const GameMode mode = gameMode();
    // The boss map is tested before the mode, so a Head_Shot boss level plays the boss track.
    services().audio().PlayMusic(map->isBossMap()              ? musics::Boss
                                 : mode == GameMode::Head_Shot ? musics::LevelHeadShot
                                                               : musics::Level);
    // Set again when a revived run starts, so the times reported by the win and lose sequences
    // cover the stretch since the last start, not the whole attempt.
    time_ingame = engine::Time::realtimeSinceStartup();
    SetState(GameState::Running);
    if (IHud* h = hud()) h->SetTapToPlayActive(false);
    if (rebornCount > 0) return;  // a revived run is the same attempt: no second play event
    const std::string prefix = mode == GameMode::Head_Shot ? "xplay_hshot_level_" : "xplay_level_";
    services().analytics().LogEvent(prefix + std::to_string(level));
}

engine::Routine GameManager::IEWin() {
    // Measured before the boss flight, so the flight does not count towards the reported time.
    const double elapsed = engine::Time::realtimeSinceStartup() - time_ingame;
    engine::Log::Info(TimeLine(elapsed));
    IPopups& popups = services().popups();
    if (popups.hasPopup()) popups.CloseCurrentPopup();
    if (IHud* h = hud()) h->OnShowAllProgress();

    IMapSeam* map = currentMap();
    const bool bossMap = map && map->isBossMap();
    // Waits for the whole flight, so the player is stopped, the result reported and the popup or
    // shop opened only after the camera has finished.
    if (bossMap) co_await IEFlyCameraToBoss();

    if (auto* p = player.Get()) {
        p->OnIdle();
        p->Over();
    }
    engine::Log::Info("---------------> Win");
    if (IHud* h = hud()) h->SetLevelCaptionActive(false);

    ICurrentUser& user = services().user();
    const int failed = user.FailedCount(user.level()).value_or(0);
    IAnalytics& analytics = services().analytics();
    analytics.level_up();
    const int checkpoint = mapManager ? mapManager->current_checkpoint() : 0;
    analytics.winrate(checkpoint, "Completed", failed, 1.0f, static_cast<int>(elapsed));

    const IGameConfig& config = services().config();
    // Read before the gain is added, so both the old and the new progress are known afterwards; in
    // the other order the old value would be lost.
    lastProgressOutfit = user.NewOutfitProgress();
    const int gain = gameMode() == GameMode::Head_Shot
                         ? (bossMap ? config.OutfitProgressPerBossLevelHeadShot()
                                    : config.OutfitProgressPerLevelHeadShot())
                         : (bossMap ? config.OutfitProgressPerBossLevel() : config.OutfitProgressPerLevel());
    user.SetNewOutfitProgress(lastProgressOutfit + gain);

    // The callbacks below can run after this object is gone, so they capture a handle and look it
    // up on each call instead of holding a raw pointer.
    engine::Handle<GameManager> self(this);
    engine::GameObject* shopObject = endGameShopAnim.Get();
    IEndGameShopAnimSeam* shop =
        shopObject ? shopObject->GetComponentInChildren<IEndGameShopAnimSeam>(true) : nullptr;
    if (IsShowEndGameShop() && shop) {
        services().audio().PlaySound(sounds::RandomShopOpen);
        if (ICameraManagerSeam* camera = cameraManager.Get()) {
            engine::Handle<engine::GameObject> target(shopObject);
            // The callback stops the follow first, so that it does not pull against the move, then
            // shifts the camera along x only, keeping its y and z.
            camera->ZoomTo(kShopZoomSize, 1.0f, [self, target] {
                GameManager* gm = self.Get();
                ICameraManagerSeam* cam = gm ? gm->cameraManager.Get() : nullptr;
                if (!cam || !target) return;
                cam->StopFollowing();
                const engine::Vec3 at = cam->cameraPosition();
                cam->MoveCameraTo({target->transform().position().x, at.y, at.z}, 1.0f);
            });
        }
        // Both callbacks are set before Init, so one raised as early as Init still finds its
        // receiver. On this branch the win popup waits for the complete action.
        shop->SetOnOpened([self] {
            if (GameManager* gm = self.Get()) gm->OnEndGameShopOpened();
        });
        shop->SetOnCompleteAction([self] {
            if (GameManager* gm = self.Get()) gm->services().popups().OpenPopup("PopupGameWin");
        });
        shop->Init();
    } else {
        if (IsShowEndGameShop()) engine::Log::Warning("GameManager: the end-of-level shop has no animation");
        services().popups().OpenPopup("PopupGameWin", {.onOpen = {}, .onClose = [self] {
                                                           if (GameManager* gm = self.Get())
                                                               if (IHud* h = gm->hud()) h->TopHide();
                                                       }});
    }
    if (IHud* h = hud()) h->TopShow();
    co_await engine::NextFrame{};
}

// Slows time by the chapter's setting, lets go of the followed targets, eases the camera towards
// the boss's root bone once per frame, and sets the time scale back to 1 at the end. IEWin awaits
// it, so the rest of the win depends on this loop ending.
engine::Routine GameManager::IEFlyCameraToBoss() {
    const int chapter = mapManager ? mapManager->GetIDChapterCurrent() : 0;
    if (auto* input = inputManager.Get())
        input->SetTargetTimeScale(services().config().getShowTimeScale(chapter));
    if (auto* camera = cameraManager.Get()) camera->StopFollowing();
    // Counted in fixed steps, which the time scale does not shrink, so the flight takes the same
    // number of frames at any slow motion. Counting frames keeps 0.02 s steps from adding up to 151.
    const int frames =
        std::max(1, static_cast<int>(std::lround(kBossFlightSeconds / engine::Time::fixedDeltaTime())));
    // Carries the camera's speed from one SmoothDamp call to the next; declared inside the loop,
    // it would restart from rest each frame.
    engine::Vec2 velocity{};
    // With 0.02 s steps, 3.0 / 0.02 rounds to 150 passes.
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame{};
        ICameraManagerSeam* camera = cameraManager.Get();
        IMapSeam* map = currentMap();
        const auto* boss = map ? dynamic_cast<const IBaseSkeletonSeam*>(map->boss()) : nullptr;
        const auto bone = boss ? boss->FindBoneWorldPosition("root") : std::nullopt;
        // A frame without a camera or a bone still uses up its pass, so the flight ends even when
        // there is no boss to find.
        if (!camera || !bone) continue;
        const engine::Vec3 at = camera->cameraPosition();
        const engine::Vec2 next = engine::SmoothDamp(at.xy(), bone->xy(), velocity, kBossFlightSmoothTime,
                                                     engine::Time::deltaTime());
        camera->SetCameraPosition({next, at.z});
    }
    if (auto* input = inputManager.Get()) input->SetTargetTimeScale(1.0f);
}

// Rotations 0 and 2 show the weapon shop, 1 the best-prize shop and 3 the spin shop. The next
// value is stored only after the panel is chosen, and 3 + 1 wraps to 0 in SetRandShop.
void GameManager::OnEndGameShopOpened() {
    services().audio().PlayMusic(MenuMusic(gameMode()));
    const int rotation = randShop();
    const engine::Handle<engine::GameObject>& panel = rotation == 1   ? objBestPrizeShop
                                                      : rotation == 3 ? objSpinShop
                                                                      : objWeaponShop;
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
    SetRandShop(rotation + 1);
}

void GameManager::LoseSequence() {
    const double elapsed = engine::Time::realtimeSinceStartup() - time_ingame;
    engine::Log::Info(TimeLine(elapsed));
    if (IHud* h = hud()) {
        h->OnDisableLevelProgress();
        h->SetLevelCaptionActive(false);
    }
    engine::Log::Info("---------------> Lose");

    IMapManagerSeam* maps = mapManager.Get();
    if (maps) maps->UpdateLevelStatistic();
    const int checkpoint = maps ? maps->current_checkpoint() : 0;
    const int total = maps ? maps->total_checkpoint() : 0;
    // A real fraction of the checkpoints reached; a map without checkpoints counts as none reached.
    const float fraction = total > 0 ? static_cast<float>(checkpoint) / static_cast<float>(total) : 0.0f;
    ICurrentUser& user = services().user();
    services().analytics().winrate(checkpoint, "Failed", user.FailedCount(user.level()).value_or(0), fraction,
                                   static_cast<int>(elapsed));

    if (auto* p = player.Get()) p->Over();
    // The map manager leaves the update list at the end of the frame, not at this line. The cast
    // crosses from the seam interface to the type the list holds.
    RemoveAtUpdateList(dynamic_cast<UpdateMonoBeha*>(maps));

    if (IsCanRevive()) {
        ++rebornCount;  // spent with the offer, taken or not
        services().popups().OpenPopup("PopupReborn");
    } else {
        engine::Handle<GameManager> self(this);
        services().popups().OpenPopup("PopupGameLose", {.onOpen =
                                                            [self] {
                                                                if (GameManager* gm = self.Get())
                                                                    if (IHud* h = gm->hud()) h->TopShow();
                                                            },
                                                        .onClose =
                                                            [self] {
                                                                if (GameManager* gm = self.Get())
                                                                    if (IHud* h = gm->hud()) h->TopHide();
                                                            }});
    }
}

// Readies the level for another go but does not set the state itself: OnStartGame enters Running
// again and sees rebornCount above 0. The update list is emptied before the boss is added and the
// objects are reborn, so that entries added by these steps are kept.
void GameManager::OnRevive() {
    if (ICameraManagerSeam* camera = cameraManager.Get()) {
        camera->RemoveAllCameraTargets();
        if (auto* p = dynamic_cast<engine::Component*>(player.Get()))
            camera->AddCameraTarget(p->gameObject());
    }
    updateList_.clear();
    lossCause_ = LossCause::None;  // the run goes on: the next loss gives its own
    // Every enemy still standing counts itself again when it is next seen.
    enemyScreenCount_ = 0;
    // Ends any slow motion left over from the moment of the loss.
    if (auto* input = inputManager.Get()) input->SetTargetTimeScale(1.0f);

    IMapSeam* map = currentMap();
    if (!map) {
        engine::Log::Error("GameManager.OnRevive: no map to revive on");
        return;
    }
    engine::Vec3 rebornPos;
    // On a boss map ResetMap comes first, so the start position and the boss are read from the map
    // as it stands after the reset.
    if (map->isBossMap()) {
        map->ResetMap();
        rebornPos = map->startPos();
        UpdateList(map->boss());
    } else {
        rebornPos = map->GetCheckPointPos(true);
    }
    // IReborn may register further objects and make the vector reallocate, so the loop uses an
    // index and a copied handle where an iterator or reference could dangle. The size is read on
    // each pass, so objects added meanwhile are restored too.
    for (size_t i = 0; i < listRebornable.size(); ++i) {
        engine::Handle<IRebornable> entry = listRebornable[i];
        if (IRebornable* r = entry.Get()) r->IReborn(rebornPos);
    }
}

}  // namespace slowshot
