#include "autoplay/autoplay_bot.h"

#include <algorithm>

#include "combat/base_gun.h"
#include "combat/boss_base.h"
#include "combat/player.h"
#include "common/hud.h"
#include "engine/core/engine.h"
#include "engine/core/scripted_events.h"
#include "engine/core/time.h"
#include "game/game_manager.h"
#include "level/map.h"
#include "level/map_manager.h"

namespace slowshot {

double AutoplayBot::runSeconds() const {
    if (outcome_ != Outcome::Playing) return runSeconds_;
    return started_ ? engine::Time::realtimeSinceStartup() - runStart_ : 0.0;
}

void AutoplayBot::LateUpdate() {
    if (outcome_ != Outcome::Playing || !events) return;
    GameManager* gm = gameManager.Get();
    if (!gm || !gm->isInit()) return;
    switch (gm->State()) {
        case GameState::Start:
            Release();
            TapToStart(*gm, engine::Time::realtimeSinceStartup());
            break;
        case GameState::Running:
            if (!started_) {
                started_ = true;
                runStart_ = gm->time_ingame;
            }
            if (style == Style::Fire) {
                Aim(*gm);
            } else if (const IHud* hud = gm->scene().hud.Get(); hud && hud->isShowTutorial()) {
                Finish(*gm, Outcome::Held);
            }
            break;
        case GameState::Win:
            Finish(*gm, Outcome::Win);
            break;
        case GameState::Lose:
            Finish(*gm, Outcome::Lose);
            break;
        case GameState::Menu:
        case GameState::Pause:
            Release();
            break;
    }
}

void AutoplayBot::TapToStart(const GameManager& gm, double now) {
    const IHud* hud = gm.scene().hud.Get();
    if ((hud && !hud->isReadyToPlay()) || now - lastTap_ < kRetapSeconds) return;
    lastTap_ = now;
    events->Tap(engine::Time::frameCount() + 1, touchPoint, 1);
}

void AutoplayBot::Aim(const GameManager& gm) {
    Player* player = gm.scene().player.Get();
    const BaseGun* gun = player ? player->currentGun() : nullptr;
    const bool automatic = gun && gun->Type() == EGunType::AUTOMATIC;
    // Held fire keeps going while the line stays on a target: its own shots are not waited for.
    // A hint on the screen freezes the world until a tap: a player reads it and taps.
    const IHud* hud = gm.scene().hud.Get();
    const bool hint = hud && hud->isShowTutorial();
    const bool want = player && (hint || WantsToFire(*player, !automatic));
    if (automatic) {
        if (want && !holding_) Press();
        if (!want) Release();
        return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    if (!want || now - lastPress_ < kPressSeconds) return;
    lastPress_ = now;
    events->Tap(engine::Time::frameCount() + 1, touchPoint, 1);
    ++presses_;
    Remember();
}

bool AutoplayBot::WantsToFire(const Player& player, bool waitForShots) {
    const PlayerGunLine* line = player.gunLine.Get();
    const BaseGun* gun = player.currentGun();
    if (!line || !line->Enable() || player.isDie() || !gun) return false;
    // A person sees the empty magazine on the HUD; during the tutorial an empty gun still fires.
    const IHud* hud = player.hud();
    if (gun->Capacity() <= 0 && !(hud && hud->isShowTutorial())) return false;
    hits_.clear();
    for (const LineCrossing& c : reader_.Read(*line)) {
        LineHit hit = c.hit;
        hit.locked = hit.locked || (waitForShots && ShotAt(c.owner));
        hits_.push_back(hit);
    }
    return ShouldFire(hits_, player.services().profile().gameMode());
}

void AutoplayBot::Press() {
    events->At(engine::Time::frameCount() + 1, engine::ScriptedEvents::Action::PointerDown, touchPoint);
    holding_ = true;
    ++presses_;
    Remember();
}

void AutoplayBot::Release() {
    if (!holding_) return;
    events->At(engine::Time::frameCount() + 1, engine::ScriptedEvents::Action::PointerUp, touchPoint);
    holding_ = false;
}

bool AutoplayBot::SetOff(const LineHit& hit) {
    const bool device = hit.kind == LineHit::Kind::Barrel || hit.kind == LineHit::Kind::Trap;
    return device && hit.live && hit.harmsEnemy && !hit.harmsHostage;
}

void AutoplayBot::Remember() {
    const double now = engine::Time::time();
    std::erase_if(shotAt_, [&](const auto& s) { return !s.first || s.second < now; });
    // Enemies and boards are locked by the arrow itself; barrels and traps have no lock, so the
    // ones this shot was for are remembered instead. Nothing else: an enemy the arrow only
    // grazes (its body, in Head_Shot) is still to be shot.
    for (const LineCrossing& c : reader_.crossings())
        if (SetOff(c.hit) && c.owner && !ShotAt(c.owner))
            shotAt_.emplace_back(engine::Handle<engine::Component>(c.owner), now + kShotMemorySeconds);
}

bool AutoplayBot::ShotAt(const engine::Component* owner) const {
    if (!owner) return false;
    const double now = engine::Time::time();
    return std::any_of(shotAt_.begin(), shotAt_.end(),
                       [&](const auto& s) { return s.first.Is(owner) && s.second >= now; });
}

void AutoplayBot::Finish(const GameManager& gm, Outcome outcome) {
    Release();
    outcome_ = outcome;
    runSeconds_ = started_ ? engine::Time::realtimeSinceStartup() - runStart_ : 0.0;
    kills_ = gm.killedEnemyCount();
    enemies_ = gm.EnemyCount;
    // A boss is not among the map's counted enemies, but it is one to fight.
    const MapManager* maps = gm.scene().maps.Get();
    const Map* map = maps ? maps->currentMap() : nullptr;
    if (const auto* boss = map && map->isBossMap() ? dynamic_cast<const BossBase*>(map->boss()) : nullptr) {
        ++enemies_;
        if (boss->isDie()) ++kills_;
    }
    const Player* player = gm.scene().player.Get();
    playerHit_ = outcome == Outcome::Lose && player && player->isDie();
    bossSurvived_ = outcome == Outcome::Lose && gm.lossCause() == LossCause::BossSurvived;
    events = nullptr;
}

}  // namespace slowshot
