/*
 * Loads the table of daily gifts from JSON and looks up the gift of a given day. Parse hands
 * ReadDailyGifts to ConfigReader::ParseFile, which supplies the reader and an empty table. Faults
 * are recorded and reading continues, so one load can report several; a table with any fault is
 * never returned. Callers then take a day with GetDay and turn its two parallel lists into pairs
 * with Rewards.
 */
#include "meta/daily_gift_data_manager.h"

#include "meta/config_reader.h"
#include "meta/item_id_names.h"

namespace slowshot {

std::vector<RewardData> DailyGiftData::Rewards() const {
    std::vector<RewardData> out;
    // Stops at the end of the shorter list, so a day built by hand with uneven lists yields only
    // its complete pairs.
    for (std::size_t i = 0; i < items.size() && i < values.size(); ++i) out.push_back({items[i], values[i]});
    return out;
}

const DailyGiftData* DailyGiftDataManager::GetDay(int day) const {
    // Values below 1 are rejected before the cast, which would turn a negative day into a huge
    // unsigned number. In a seven-day table, day 7 gives position 6, while 0 and 8 give null.
    if (day < 1 || static_cast<std::size_t>(day) > dailyGiftDataCollection.size()) return nullptr;
    return &dailyGiftDataCollection[static_cast<std::size_t>(day - 1)];
}

namespace {

void ReadDailyGifts(ConfigReader& r, const engine::JsonValue& root, DailyGiftDataManager& m) {
    if (const auto* days = r.ReadArray(root, "", "dailyGiftDataCollection")) {
        if (days->size() != DailyGiftDataManager::kDays)
            r.Fail("dailyGiftDataCollection", "holds " + std::to_string(days->size()) +
                                                  " days; the gift runs " +
                                                  std::to_string(DailyGiftDataManager::kDays));
        for (std::size_t d = 0; d < days->size(); ++d) {
            const std::string path = ConfigReader::At("dailyGiftDataCollection", d);
            const auto* o = r.AsObject((*days)[d], path);
            if (!o) continue;
            DailyGiftData day;
            const std::string itemsPath = ConfigReader::Join(path, "items");
            const std::string valuesPath = ConfigReader::Join(path, "values");
            const auto* items = r.ReadArray(*o, path, "items");
            const auto* values = r.ReadArray(*o, path, "values");
            if (items) {
                if (items->empty()) r.Fail(itemsPath, "is empty; every day gives something");
                for (std::size_t i = 0; i < items->size(); ++i) {
                    ItemID id{};
                    const std::string p = ConfigReader::At(itemsPath, i);
                    // An unreadable id is skipped, which shifts the later items in `day.items`.
                    // The recorded fault keeps that misaligned day from being returned.
                    if (!r.AsItemID((*items)[i], p, id)) continue;
                    if (id != ItemID::COIN && id != ItemID::GEM && !IsOutfitItem(id) && !IsWeaponItem(id))
                        r.Fail(p, "names '" + std::string(ItemIDName(id)) + "', which cannot be given");
                    day.items.push_back(id);
                }
            }
            if (values) {
                for (std::size_t i = 0; i < values->size(); ++i) {
                    int32_t v = 0;
                    const std::string p = ConfigReader::At(valuesPath, i);
                    // The range is tested only after a successful read; otherwise the initial 0
                    // would add a second fault for the same entry.
                    if (r.AsInt((*values)[i], p, v) && v < 1) r.Fail(p, "must be at least 1");
                    day.values.push_back(v);
                }
            }
            // Compares the JSON arrays rather than the lists in `day`, because skipped ids make
            // `day.items` shorter. With three items, one unreadable, and three values, only the
            // bad id is reported, not a length mismatch.
            if (items && values && items->size() != values->size())
                r.Fail(valuesPath, "holds " + std::to_string(values->size()) + " amounts for " +
                                       std::to_string(items->size()) + " items");
            m.dailyGiftDataCollection.push_back(std::move(day));
        }
    }
}

}  // namespace

engine::LoadResult<DailyGiftDataManager> DailyGiftDataManager::Parse(std::string_view text,
                                                                     std::string_view file) {
    return ConfigReader::ParseFile<DailyGiftDataManager>(text, file, ReadDailyGifts);
}

}  // namespace slowshot
