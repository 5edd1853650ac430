/*
 * Reads the state-to-animation list out of a skeleton's JSON, checks it against that skeleton and
 * answers lookups on it. Load fetches the text and hands it to Read, then keeps each good list by
 * path for the next character. Read accepts a list whole or not at all, and it enforces the
 * strictly increasing indexes that AnimAssets and At depend on.
 */
#include "combat/skeleton_anim_list.h"

#include <algorithm>
#include <map>
#include <string>

#include "combat/skeleton_names.h"
#include "engine/core/json_reader.h"

namespace slowshot {

std::vector<std::string> SkeletonAnimList::AnimAssets() const {
    std::vector<std::string> out;
    // The last entry has the highest index, so it sets the size. Indexes 0, 2 and 5 give six
    // names, with 1, 3 and 4 left empty.
    if (!entries.empty()) out.resize(static_cast<size_t>(entries.back().index) + 1);
    for (const Entry& e : entries) out[static_cast<size_t>(e.index)] = e.animation;
    return out;
}

const SkeletonAnimList::Entry* SkeletonAnimList::Find(std::string_view state) const {
    // Entries are ordered by index, not by name, so this scans them all; if a name occurs twice,
    // the first wins.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.state == state; });
    return it == entries.end() ? nullptr : &*it;
}

const SkeletonAnimList::Entry* SkeletonAnimList::At(int32_t index) const {
    // The binary search needs the increasing order. It lands on the first index not below the one
    // asked for, which may be a later one: with 0, 2 and 5, asking for 3 finds 5 and returns null.
    auto it = std::lower_bound(entries.begin(), entries.end(), index,
                               [](const Entry& e, int32_t i) { return e.index < i; });
    return it != entries.end() && it->index == index ? &*it : nullptr;
}

engine::LoadResult<SkeletonAnimList> SkeletonAnimList::Read(std::string_view text, std::string file,
                                                            const engine::SkeletonData& skeleton) {
    using Json = engine::JsonValue;
    using R = engine::JsonReader;
    // A list this long is not a state list but a broken file; AnimAssets() would allocate it.
    constexpr int32_t kMaxIndex = 4096;
    R r(std::move(file));
    auto root = r.ParseObject(text);
    if (!root) return engine::LoadResult<SkeletonAnimList>::Fail(r.Message());
    SkeletonAnimList list;
    const std::string field(skeleton_names::kAnimListField);
    const Json* array = r.Field(*root, "", field);
    if (array && (array = r.AsArray(*array, field))) {
        for (size_t i = 0; i < array->size(); ++i) {
            const std::string path = R::At(field, i);
            const Json* obj = r.AsObject((*array)[i], path);
            if (!obj) continue;
            Entry e;
            const Json* index = r.Field(*obj, path, "index");
            const std::string ipath = R::Join(path, "index");
            if (index && r.AsInt(*index, ipath, e.index)) {
                // The limit itself is allowed, so the largest vector AnimAssets() makes has 4097
                // names.
                if (e.index < 0 || e.index > kMaxIndex)
                    r.Fail(ipath, "should lie in 0.." + std::to_string(kMaxIndex));
                else if (!list.entries.empty() && e.index <= list.entries.back().index)
                    r.Fail(ipath, "should be above the index before it");
            }
            const Json* state = r.Field(*obj, path, "state");
            if (state && r.AsString(*state, R::Join(path, "state"), e.state) && e.state.empty())
                r.Fail(R::Join(path, "state"), "is empty");
            r.StringOr(*obj, path, "animation", e.animation);
            // An empty name is valid and means the state has no animation.
            if (!e.animation.empty() && !skeleton.FindAnimation(e.animation))
                r.Fail(R::Join(path, "animation"),
                       "names no animation of the skeleton: '" + e.animation + "'");
            // After a failure nothing more is stored, yet the loop still checks the remaining
            // entries, comparing their indexes with the last one stored.
            if (!r.failed()) list.entries.push_back(std::move(e));
        }
    }
    if (r.failed()) return engine::LoadResult<SkeletonAnimList>::Fail(r.Message());
    return engine::LoadResult<SkeletonAnimList>::Ok(std::move(list));
}

engine::LoadResult<SkeletonAnimList> SkeletonAnimList::Load(std::string_view path,
                                                            const engine::SkeletonData& skeleton) {
    // The skeleton data is shared by every character made from one file; so is its list, which
    // would otherwise mean parsing the whole file again for each enemy placed. Kept per path for
    // the data it was checked against; failures are not kept.
    struct Checked {
        const engine::SkeletonData* data;
        SkeletonAnimList list;
    };
    // The transparent comparator lets find() take the string_view without building a string.
    static std::map<std::string, Checked, std::less<>> loaded;
    // The same path with other skeleton data counts as a miss, because the animation names were
    // checked against the old data.
    if (auto it = loaded.find(path); it != loaded.end() && it->second.data == &skeleton)
        return engine::LoadResult<SkeletonAnimList>::Ok(it->second.list);
    auto text = engine::Assets::ReadText(path, ".json");
    if (!text.ok()) return engine::LoadResult<SkeletonAnimList>::Fail(text.error);
    auto read = Read(*text.value, std::string(path) + ".json", skeleton);
    // Replaces an entry kept for other data under this path.
    if (read.ok()) loaded.insert_or_assign(std::string(path), Checked{&skeleton, *read.value});
    return read;
}

}  // namespace slowshot
