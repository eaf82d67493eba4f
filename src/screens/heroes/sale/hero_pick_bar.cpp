/*
 * Lays out a ground image with a button at either end and three lines of text between them. The
 * bar handles no taps itself: its owner attaches handlers through clearButton and actButton. When
 * the selection changes, the owner calls show to relabel the left button and replace the text.
 */
#include "screens/heroes/sale/hero_pick_bar.h"

#include "game/global/player.h"
#include "game/global/textures.h"
#include "rules/player_record.h"
#include "screens/heroes/hero_texts.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kPick{20228};
constexpr MessageId kClear{20071};
constexpr MessageId kBag{20075};

constexpr double kMargin = 20;
constexpr double kLineHeight = 27;

}  // namespace

Ref<Image> HeroPickBar::plate(double width) {
    return GlobalFunction::createScale9Image("UI_bg_9slice_4_0000", width, 110, {30, 30, 230, 50});
}

HeroPickBar::HeroPickBar(const Ref<Image>& ground, MessageId actLabel, Size button, std::string_view skin) {
    addChild(ground);
    const double y = (ground->height() - button.height) / 2;
    mBtn_clear = add(make<QOZ_Scale9Button>(getLanguageStr(kPick), button.width, button.height, skin), {kMargin, y});
    mBtn_clear->setName(BTN_NAME_CLEAR);
    mBtn_sell = add(make<QOZ_Scale9Button>(getLanguageStr(actLabel), button.width, button.height, skin),
                    {ground->width() - kMargin - button.width, y});
    mBtn_sell->setName(BTN_NAME_SELL);
    // A button 140 wide puts the text at x 200; on a ground 110 high, y is (110 - 81) / 2 - 3 =
    // 11.5.
    mTxt_info = add(make<Container>(), {button.width + 2 * kMargin + 20, (ground->height() - 3 * kLineHeight) / 2 - 3});
}

void HeroPickBar::show(const std::array<std::string, 3>& lines, bool anyPicked) {
    mBtn_clear->setText(getLanguageStr(anyPicked ? kClear : kPick));
    // Old lines must go first, because the child count sets the y of a new line: 0, 27, then 54.
    mTxt_info->disposeChildren();
    for (const std::string& text : lines)
        mTxt_info->add(HeroText::line(text), {0, mTxt_info->numChildren() * kLineHeight});
}

std::string HeroPickBar::bagLine() {
    return getLanguageStr(kBag, GlobalData::$userData_avatarNum(),
                          GlobalData::$userData()[PlayerRecord::attrs][PlayerRecord::avatar_len]);
}
