/*
 * Lays out a foot with a button at each end and two lines of text between them. The constructor
 * leaves the lines empty, so the owner calls show at the start and after each change of the picks;
 * it also attaches the taps to the two public buttons.
 */
#include "screens/equipment/common/pick_bar.h"

#include "game/global/language.h"
#include "game/ui/equipment/equip_texts.h"
#include "game/ui/equipment/equip_views.h"
#include "screens/equipment/common/controls.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kPickForMe{20228}, kClear{20071};

}  // namespace

PickBar::PickBar(std::string confirmName, MessageId confirmLabel) {
    using namespace EquipControls;
    constexpr double kMargin = 14;
    // Centres the buttons in the height: (94 - 70) / 2 leaves 12 above and below.
    const double buttonY = (kSize.height - kButtonSize.height) / 2;
    addChild(EquipViews::makeParchment(kSize));
    mBtn_clear = add(makeButton("btn_name_clear", kPickForMe), {kMargin, buttonY});
    mBtn_confirm =
        add(makeButton(std::move(confirmName), confirmLabel), {kSize.width - kMargin - kButtonSize.width, buttonY});
    mLines = add(make<Container>(), {215, 14});
}

MessageId PickBar::clearLabel(bool hasPicks) {
    return hasPicks ? kClear : kPickForMe;
}

void PickBar::show(bool hasPicks, const std::string& firstLine, const std::string& secondLine) {
    mBtn_clear->setText(getLanguageStr(clearLabel(hasPicks)));
    // The lines are made anew each time, so the old ones must go first or the texts would overlap.
    mLines->disposeChildren();
    mLines->add(EquipViews::makeWords(firstLine, 20, EquipTexts::kInk), {0, 0});
    mLines->add(EquipViews::makeWords(secondLine, 20, EquipTexts::kInk), {0, 30});
}
