/*
 * Reads the list of weapon poses from JSON and finds an entry by weapon id. Parse passes the text
 * to the shared file reader with ReadUIGunValues as the callback that fills the list.
 */
#include "meta/ui_gun_data.h"

#include "meta/config_reader.h"
#include "meta/item_id_names.h"

namespace slowshot {

const UIGunValue* UIGunData::Find(ItemID gunId) const {
    for (const auto& v : listUIGunValues)
        if (v.gunId == gunId) return &v;
    return nullptr;
}

namespace {

void ReadUIGunValues(ConfigReader& r, const engine::JsonValue& root, UIGunData& data) {
    if (const auto* list = r.ReadArray(root, "", "listUIGunValues")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = ConfigReader::At("listUIGunValues", i);
            const auto* o = r.AsObject((*list)[i], path);
            if (!o) continue;
            UIGunValue v;
            r.ReadString(*o, path, "name", v.name);
            // The weapon test applies only to an id that was read successfully, so an unreadable
            // one is not also reported as no weapon.
            if (r.ReadItemID(*o, path, "gunId", v.gunId) && !IsWeaponItem(v.gunId))
                r.Fail(ConfigReader::Join(path, "gunId"),
                       "names '" + std::string(ItemIDName(v.gunId)) + "', which is no weapon");
            // An empty animation name is a failure too, though reading goes on so that later
            // entries are checked.
            if (r.ReadString(*o, path, "anim", v.anim) && v.anim.empty())
                r.Fail(ConfigReader::Join(path, "anim"), "is empty");
            data.listUIGunValues.push_back(std::move(v));
        }
    }
}

}  // namespace

engine::LoadResult<UIGunData> UIGunData::Parse(std::string_view text, std::string_view file) {
    return ConfigReader::ParseFile<UIGunData>(text, file, ReadUIGunValues);
}

}  // namespace slowshot
