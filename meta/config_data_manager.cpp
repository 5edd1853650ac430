/*
 * Loads configuration assets on demand and keeps each in its own slot. The accessors and LoadAll
 * share one template, which returns a filled slot at once and otherwise reads and parses the
 * asset. A failure goes to the log when an accessor asked, or into the report when LoadAll did.
 */
#include "meta/config_data_manager.h"

#include "engine/core/log.h"

namespace slowshot {

// Puts one error on each line with no trailing newline; an ok report gives an empty string.
std::string ConfigLoadReport::Message() const {
    std::string out;
    for (const auto& e : errors) {
        if (!out.empty()) out += '\n';
        out += e;
    }
    return out;
}

// Defined here and not in the header, which works because its callers are all in this file.
template <class T>
T* ConfigDataManager::Get(std::unique_ptr<T>& slot, std::string_view path, std::string* error) {
    if (slot) return slot.get();
    auto loaded = LoadConfigAsset<T>(path);
    if (!loaded.ok()) {
        if (error)
            *error = loaded.error;
        else
            engine::Log::Error(loaded.error);
        // The slot stays empty, which is what makes the next call try again.
        return nullptr;
    }
    slot = std::make_unique<T>(std::move(*loaded.value));
    return slot.get();
}

const FeatureUnlockConfig* ConfigDataManager::GetFeatureUnlockConfig() {
    return Get(featureUnlockConfig_, kFeatureUnlockConfigPath, nullptr);
}
GunDataManager* ConfigDataManager::GetWeaponDataManager() {
    return Get(weaponDataManager_, kWeaponConfigPath, nullptr);
}
OutfitDataManager* ConfigDataManager::GetOutfitDataManager() {
    return Get(outfitDataManager_, kOutfitConfigPath, nullptr);
}
const SpriteManager* ConfigDataManager::GetSpriteManager() {
    return Get(spriteManager_, kSpriteManagerPath, nullptr);
}
const GameConfig* ConfigDataManager::GetGameConfig() { return Get(gameConfig_, kGameConfigPath, nullptr); }
const DailyGiftDataManager* ConfigDataManager::GetDailyGiftDataManager() {
    return Get(dailyGiftDataManager_, kDailyGiftDataManagerPath, nullptr);
}
const UIGunData* ConfigDataManager::GetUIGunData() { return Get(uiGunData_, kUIGunDataPath, nullptr); }

// Goes on after a failure, so one run reports every bad asset: two failures out of seven give two
// errors and five filled slots. A new asset needs a line here and in Clear.
ConfigLoadReport ConfigDataManager::LoadAll() {
    ConfigLoadReport report;
    auto load = [&](auto& slot, std::string_view path) {
        std::string error;
        if (!Get(slot, path, &error)) report.errors.push_back(std::move(error));
    };
    load(featureUnlockConfig_, kFeatureUnlockConfigPath);
    load(weaponDataManager_, kWeaponConfigPath);
    load(outfitDataManager_, kOutfitConfigPath);
    load(spriteManager_, kSpriteManagerPath);
    load(gameConfig_, kGameConfigPath);
    load(dailyGiftDataManager_, kDailyGiftDataManagerPath);
    load(uiGunData_, kUIGunDataPath);
    return report;
}

// Destroys the objects, so pointers returned by the accessors earlier must not be used afterwards.
// Changes made to them in memory are lost too.
void ConfigDataManager::Clear() {
    featureUnlockConfig_.reset();
    weaponDataManager_.reset();
    outfitDataManager_.reset();
    spriteManager_.reset();
    gameConfig_.reset();
    dailyGiftDataManager_.reset();
    uiGunData_.reset();
}

}  // namespace slowshot
