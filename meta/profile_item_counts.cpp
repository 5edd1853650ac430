/*
 * Reads counts from whichever profile is live at the call, so the shared instance keeps no state.
 */
#include "meta/profile_item_counts.h"

#include "meta/current_user.h"

namespace slowshot {

int32_t ProfileItemCounts::GetItemCount(ItemID id) {
    CurrentUser* user = CurrentUser::main();
    return user ? (*user)[id] : 0;
}

ProfileItemCounts& ProfileItemCounts::Live() {
    static ProfileItemCounts live;
    return live;
}

}  // namespace slowshot
