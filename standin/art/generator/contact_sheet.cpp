/*
 * Lays pictures out in rows on one sheet, each on a card with its name and size below. Cards are
 * painted in parallel, then given their corners one by one, and only then is the sheet painted,
 * because its height follows from the rows. Captions and background go through the same painter as
 * the pictures.
 */
#include "art/generator/contact_sheet.h"

#include <fmt/core.h>

#include "art/generator/painter.h"
#include "art/generator/parallel.h"

namespace art {
namespace {

constexpr int kSheetWidth = 1800;
constexpr int kGap = 8;
constexpr int kLabelHeight = 14;
constexpr int kLabelWidth = 130;

// Wraps one layer in a passing entry. Its palette is empty, so colours must be given as hex
// digits.
Canvas paintPrimitive(Layer layer, int width, int height, const Materials& materials) {
    Entry entry{.scope = {.width = static_cast<double>(width), .height = static_cast<double>(height)},
                .layers = {std::move(layer)},
                .palette = std::make_shared<Palette>()};
    return paintPicture(entry, materials);
}

Canvas makeCard(const Entry& entry, const Materials& materials, int largest) {
    const Canvas whole = paintPicture(entry, materials);
    // The division rounds up, so that the longer side does not exceed `largest`: 1000 pixels with
    // a limit of 300 give a factor of 4 and 250 pixels. Smaller pictures get a factor of 1.
    const Canvas picture = whole.reduced((std::max(whole.width(), whole.height()) + largest - 1) / largest);
    Canvas card(std::clamp(picture.width(), kLabelWidth, kSheetWidth), picture.height() + 2 * kLabelHeight);
    card.draw(picture, (card.width() - picture.width()) / 2, 0);
    int top = picture.height();
    for (const auto& line : {entry.name, fmt::format("{} x {}", whole.width(), whole.height())}) {
        const Layer label{"text", entry.place, {{"zh", line}, {"font", "Sans"}, {"h", "12"}}, {}};
        card.draw(paintPrimitive(label, card.width(), kLabelHeight, materials), 0, top);
        top += kLabelHeight;
    }
    return card;
}

}  // namespace

Canvas makeContactSheet(const Entries& pictures, const Materials& materials, int largest) {
    // Every slot exists before the work starts and each task writes only its own, so no lock is
    // needed.
    std::vector<Canvas> cards(pictures.size(), Canvas(0, 0));
    inParallel(cards.size(), [&](size_t index) { cards[index] = makeCard(*pictures[index], materials, largest); });

    std::vector<std::pair<int, int>> corners;
    int left = kGap, top = kGap, bottom = kGap;
    for (const Canvas& card : cards) {
        // A card that would cross the right edge starts a new row. `bottom` is the lowest edge so
        // far with the gap included, so it serves as the top of that row and, in the end, as the
        // height of the sheet.
        if (left + card.width() > kSheetWidth) {
            left = kGap;
            top = bottom;
        }
        corners.emplace_back(left, top);
        left += card.width() + kGap;
        bottom = std::max(bottom, top + card.height() + kGap);
    }
    Canvas sheet = paintPrimitive({"box", "", {{"fill", "343a48"}}, {}}, kSheetWidth, bottom, materials);
    for (size_t index = 0; index < cards.size(); ++index) {
        sheet.draw(cards[index], corners[index].first, corners[index].second);
    }
    return sheet;
}

}  // namespace art
