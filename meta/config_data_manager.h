#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/singleton.h"
#include "engine/core/assets.h"
#include "meta/daily_gift_data_manager.h"
#include "meta/feature_unlock_config.h"
#include "meta/game_config.h"
#include "meta/gun_data_manager.h"
#include "meta/outfit_data_manager.h"
#include "meta/sprite_manager.h"
#include "meta/ui_gun_data.h"

namespace slowshot {

/// Reads the JSON asset at `path` (under assets/, no extension) and parses it as a T.
template <class T>
engine::LoadResult<T> LoadConfigAsset(std::string_view path) {
    auto text = engine::Assets::ReadText(path, ".json");
    if (!text.ok()) return engine::LoadResult<T>::Fail(text.error);
    return T::Parse(*text.value, std::string(path) + ".json");
}

/// What loading every configuration asset at start-up came to.
struct ConfigLoadReport {
    /// One entry per asset that failed; each names its file and field.
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
    std::string Message() const;
};

/// The one place that loads the configuration assets. Each accessor loads its asset on first use
/// and keeps it for the run; later calls return the same object. An asset that cannot be loaded
/// gives null (and an error line) and is tried again on the next call.
class ConfigDataManager : public Singleton<ConfigDataManager> {
public:
    static constexpr std::string_view kFeatureUnlockConfigPath = "ConfigData/FeatureUnlockConfig";
    static constexpr std::string_view kWeaponConfigPath = "ConfigData/WeaponConfig";
    static constexpr std::string_view kOutfitConfigPath = "ConfigData/OutfitConfig";
    static constexpr std::string_view kSpriteManagerPath = "ConfigData/SpriteManager";
    static constexpr std::string_view kGameConfigPath = "ConfigData/GameConfig";
    static constexpr std::string_view kDailyGiftDataManagerPath = "ConfigData/DailyGiftDataManager";
    static constexpr std::string_view kUIGunDataPath = "ConfigData/UIGunData";

    const FeatureUnlockConfig* GetFeatureUnlockConfig();
    /// Not const: the end-of-level weapon shop adds its picks to `ignoreItems` for the run.
    GunDataManager* GetWeaponDataManager();
    OutfitDataManager* GetOutfitDataManager();
    const SpriteManager* GetSpriteManager();
    const GameConfig* GetGameConfig();
    const DailyGiftDataManager* GetDailyGiftDataManager();
    const UIGunData* GetUIGunData();

    /// Loads every asset not loaded yet. The game refuses to start unless the report is ok.
    ConfigLoadReport LoadAll();
    /// Forgets every loaded asset; the next access loads again.
    void Clear();

private:
    template <class T>
    T* Get(std::unique_ptr<T>& slot, std::string_view path, std::string* error);

    std::unique_ptr<FeatureUnlockConfig> featureUnlockConfig_;
    std::unique_ptr<GunDataManager> weaponDataManager_;
    std::unique_ptr<OutfitDataManager> outfitDataManager_;
    std::unique_ptr<SpriteManager> spriteManager_;
    std::unique_ptr<GameConfig> gameConfig_;
    std::unique_ptr<DailyGiftDataManager> dailyGiftDataManager_;
    std::unique_ptr<UIGunData> uiGunData_;
};

}  // namespace slowshot
