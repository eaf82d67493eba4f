/*
 * Packs places for halos into pairs of pages, shelf by shelf. `reserve` hands out the places;
 * `finish` then cuts each pair down to the part in use, rescales the coordinates that sample it
 * and lets go of the pairs. It corrects only quads already recorded, so whatever samples the
 * sheets must be in its list by then.
 */
#include "platform/render/halo_sheets.h"

#include <algorithm>

#include "platform/render/draw_list.h"
#include "platform/render/texture_page.h"

struct HaloSheets::Pair {
    std::shared_ptr<TexturePage> silhouettes;
    std::shared_ptr<TexturePage> smears;
    /// The shelf being filled, from left to right, and how far right any shelf reaches.
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    int usedWidth = 0;
};

namespace {

std::shared_ptr<TexturePage> emptySheet() {
    DrawList drawing;
    drawing.reset(HaloSheets::kSide, HaloSheets::kSide);
    return std::make_shared<TexturePage>(std::move(drawing));
}

}  // namespace

HaloSheets::HaloSheets() = default;
HaloSheets::~HaloSheets() = default;

std::unique_ptr<HaloSheets::Slot> HaloSheets::reserve(int width, int height, int border) {
    const int roomWidth = width + 2 * border;
    const int roomHeight = height + 2 * border;
    // Refused before any shelf changes; whatever passes is sure to fit a fresh pair.
    if (roomWidth > kSide || roomHeight > kSide) return nullptr;
    Pair* pair = mPairs.empty() ? nullptr : &mPairs.back();
    // Only the newest pair is tried, so room left on earlier shelves and pairs stays unused.
    if (pair && pair->shelfX + roomWidth > kSide) {
        pair->shelfY += pair->shelfHeight;
        pair->shelfX = pair->shelfHeight = 0;
    }
    if (!pair || pair->shelfY + roomHeight > kSide) pair = &mPairs.emplace_back(Pair{emptySheet(), emptySheet()});
    const int x = pair->shelfX + border;
    const int y = pair->shelfY + border;
    // With a width of 100 and a border of 8 the room is 116 wide: the first slot starts at x = 8,
    // the next at 124.
    pair->shelfX += roomWidth;
    pair->shelfHeight = std::max(pair->shelfHeight, roomHeight);
    pair->usedWidth = std::max(pair->usedWidth, pair->shelfX);
    return std::make_unique<Slot>(
        Slot{pair->silhouettes, pair->smears, pair->silhouettes->mDrawing.get(), pair->smears->mDrawing.get(), x, y});
}

void HaloSheets::finish(DrawList& picture) {
    for (Pair& pair : mPairs) {
        const int width = pair.usedWidth;
        const int height = pair.shelfY + pair.shelfHeight;
        // Texture coordinates are shares of the page: with a quarter of the width in use, `across`
        // is 4, and a `u` of 0.1 becomes 0.4, the same pixel.
        const float across = static_cast<float>(kSide) / static_cast<float>(width);
        const float down = static_cast<float>(kSide) / static_cast<float>(height);
        for (TexturePage* sheet : {pair.silhouettes.get(), pair.smears.get()}) {
            sheet->mWidth = width;
            sheet->mHeight = height;
            sheet->mDrawing->setSize(width, height);
        }
        pair.smears->mDrawing->stretchSampling(*pair.silhouettes, across, down);
        picture.stretchSampling(*pair.smears, across, down);
    }
    // Stretching multiplies what is there, so no pair may go through it twice.
    mPairs.clear();
}
