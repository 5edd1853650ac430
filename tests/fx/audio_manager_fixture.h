#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/backend_null_audio.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "fx/audio_manager.h"
#include "support/engine_fixture.h"

namespace audio_testing {

inline slowshot::ClipRef MakeClip(std::string name, float seconds) {
    return std::make_shared<const engine::AudioClip>(
        std::move(name), 1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 3277));
}

/// A small catalogue: the menu and level tracks, a boss track with two clips, a sound with one
/// clip, one with two, and entries without clips.
inline slowshot::AudioCatalogue MakeTinyCatalogue() {
    slowshot::AudioCatalogue c;
    c.musics = {{"Nhac_Menu", {MakeClip("menu", 8.0f)}, true},
                {"Nhac_Nen", {MakeClip("nen", 8.0f)}, true},
                {"Nhac_Boss", {MakeClip("boss-a", 8.0f), MakeClip("boss-b", 8.0f)}, true},
                {"Silent_Track", {}, true}};
    c.sounds = {{"Button_Click", {MakeClip("click", 0.1f)}},
                {"Enemy_Hit", {MakeClip("hit-1", 0.2f), MakeClip("hit-2", 0.2f)}},
                {"Hollow", {}}};
    return c;
}

/// A fresh engine, preference store and null audio backend per test, with the manager made on
/// demand so a test can set the stored volumes first.
class AudioManagerTest : public testing_support::EngineTest {
protected:
    AudioManagerTest() {
        engine::Preferences::Install(nullptr);
        auto backend = std::make_unique<engine::NullAudioBackend>();
        audio = backend.get();
        engine::Audio::Install(std::move(backend));
    }
    ~AudioManagerTest() override {
        engine.reset();  // the manager goes before its backend
        engine::Audio::Install(nullptr);
    }

    /// Makes the manager and runs its first frame (its start-up).
    slowshot::AudioManager& Wake() {
        manager = &engine::GameObject::Create("AudioManager")
                       .AddComponent<slowshot::AudioManager>(MakeTinyCatalogue());
        Step();
        return *manager;
    }

    std::string MusicName() const { return audio->ClipName(audio->music()); }
    size_t Started(std::string_view clip) const {
        size_t n = 0;
        for (const auto& s : audio->startedSounds()) n += audio->ClipName(s.clip) == clip;
        return n;
    }

    engine::NullAudioBackend* audio = nullptr;
    slowshot::AudioManager* manager = nullptr;
};

}  // namespace audio_testing
