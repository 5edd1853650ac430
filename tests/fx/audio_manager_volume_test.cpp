/*
 * Checks that the music and sound volumes agree between the preference store, the manager's
 * getters and the audio backend. A change through the manager has to show up in the store and the
 * backend without a frame being stepped, and values from outside the range 0 to 1 are brought into
 * it. The last test takes the whole engine down and builds it again on the same store file, to
 * show that the volumes outlive it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "audio_manager_fixture.h"
#include "engine/platform/sqlite_preference_store.h"

namespace {

using audio_testing::AudioManagerTest;

TEST_F(AudioManagerTest, FreshInstallPlaysBothAtFull) {
    Wake();
    EXPECT_EQ(manager->musicVolume(), 1.0f);
    EXPECT_EQ(manager->soundVolume(), 1.0f);
    EXPECT_EQ(audio->soundVolume(), 1.0f);
}

TEST_F(AudioManagerTest, ChangesAreStoredAndAppliedAtOnce) {
    Wake();
    manager->ChangeMusicVolume(0.25f);
    manager->ChangeSFXVolume(0.5f);
    // The fallback of -1 lies outside the stored range, so a missing key cannot pass for a saved
    // volume.
    EXPECT_FLOAT_EQ(engine::Preferences::Store().GetFloat("Music Volume", -1), 0.25f);
    EXPECT_FLOAT_EQ(engine::Preferences::Store().GetFloat("SFX Volume", -1), 0.5f);
    EXPECT_EQ(audio->musicVolume(), 0.25f);
    EXPECT_EQ(audio->soundVolume(), 0.5f);
    // Read from the store every time: another writer is seen at once.
    engine::Preferences::Store().SetFloat("SFX Volume", 0.75f);
    EXPECT_EQ(manager->soundVolume(), 0.75f);
}

TEST_F(AudioManagerTest, VolumesOutsideZeroToOneAreClamped) {
    struct Case {
        const char* name;
        float given, stored;
    };
    Wake();
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
    // it has to end as 0, the silent side.
    for (const Case& c :
         {Case{"above", 3.0f, 1.0f}, Case{"below", -0.5f, 0.0f}, Case{"not a number", NAN, 0.0f}}) {
        SCOPED_TRACE(c.name);
        manager->ChangeMusicVolume(c.given);
        manager->ChangeSFXVolume(c.given);
        EXPECT_EQ(engine::Preferences::Store().GetFloat("Music Volume", -1), c.stored);
        EXPECT_EQ(engine::Preferences::Store().GetFloat("SFX Volume", -1), c.stored);
        EXPECT_EQ(audio->musicVolume(), c.stored);
    }
    engine::Preferences::Store().SetFloat("Music Volume", 7.0f);  // written by something else
    // The getter clamps as well: the store still holds 7, but 1 is read.
    EXPECT_EQ(manager->musicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, HalfVolumeReadsAsHalf) {
    engine::Preferences::Store().SetFloat("SFX Volume", 0.5f);
    Wake();
    EXPECT_EQ(manager->soundVolume(), 0.5f);
    EXPECT_EQ(audio->soundVolume(), 0.5f);
}

TEST_F(AudioManagerTest, VolumesPersistAcrossARestart) {
    const auto file = std::filesystem::temp_directory_path() / "slowshot_audio_volume_test.db";
    // A file left by an interrupted run would bring its own volumes into this one.
    std::filesystem::remove(file);
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    engine::Preferences::Install(std::move(store));
    Wake();
    manager->ChangeMusicVolume(0.0f);
    manager->ChangeSFXVolume(0.3f);

    // A new process: a new engine, store, backend and manager.
    engine.reset();
    // The old engine was reset first because assigning over it would construct the new one while
    // the old still lived.
    engine = std::make_unique<engine::Engine>();
    engine::Preferences::Install(engine::SqlitePreferenceStore::Open(file, &error));
    // A fresh backend knows nothing of the earlier 0.3, so the value checked below has to come
    // from the file.
    auto backend = std::make_unique<engine::NullAudioBackend>();
    audio = backend.get();
    engine::Audio::Install(std::move(backend));
    Wake();
    Step(40);
    EXPECT_EQ(manager->musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(manager->soundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->soundVolume(), 0.3f);
    EXPECT_EQ(audio->music(), 0);  // music off: nothing was started

    // The store is let go before the file is deleted, as some platforms refuse to remove an open
    // file.
    engine::Preferences::Install(nullptr);
    std::filesystem::remove(file);
}

}  // namespace
