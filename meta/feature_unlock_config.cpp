/*
 * Decides whether a menu feature is open at the player's level, using a table loaded from JSON.
 * The short IsUnlocked takes the mode and level of the live profile and passes them to the full
 * one, which looks the feature up with Find. Parsing goes through ReadFeatureUnlocks, which first
 * checks each entry and then whether the list covers the known features.
 */
#include "meta/feature_unlock_config.h"

#include <array>

#include "meta/current_user.h"
#include "meta/profile_assistant.h"

namespace slowshot {
namespace {

// These spellings are matched exactly, including case. The array length also sizes the `seen`
// counters, which are indexed by enum value, so a new feature needs a name here and the values
// must stay contiguous from 0.
constexpr EnumName<FeatureID> kFeatureNames[] = {
    {FeatureID::Story, "Story"},       {FeatureID::Base, "Base"},
    {FeatureID::Missions, "Missions"}, {FeatureID::Outfits, "Outfits"},
    {FeatureID::Weapons, "Weapons"},   {FeatureID::DailyGift, "DailyGift"},
    {FeatureID::Shop, "Shop"},         {FeatureID::LeaderBoard, "LeaderBoard"},
};

}  // namespace

std::span<const EnumName<FeatureID>> FeatureIDNames() { return kFeatureNames; }

const FeatureUnlock* FeatureUnlockConfig::Find(FeatureID feature) const {
    for (const auto& f : featureUnlocks)
        if (f.featureID == feature) return &f;
    return nullptr;
}

bool FeatureUnlockConfig::IsUnlocked(FeatureID feature, GameMode activeMode, int32_t userLevel) const {
    // Tested before the lookup, so the table has no influence in this mode.
    if (activeMode == GameMode::Head_Shot) return true;
    const FeatureUnlock* f = Find(feature);
    return !f || userLevel >= f->unlockLevel;
}

bool FeatureUnlockConfig::IsUnlocked(FeatureID feature) const {
    const CurrentUser* user = CurrentUser::main();
    // With no profile loaded, level 1 opens just the features whose unlock level is 1, plus those
    // without an entry.
    return IsUnlocked(feature, ProfileAssistant::ActiveGameMode(), user ? user->level() : 1);
}

namespace {

void ReadFeatureUnlocks(ConfigReader& r, const engine::JsonValue& root, FeatureUnlockConfig& config) {
    std::array<int, std::size(kFeatureNames)> seen{};
    if (const auto* list = r.ReadArray(root, "", "featureUnlocks")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = ConfigReader::At("featureUnlocks", i);
            const auto* entry = r.AsObject((*list)[i], path);
            if (!entry) continue;
            FeatureUnlock f;
            r.ReadString(*entry, path, "name", f.name);
            const bool known =
                r.ReadEnum(*entry, path, "featureID", FeatureIDNames(), "FeatureID", f.featureID);
            if (r.ReadInt(*entry, path, "unlockLevel", f.unlockLevel) && f.unlockLevel < 1)
                r.Fail(ConfigReader::Join(path, "unlockLevel"), "must be at least 1");
            // `known` keeps a bad name from being counted as Story, the default of `featureID`.
            // The counter is compared before it is raised: the first entry sees 0 and passes, the
            // second sees 1 and is reported.
            if (known && seen[static_cast<std::size_t>(f.featureID)]++ > 0)
                r.Fail(ConfigReader::Join(path, "featureID"), "lists a feature a second time");
            config.featureUnlocks.push_back(std::move(f));
        }
    }
    // Gaps are looked for only when nothing has failed so far. A misspelt feature name would
    // otherwise be reported twice, once as unknown and once as a missing entry. An empty but valid
    // list reaches this point and gets one fault per feature.
    if (!r.failed())
        for (const auto& n : kFeatureNames)
            if (seen[static_cast<std::size_t>(n.value)] == 0)
                r.Fail("featureUnlocks", "has no entry for feature '" + std::string(n.name) + "'");
}

}  // namespace

engine::LoadResult<FeatureUnlockConfig> FeatureUnlockConfig::Parse(std::string_view text,
                                                                   std::string_view file) {
    return ConfigReader::ParseFile<FeatureUnlockConfig>(text, file, ReadFeatureUnlocks);
}

}  // namespace slowshot
