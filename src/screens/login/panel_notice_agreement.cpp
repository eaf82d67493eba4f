/*
 * Shows the terms of use in the help notice's panel and, at the first start, keeps the accept
 * button out of sight until each box is ticked. The inherited button becomes the accept button,
 * and a change in a box runs checkIsPass, which shows or hides it. A tap on it ends in the
 * callback given to the constructor.
 */
#include "screens/login/panel_notice_agreement.h"

#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/widgets/buttons.h"
#include "platform/controls/toggle_button.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{95015};
constexpr MessageId kAccept{95012};
constexpr MessageId kBoxLabels[] = {95013, 95014};

constexpr double kBoxPitch = 75;

bool getOneP() {
    return GlobalLocalStore::isEdition({"local", "ed30", "ed09"});
}

}  // namespace

PanelNoticeAgreement::PanelNoticeAgreement(bool isFirst, Callback next)
    : PanelHelpNotice(MainConfig::SERVER_ADDRESS_HELP_HG, getLanguageStr(kTitle)),
      mIsFirst(isFirst),
      mFunNext(std::move(next)) {
    setName("terms");
    if (!isFirst) return;
    mOrnaments = false;
    mIE_height = getOneP() ? 250 : 300;
}

void PanelNoticeAgreement::initializeHandler() {
    PanelHelpNotice::initializeHandler();
    mButton->setName("accept");
    mButton->setText(getLanguageStr(kAccept));
    if (!mIsFirst) return;

    // Two boxes start 150 above the button and lie 75 apart, so the second is 75 above it. A
    // single box starts 80 above it.
    const Point first = mButton->position() - Point{140, getOneP() ? 80.0 : 150.0};
    addBox(0, first);
    if (!getOneP()) addBox(1, first + Point{0, kBoxPitch});
    // No box has sent a change yet, so the button's first state has to be set here.
    checkIsPass();
}

void PanelNoticeAgreement::addBox(int index, Point position) {
    using GlobalFunction::getTexture;
    const TextFormat format = GlobalTextStyle::style_format(28, 0x4B2C1B);
    auto* box = add(make<CheckBox>(getTexture("UI_tag_sell_to_book_0000"), getTexture("UI_tag_sell_to_book_0001"),
                                   getLanguageStr(kBoxLabels[index]), format),
                    position);
    box->setName(concat("box", index));
    box->on(Events::kChange, this, &PanelNoticeAgreement::checkIsPass);
    mBoxes.emplace_back(box);
}

void PanelNoticeAgreement::checkIsPass() {
    mButton->setVisible(std::ranges::all_of(mBoxes, [](const ToggleButton* box) { return box->isSelected(); }));
}

void PanelNoticeAgreement::onTRIGGERED_btns() {
    // The callback leaves the member before the base class handles the tap, so a second tap finds
    // nothing to run and the call below needs no member of the panel.
    const Callback next = std::exchange(mFunNext, nullptr);
    PanelHelpNotice::onTRIGGERED_btns();
    if (next) next();
}
