/*
 * Turns the icon asset's JSON into two lists, normal and locked icons, and looks pictures up in
 * them by item id. Parse fills both lists through the same reader and runs Validate only on an ok
 * result, so a refused asset logs no missing-picture warnings. Lookups scan linearly and return
 * pointers into the lists, valid only while the list is left unchanged.
 */
#include "meta/sprite_manager.h"

#include "engine/core/log.h"
#include "meta/config_reader.h"
#include "meta/item_id_names.h"

namespace slowshot {
namespace {

// The first entry with the id decides: if it has no picture the answer is null, even when a later
// duplicate has one.
const ItemIcon* FirstSprite(const std::vector<ItemSprite>& list, ItemID id) {
    for (const auto& e : list)
        if (e.ID == id) return e.sprite ? &*e.sprite : nullptr;
    return nullptr;
}

void ValidateList(std::vector<ItemSprite>& list, std::string_view missingPrefix) {
    for (auto& e : list) {
        e.name = std::string(ItemIDName(e.ID));
        if (!e.sprite) engine::Log::Warning(std::string(missingPrefix) + e.name);
    }
}

void ReadList(ConfigReader& r, const engine::JsonValue& root, std::string_view key,
              std::vector<ItemSprite>& out) {
    const auto* list = r.ReadArray(root, "", key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = ConfigReader::At(key, i);
        const auto* entry = r.AsObject((*list)[i], path);
        if (!entry) continue;
        ItemSprite s;
        r.ReadItemID(*entry, path, "ID", s.ID);
        if (const auto* sprite = ConfigReader::Optional(*entry, "sprite")) {
            ItemIcon icon;
            if (ItemIcon::Read(r, *sprite, ConfigReader::Join(path, "sprite"), icon))
                s.sprite = std::move(icon);
        }
        // An entry without a picture is still added, so that Validate can name it in its warning.
        out.push_back(std::move(s));
    }
}

}  // namespace

const ItemIcon* SpriteManager::GetSprite(ItemID id) const { return FirstSprite(itemSprites, id); }
const ItemIcon* SpriteManager::GetLockedSprite(ItemID id) const { return FirstSprite(lockedItemSprites, id); }

void SpriteManager::Validate() {
    ValidateList(itemSprites, "@@@@@ thieu sprite ");
    ValidateList(lockedItemSprites, "@@@@@ thieu locked sprite ");
}

engine::LoadResult<SpriteManager> SpriteManager::Parse(std::string_view text, std::string_view file) {
    auto result = ConfigReader::ParseFile<SpriteManager>(
        text, file, [](ConfigReader& r, const engine::JsonValue& root, SpriteManager& m) {
            ReadList(r, root, "itemSprites", m.itemSprites);
            ReadList(r, root, "lockedItemSprites", m.lockedItemSprites);
        });
    if (result.ok()) result.value->Validate();
    return result;
}

}  // namespace slowshot
