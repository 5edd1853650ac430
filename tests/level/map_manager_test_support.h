#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "common/input_manager.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/json.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preferences.h"
#include "game/base_scene.h"
#include "level/map_data.h"
#include "level/map_manager.h"
#include "meta/current_user.h"
#include "meta/live_profile.h"
#include "meta/profile_assistant.h"
#include "meta/true_time.h"
#include "support/engine_fixture.h"
#include "support/fakes.h"

namespace level_test {

/// A catalogue with one chapter per entry of `sizes` (ids 0, 1, ...), its levels numbered from 1
/// across chapters, paths "{root}/Chapter{n}/Map_{id}". `bossEvery` > 0 makes every such level a boss.
inline slowshot::MapData MakeCatalogue(std::initializer_list<int> sizes, std::string root = "Maps/Test",
                                       int bossEvery = 0) {
    slowshot::MapData data;
    data.rootPath = std::move(root);
    int chapterId = 0;
    for (int size : sizes) {
        slowshot::Chapter c;
        c.id = chapterId++;
        c.name = "Chapter " + std::to_string(c.id + 1);
        c.icon = "icon_" + std::to_string(c.id);
        for (int i = 0; i < size; ++i) c.maps.emplace_back();
        data.chapters.push_back(std::move(c));
    }
    data.RenumberMaps();
    if (bossEvery > 0)
        for (auto& c : data.chapters)
            for (auto& m : c.maps) m.isBossMap = m.id % bossEvery == 0;
    return data;
}

/// A map file: one straight segment from (0, 0) to (length, 0) and `checkPoints` checkpoints along it.
inline engine::JsonValue TinyMap(int id, int checkPoints = 0, float length = 10.0f) {
    using Json = engine::JsonValue;
    auto point = [](float x) { return Json::MakeArray({x, 0}); };
    Json map = Json::MakeObject({{"id", id}});
    map.Set("segments", Json::MakeArray({Json::MakeObject(
                            {{"points", Json::MakeArray({point(0), point(length / 3), point(2 * length / 3),
                                                         point(length)})}})}));
    Json list = Json::MakeArray();
    for (int i = 1; i <= checkPoints; ++i)
        list.PushBack(Json::MakeObject({{"id", i}, {"position", point(length * i / (checkPoints + 1))}}));
    map.Set("checkPoints", std::move(list));
    return map;
}

/// An engine, an in-memory preference store, a new default profile owned by a ProfileAssistant
/// (Normal mode) that the scene's services read, the shared fakes for the rest, a MapManager on its
/// own object, and an assets folder of the test's own for map files (the shipped configuration is
/// not visible there).
class RegistryTest : public testing_support::EngineTest {
protected:
    RegistryTest() {
        previousRoot_ = engine::Assets::Root();
        assets_ = std::filesystem::temp_directory_path() /
                  ("slowshot-level-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        std::filesystem::create_directories(assets_);
        engine::Assets::SetRoot(assets_);
        previousStore_ = engine::Preferences::Install(std::make_unique<engine::MemoryPreferenceStore>());
        slowshot::CurrentUser::SetMain(nullptr);
        slowshot::TrueTime::Reset();
        assistant =
            &engine::GameObject::Create("ProfileAssistant").AddComponent<slowshot::ProfileAssistant>();
        slowshot::InstallLiveProfile(*scene->services);
        maps = &engine::GameObject::Create("MapManager").AddComponent<slowshot::MapManager>();
        maps->SetScene(scene);
        scene->maps = maps;
    }
    ~RegistryTest() override {
        engine.reset();
        slowshot::CurrentUser::SetMain(nullptr);
        slowshot::TrueTime::Reset();
        engine::Preferences::Install(std::move(previousStore_));
        engine::Assets::SetRoot(previousRoot_);
        std::filesystem::remove_all(assets_);
        slowshot::BaseScene::lastSceneName = slowshot::SceneName::SplashScreen;
    }

    /// Writes `content` as the asset `path` (no extension) of the test's folder.
    void WriteAsset(const std::string& path, const engine::JsonValue& content) {
        const auto file = assets_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << content.Dump();
    }
    /// A tiny map file at the path of every level of `data`, each with its own id.
    void WriteMaps(const slowshot::MapData& data, int checkPoints = 0) {
        for (const auto& c : data.chapters)
            for (const auto& m : c.maps) WriteAsset(m.path, TinyMap(m.id, checkPoints));
    }
    /// An input manager whose frame time the map's followers read.
    slowshot::InputManager& Input(float deltaTime) {
        if (!input_) {
            input_ = &engine::GameObject::Create("InputManager").AddComponent<slowshot::InputManager>();
            input_->SetScene(scene);
            scene->input = input_;
        }
        input_->deltaTime = deltaTime;
        return *input_;
    }

    slowshot::CurrentUser& user() { return *slowshot::CurrentUser::main(); }
    /// Makes `level` the profile's current level in the active mode.
    void PutProfileAt(int level) { assistant->UnlockToLevel(level); }
    void SetMode(slowshot::GameMode mode) { assistant->gameMode = mode; }

    testing_support::CallLog log;
    testing_support::TestScene test{&log};
    const std::shared_ptr<slowshot::SceneContext>& scene = test.scene;
    slowshot::ProfileAssistant* assistant;
    slowshot::MapManager* maps;

private:
    static inline int counter_ = 0;
    std::filesystem::path previousRoot_;
    std::filesystem::path assets_;
    std::unique_ptr<engine::PreferenceStore> previousStore_;
    slowshot::InputManager* input_ = nullptr;
};

}  // namespace level_test
