// The collect flights: coins and gems fly to their counters and are credited as they land.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "fx/fx_manager.h"
#include "fx/gameplay_effects.h"
#include "meta/current_user.h"

namespace slowshot {

/// One burst of flights: its split, how far it has got, and its caller's completion.
struct FxManager::CollectBurst {
    ItemID itemID = ItemID::COIN;
    CollectSplit split;
    // Flights landed so far, and so the index of the next amount in `split`.
    int landed = 0;
    // Sum of the amounts handed out by landings; SettleFlyingBursts works out the rest from it.
    int credited = 0;
    bool landingSound = true;
    std::function<void()> onCompleted;
    bool settled = false;  // every amount credited: later landings change nothing
};

namespace {

/// Adds `amount` to the live profile's count of `item`, without saving; false without a profile.
bool Credit(ItemID item, int amount) {
    CurrentUser* user = CurrentUser::main();
    if (!user) {
        engine::Log::Warning("FxManager: no live profile to credit " + std::to_string(amount) + " to");
        return false;
    }
    // Added in 64 bits and capped: 2147483600 + 100 would overflow an int32_t, so the count stops
    // at 2147483647.
    const int64_t sum = static_cast<int64_t>((*user)[item]) + amount;
    user->Set(item, static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
    return true;
}

void Save() {
    if (CurrentUser* user = CurrentUser::main()) user->Save();
}

}  // namespace

void FxManager::OnCollectItem(int value, ItemID itemID, const engine::Transform* tfFrom, float duration,
                              std::function<void()> OnCompleted) {
    StartBurst(value, itemID, tfFrom, duration, std::move(OnCompleted), false);
}

void FxManager::OnCollectItemFromIAP(int value, ItemID itemID, const engine::Transform* tfFrom,
                                     float duration, std::function<void()> OnCompleted) {
    StartBurst(value, itemID, tfFrom, duration, std::move(OnCompleted), true);
}

void FxManager::StartBurst(int value, ItemID itemID, const engine::Transform* tfFrom, float duration,
                           std::function<void()> OnCompleted, bool fromIap) {
    if (!fromIap) isCollectRunning = true;
    const CollectSplit split = CollectSplit::Of(value);
    // Nothing to fly: the completion runs before this call returns, and no credit or save is made.
    if (split.flights == 0) {
        isCollectRunning = false;
        if (OnCompleted) OnCompleted();
        return;
    }
    engine::Vec3 start;
    if (tfFrom) {
        start = tfFrom->position();
    } else if (const engine::Camera* camera = engine::Camera::main()) {
        start = camera->transform().position();
    }
    // Drops the depth of the camera or source, so the flight starts in the z = 0 plane.
    start.z = 0.0f;

    auto burst = std::make_shared<CollectBurst>();
    burst->itemID = itemID;
    burst->split = split;
    burst->landingSound = !fromIap;
    burst->onCompleted = std::move(OnCompleted);
    // Listed before the first launch, because a flight without an icon lands inside FxCollectItem,
    // and the last landing removes the burst from this list.
    bursts_.push_back(burst);

    const engine::Handle<FxManager> self(this);
    // The local pointer keeps the burst readable even after it has left the list. Once it is
    // settled, no more icons are launched.
    for (int i = 0; i < split.flights && !burst->settled; ++i) {
        engine::Vec3 from = start;
        if (fromIap) {
            from.x += engine::Random::Range(-kIapStartJitter, kIapStartJitter);
            from.y += engine::Random::Range(-kIapStartJitter, kIapStartJitter);
        }
        // Flight 0 waits 0.5 seconds and flight 9 waits 0.5 + 9 * 0.1 = 1.4. Each icon is given
        // the count 1, whatever amount its landing credits.
        FxCollectItem(
            from, duration, kFirstFlightDelay + kFlightInterval * static_cast<float>(i),
            [self, burst] {
                // The callback shares ownership of the burst, but does nothing once the manager
                // has gone.
                if (FxManager* manager = self.Get()) manager->OnFlightLanded(*burst);
            },
            1, itemID);
    }
}

void FxManager::FxCollectItem(engine::Vec3 from, float duration, float delay, FxDone done, int value,
                              ItemID id) {
    // `value` is only the number shown on the icon; crediting is left to `done`.
    const Fx_ClampItem* tmpl = nullptr;
    const engine::GameObject* target = nullptr;
    if (id == ItemID::GEM) {
        tmpl = fxClampGem.Get();
        target = tfGem.Get();
    } else if (id == ItemID::COIN) {
        tmpl = fxClampCoin.Get();
        target = tfCoin.Get();
    }
    // Other items, and coins or gems without an icon, are credited at once, with nothing shown.
    if (!tmpl) {
        if (id == ItemID::COIN || id == ItemID::GEM)
            engine::Log::Warning("FxManager: no flying icon template");
        if (done) done();
        return;
    }
    engine::GameObject& copy = engine::GameObject::Instantiate(tmpl->gameObject());
    // The copy must be active to fly, whatever the state of its template.
    copy.SetActive(true);
    Fx_ClampItem* icon = copy.GetComponent<Fx_ClampItem>();
    icon->SetScene(sceneRef());
    // Without a counter the icon stays at its start for the whole flight time and still lands, so
    // the reward is not lost.
    const engine::Vec3 to = target ? target->transform().position() : from;
    icon->OnRun(from, to, duration, delay, std::move(done), value);
}

void FxManager::OnFlightLanded(CollectBurst& burst) {
    if (burst.settled) return;
    if (burst.landingSound && burst.itemID == ItemID::COIN) services().audio().PlaySound(kGetCoinSound);
    // Amounts go by order of landing, not by icon: the first to land takes amount 0, whichever it
    // is. The total comes out the same.
    const int amount = burst.split.AmountOf(burst.landed);
    ++burst.landed;
    const bool last = burst.landed >= burst.split.flights;
    Credit(burst.itemID, amount);
    burst.credited += amount;
    Save();
    // The flag and the save come before the completion, which may start a new burst or leave
    // the scene.
    isCollectRunning = false;
    if (!last) return;
    burst.settled = true;
    std::function<void()> completed = std::move(burst.onCompleted);
    // `burst` stays valid after this, since the landing callback still holds it. The completion
    // was moved out beforehand and runs last, so nothing here touches the manager after it.
    std::erase_if(bursts_, [&](const auto& b) { return b.get() == &burst; });
    if (completed) completed();
}

void FxManager::SettleFlyingBursts() {
    int settled = 0;
    for (const auto& burst : bursts_) {
        if (burst->settled) continue;
        // Marked first, so a landing that still comes in returns at once and cannot credit the
        // same amount twice.
        burst->settled = true;
        // A burst of 25 with 9 credited gets the other 16 in one step.
        const int rest = burst->split.Total() - burst->credited;
        if (rest > 0 && Credit(burst->itemID, rest)) ++settled;
    }
    bursts_.clear();
    // Counts only bursts whose credit reached a profile, so without one there is no save and no
    // message.
    if (settled == 0) return;
    Save();
    engine::Log::Info("FxManager: rewards still in the air were credited and saved (" +
                      std::to_string(settled) + " burst(s))");
}

void FxManager::OnDestroy() { SettleFlyingBursts(); }

}  // namespace slowshot
