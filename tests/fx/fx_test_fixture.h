#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/pool_manager.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "fx/fx_manager.h"
#include "fx/fx_templates.h"
#include "meta/current_user.h"
#include "meta/true_time.h"
#include "meta/user_utils.h"
#include "support/engine_fixture.h"
#include "support/fakes.h"

namespace fxtest {

/// The in-memory store, counting how often the profile is written.
class CountingStore final : public engine::PreferenceStore {
public:
    std::optional<std::string> GetString(std::string_view key) const override {
        return inner_.GetString(key);
    }
    std::optional<int> GetInt(std::string_view key) const override { return inner_.GetInt(key); }
    std::optional<float> GetFloat(std::string_view key) const override { return inner_.GetFloat(key); }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    bool SetString(std::string_view key, std::string_view value) override {
        return inner_.SetString(key, value);
    }
    bool SetInt(std::string_view key, int value) override { return inner_.SetInt(key, value); }
    bool SetFloat(std::string_view key, float value) override { return inner_.SetFloat(key, value); }
    bool DeleteKey(std::string_view key) override { return inner_.DeleteKey(key); }
    bool Apply(const engine::PreferenceBatch& batch) override {
        for (const auto& w : batch.writes())
            if (w.key == slowshot::UserUtils::userSaveKey) ++profileSaves;
        return inner_.Apply(batch);
    }

    int profileSaves = 0;

private:
    engine::MemoryPreferenceStore inner_;
};

/// A particle effect whose burst of 3 lives a quarter second (16 steps).
inline slowshot::FxParticleDef QuarterSecondBurst(int32_t id) {
    slowshot::FxParticleDef def;
    def.id = id;
    def.emitter.duration = 0.05f;
    def.emitter.bursts = {{0.0f, 3}};
    def.emitter.lifetime = {0.25f, 0.25f};
    return def;
}

/// A clip named "Show" of `seconds`, with an "OnComplete" event at its end.
inline engine::AnimationClip ShowClip(float seconds) {
    engine::AnimationClip clip;
    clip.name = "Show";
    clip.frames.resize(1);
    clip.frames[0].duration = seconds;
    clip.frames[0].shapes = {engine::Shape::MakeCircle({}, 0.5f)};
    clip.events = {{seconds, "OnComplete"}};
    return clip;
}

/// A headless engine, a counting preference store, a live profile with 100 coins and 5 gems, a
/// scene with a pool and the shared fakes (the sounds played), and a seeded random source.
class FxTest : public testing_support::EngineTest {
protected:
    static constexpr int kStartCoins = 100;
    static constexpr int kStartGems = 5;

    void SetUp() override {
        auto owned = std::make_unique<CountingStore>();
        store = owned.get();
        previousStore_ = engine::Preferences::Install(std::move(owned));
        engine::Device::Current().installId = "device-1";
        slowshot::TrueTime::Reset();
        slowshot::CurrentUser::onEarnCoin = nullptr;
        slowshot::CurrentUser::SetMain(std::make_unique<slowshot::CurrentUser>("device-1"));
        user().Set(slowshot::ItemID::COIN, kStartCoins);
        user().Set(slowshot::ItemID::GEM, kStartGems);
        NewPool();
        engine::Random::SetSource(std::make_unique<engine::SeededRandomSource>(3));
    }
    void TearDown() override {
        engine.reset();  // scene objects go while the profile and the fakes still exist
        slowshot::CurrentUser::onEarnCoin = nullptr;
        slowshot::CurrentUser::SetMain(nullptr);
        slowshot::TrueTime::Reset();
        engine::Preferences::Install(std::move(previousStore_));
    }

    /// A fresh engine and the profile, saves, sounds and clock of the start (for tables of cases).
    void Restart() {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        NewPool();
        user().Set(slowshot::ItemID::COIN, kStartCoins);
        user().Set(slowshot::ItemID::GEM, kStartGems);
        store->profileSaves = 0;
        audio.sounds.clear();
        framesDone_ = 0;
    }

    static slowshot::CurrentUser& user() { return *slowshot::CurrentUser::main(); }
    /// The count of `item` in the profile as last saved (0 when never saved).
    static int Saved(slowshot::ItemID item) {
        if (!engine::Preferences::Store().HasKey(slowshot::UserUtils::userSaveKey)) return 0;
        auto saved = slowshot::UserUtils::ReadProfileFromDevice();
        auto it = saved->inventory.find(item);
        return it == saved->inventory.end() ? 0 : it->second;
    }

