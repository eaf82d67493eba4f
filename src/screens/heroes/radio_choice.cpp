/*
 * Draws one choice as a mark, an optional icon and a label from left to right, and swaps the
 * mark's texture when the choice changes.
 */
#include "screens/heroes/radio_choice.h"

#include "game/global/text_style.h"
#include "game/global/textures.h"

namespace {

constexpr char kChosenMark[] = "UI_equip_radio_0_0000";
constexpr char kFreeMark[] = "UI_equip_radio_0_0001";

}  // namespace

RadioChoice::RadioChoice(const std::string& label, double fontSize, std::string_view icon) {
    add<Quad>(kSize.width, kSize.height, 0, 0);
    mMark = add(GlobalFunction::createImage(kFreeMark), {});
    mMark->centerY(kSize.height / 2);
    double x = mMark->width() + 4;
    if (!icon.empty()) {
        Image* picture = add(GlobalFunction::createImage(icon), {x, 0});
        picture->setScale(0.7);
        picture->centerY(kSize.height / 2);
        x += picture->width() + 4;
    }
    // The label takes the width left over: after a mark 30 wide and no icon it starts at 34 and
    // gets 236.
    add(GlobalTextStyle::getBitmapText(kSize.width - x, kSize.height, label, fontSize), {x, 0});
}

RadioChoice::~RadioChoice() = default;

// Changes this choice alone, so the owner must clear the one chosen before.
void RadioChoice::setChosen(bool chosen) {
    mChosen = chosen;
    mMark->setTexture(GlobalFunction::getTexture(chosen ? kChosenMark : kFreeMark));
}
