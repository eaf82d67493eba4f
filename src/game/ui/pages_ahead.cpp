/*
 * Keeps hold of the textures of screens asked for ahead, until the screen is opened, its asking is
 * let go, or newer askings push it out. There is at most one entry per screen, oldest first, as
 * asking removes the earlier entry before it adds one.
 */
#include "game/ui/pages_ahead.h"

#include <algorithm>

#include "game/ui/screen_table.h"
#include "platform/assets/asset_store.h"

std::uint64_t PagesAhead::askFor(std::string_view screenId) {
    // Asking again starts the seconds again; the pictures themselves are decoding or decoded already.
    opened(screenId);
    return hold(screenId, ScreenTable::decodeAhead(screenId));
}

std::uint64_t PagesAhead::askFor(std::string_view screenId, const std::vector<std::string>& pictures) {
    opened(screenId);
    std::vector<Texture> asked;
    // Asking the store for a picture to be shown starts its decoding.
    for (const std::string& name : pictures) asked.push_back(AssetStore::shared().texture(name));
    return hold(screenId, std::move(asked));
}

std::uint64_t PagesAhead::hold(std::string_view screenId, std::vector<Texture> pictures) {
    // Nothing is stored for an empty list, and 0 tells the caller so; a hold the screen had before
    // is gone all the same.
    if (pictures.empty()) return 0;
    if (mHeld.size() >= kMostScreens) mHeld.erase(mHeld.begin());
    mHeld.push_back({std::string(screenId), ++mAskings, std::move(pictures)});
    return mAskings;
}

void PagesAhead::opened(std::string_view screenId) {
    std::erase_if(mHeld, [screenId](const Held& held) { return held.screenId == screenId; });
}

// Goes by number and not by screen, so a late call for an earlier asking leaves a newer hold on
// the same screen alone.
void PagesAhead::letGoOf(std::uint64_t asking) {
    std::erase_if(mHeld, [asking](const Held& held) { return held.asking == asking; });
}

bool PagesAhead::holds(std::string_view screenId) const {
    return std::ranges::any_of(mHeld, [screenId](const Held& held) { return held.screenId == screenId; });
}
