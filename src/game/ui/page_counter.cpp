/*
 * Writes the owned and total counts on a bar, either in one text with the prefix or as a separate
 * field beside it. Both ways first discard the separate field, so they can follow each other in
 * any order.
 */
#include "game/ui/page_counter.h"

#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/text_style.h"
#include "game/ui/widgets/icon_labels.h"

namespace {

constexpr MessageId kOwnedOfCapacity{90525};
constexpr double kBarWidth = 623;
constexpr double kPrefixX = 32;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kTooMany = 0xD23939;

}  // namespace

PageCounter::PageCounter() : mBar(add<QOZ_IconText>("", kWhite, 20)) {
    setTouchable(false);
}

PageCounter::~PageCounter() = default;

void PageCounter::show(const std::string& prefix, int owned, int capacity) {
    discard(_txt_num);
    mBar->setText(concat(prefix, owned, "/", capacity));
    mBar->setBgWidth(kBarWidth);
}

void PageCounter::showColored(const std::string& prefix, int owned, int capacity) {
    discard(_txt_num);
    mBar->setText(prefix);
    mBar->setBgWidth(kBarWidth);

    // A list that is just full, such as 50 of 50, is still white.
    const Palette palette{owned > capacity ? kTooMany : kWhite, kWhite, kWhite, kWhite};
    const std::string figures = GlobalLanguageStr::getLanguageStr(kOwnedOfCapacity, owned, capacity);
    const double usual = MainConfig::$isEA ? 130 : MainConfig::$isEnglish ? 80 : 135;
    // The prefix is laid out once more just to be measured: a width of 80 leaves the figures at a
    // usual 135, while 120 moves them to 152.
    const double x = std::max(usual, kPrefixX + GlobalTextStyle::getMessageText(prefix)->width());
    _txt_num = add(GlobalTextStyle::getMessageText(figures, palette, 25), {x, 0});
}