    /// Steps whole frames until `seconds` have passed since the test's start.
    void StepTo(double seconds) {
        const int target = static_cast<int>(std::lround(seconds / kDelta));
        Step(target - framesDone_);
        framesDone_ = target;
    }
    void StepFor(double seconds) { StepTo(framesDone_ * static_cast<double>(kDelta) + seconds); }

    /// A manager wired with small templates: quarter-second particle effects (blood 1, ground 2,
    /// smoke 3, reborn 4 and 5, barrel 6, trap 7), a half-second badge (id 1) and text (id 1), a
    /// coin icon that vanishes on landing and a gem icon with landing particles; the counters at
    /// (-5, 4) and (5, 4).
    slowshot::FxManager& MakeManager() {
        auto& go = engine::GameObject::Create("FxManager");
        go.SetActive(false);
        auto& m = go.AddComponent<slowshot::FxManager>();
        m.SetScene(scene);
        engine::Transform* here = &go.transform();
        m.fxBlood = &slowshot::BuildFxParticle("fxBlood", QuarterSecondBurst(1), here);
        m.fxGround = &slowshot::BuildFxParticle("fxGround", QuarterSecondBurst(2), here);
        m.fxSmoke = &slowshot::BuildFxParticle("fxSmoke", QuarterSecondBurst(3), here);
        m.fxPlayerReborn = &slowshot::BuildFxParticle("fxPlayerReborn", QuarterSecondBurst(4), here);
        m.fxEnemyReborn = &slowshot::BuildFxParticle("fxEnemyReborn", QuarterSecondBurst(5), here);
        m.fxBarrelExplosion = &slowshot::BuildFxParticle("fxThungNo", QuarterSecondBurst(6), here);
        m.fxNo = &slowshot::BuildFxParticle("fxNo", QuarterSecondBurst(7), here);
        slowshot::FxAnimationDef badge;
        badge.id = 1;
        badge.clips = {ShowClip(0.5f)};
        m.fxHeadShot = &slowshot::BuildFxAnimation("fxHeadShot", badge, here);
        slowshot::FxTextDef text;
        text.id = 1;
        text.text = "NO AMMO";
        text.clips = {ShowClip(0.5f)};
        m.fxNoAmmo = &slowshot::BuildFxText("fxNoAmmo", text, here);
        text.id = 2;
        text.text = "CHECKPOINT";
        m.fxCheckPoint = &slowshot::BuildFxText("fxCheckPoint", text, here);
        slowshot::FxClampItemDef coin;
        coin.icon = {engine::Shape::MakeCircle({}, 0.3f)};
        coin.txtValue = slowshot::FxCountTextDef{};
        m.fxClampCoin = &slowshot::BuildFxClampItem("fxClampCoin", coin, here);
        slowshot::FxClampItemDef gem = coin;
        gem.particleDone = QuarterSecondBurst(0).emitter;
        gem.particleDone->useUnscaledTime = true;
        gem.audioStart = "Item_Fly";
        gem.audioClip = "Get_Gem";
        m.fxClampGem = &slowshot::BuildFxClampItem("fxClampGem", gem, here);
        auto& coinCounter = engine::GameObject::Create("CoinCounter");
        coinCounter.transform().SetPosition(engine::Vec3{-5.0f, 4.0f, 0.0f});
        auto& gemCounter = engine::GameObject::Create("GemCounter");
        gemCounter.transform().SetPosition(engine::Vec3{5.0f, 4.0f, 0.0f});
        m.tfCoin = &coinCounter;
        m.tfGem = &gemCounter;
        go.SetActive(true);
        return m;
    }

    /// Flying icons alive now.
    size_t FlyingIcons() const { return engine->FindObjectsOfType<slowshot::Fx_ClampItem>().size(); }

    /// The manager with the shipped templates (it lays them out as it wakes).
    slowshot::FxManager& ShippedManager() {
        auto& go = engine::GameObject::Create("FxManager");
        go.SetActive(false);
        auto& m = go.AddComponent<slowshot::FxManager>();
        m.SetScene(scene);
        go.SetActive(true);
        return m;
    }
    void NewPool() {
        scene->pools = &engine::GameObject::Create("PoolManager").AddComponent<slowshot::PoolManager>();
    }
    slowshot::PoolManager& pool() { return *scene->pools; }

    CountingStore* store = nullptr;
    testing_support::TestScene fakes;
    const std::shared_ptr<slowshot::SceneContext>& scene = fakes.scene;
    testing_support::FakeServices& audio = fakes.services;

private:
    std::unique_ptr<engine::PreferenceStore> previousStore_;
    int framesDone_ = 0;
};

}  // namespace fxtest
