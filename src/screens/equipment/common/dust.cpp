/*
 * Reads the player's dust from the user data and shows it as a row of icons, each with a number
 * beside it. The constructor builds the row once and keeps the text fields in mCounts;
 * updateDustNum then rewrites only their texts. Nothing here listens for a change of the balances,
 * so the owner of the bar must call it after one.
 */
#include "screens/equipment/common/dust.h"

#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ui/widgets/icon_labels.h"
#include "rules/player_record.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kNames{90197}, kYouHave{20458};

constexpr double kBarWidth = 580;
constexpr double kFirstX = 150;
constexpr double kStep = 106;
constexpr double kIconScale = 0.6;

}  // namespace

Value Dust::held() {
    return GlobalData::$userData()[PlayerRecord::attrs][PlayerRecord::dust];
}

std::string Dust::name(int kind) {
    return field(getLanguageStr(kNames), "$", kind);
}

std::string Dust::icon(int kind) {
    return concat(GlobalConstUIName::UI_MAGIC_MONEY_, kind);
}

DustBar::DustBar() {
    add<QOZ_IconText>(getLanguageStr(kYouHave))->setBgWidth(kBarWidth);
    for (int kind = 0; kind < std::ssize(mCounts); ++kind) {
        // The pairs stand 106 apart from 150 on, so the icon of kind 2 begins at 362.
        Image* icon = add(GlobalFunction::createImage(Dust::icon(kind)), {kFirstX + kind * kStep, -2});
        icon->setName(concat("dustIcon", kind));
        icon->setScale(kIconScale);
        // The icon's bounds are read after its scaling, so that the number begins at its drawn
        // edge.
        mCounts[kind] = add(GlobalTextStyle::getBitmapText(kStep - icon->width(), 34, "", 20, Dust::TXT_COLOR[kind]),
                            {icon->bounds().right(), -2});
        mCounts[kind]->setName(concat("dustTxt", kind));
    }
    updateDustNum();
}

void DustBar::updateDustNum() {
    for (int kind = 0; kind < std::ssize(mCounts); ++kind) mCounts[kind]->setText(concat(Dust::held()[kind].integer()));
}
