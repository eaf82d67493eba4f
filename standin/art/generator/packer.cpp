/*
 * Sorts the pictures by height, gives each to the first shelf with room, and draws them once every
 * page's size is known. Since heights only fall, a shelf's first picture sets its height and no
 * later one exceeds it. Sizes include the border during placement, while a spot names the corner
 * of the picture itself.
 */
#include "art/generator/packer.h"

#include <numeric>

namespace art {
namespace {

constexpr int kPageSide = 2048;
constexpr int kBorder = 1;

/// A row of pictures, as high as its first. Lower ones are stacked in columns as long as they fit.
struct Shelf {
    size_t page;
    int top, height;
    int columnLeft = 0, columnWidth = 0, columnUsed = 0;

    bool fitsColumn(int width, int tall) const { return width <= columnWidth && columnUsed + tall <= height; }
    // The second test looks at width alone: it relies on pictures coming tallest first.
    bool fits(int width, int tall) const {
        return fitsColumn(width, tall) || columnLeft + columnWidth + width <= kPageSide;
    }

    // Needs `fits` to hold, or a new shelf. If 60 of a shelf's 100 pixels are used in the column,
    // a narrow enough picture 40 tall still goes below.
    Packing::Spot take(int width, int tall) {
        if (!fitsColumn(width, tall)) {
            columnLeft += columnWidth;
            columnWidth = width;
            columnUsed = 0;
        }
        columnUsed += tall;
        return {page, columnLeft + kBorder, top + columnUsed - tall + kBorder};
    }
};

Shelf shelfAfter(const std::vector<Shelf>& shelves, int height) {
    if (shelves.empty()) return {0, 0, height};
    const Shelf& last = shelves.back();
    const int top = last.top + last.height;
    return top + height <= kPageSide ? Shelf{last.page, top, height} : Shelf{last.page + 1, 0, height};
}

}  // namespace

Packing pack(const std::vector<Canvas>& pictures) {
    std::vector<size_t> tallestFirst(pictures.size());
    std::iota(tallestFirst.begin(), tallestFirst.end(), 0);
    std::ranges::stable_sort(tallestFirst, std::greater{}, [&](size_t index) { return pictures[index].height(); });

    Packing packing{{}, std::vector<Packing::Spot>(pictures.size())};
    std::vector<Shelf> shelves;
    std::vector<std::pair<int, int>> pageSizes;
    for (const size_t index : tallestFirst) {
        const int width = pictures[index].width() + 2 * kBorder;
        const int height = pictures[index].height() + 2 * kBorder;
        auto shelf = std::ranges::find_if(shelves, [&](const Shelf& some) { return some.fits(width, height); });
        // Inserting may move the shelves in memory, so the iterator is taken anew.
        if (shelf == shelves.end()) shelf = shelves.insert(shelf, shelfAfter(shelves, height));
        const auto spot = packing.spots[index] = shelf->take(width, height);
        pageSizes.resize(std::max(pageSizes.size(), spot.page + 1));
        // A page is only as large as its contents, and grows past the page side for a picture that
        // is larger.
        auto& [right, bottom] = pageSizes[spot.page];
        right = std::max(right, spot.x - kBorder + width);
        bottom = std::max(bottom, spot.y - kBorder + height);
    }

    for (const auto& [width, height] : pageSizes) packing.pages.emplace_back(width, height);
    for (size_t index = 0; index < pictures.size(); ++index) {
        const auto [page, x, y] = packing.spots[index];
        packing.pages[page].insertExtruded(pictures[index], x, y);
    }
    return packing;
}

}  // namespace art
