/*
 * Shows an award on a card in the middle of the stage, with a portrait behind it, and slides it
 * in. `initializeHandler` measures the card first, because the other parts are placed from
 * `mCard`, and then adds them from back to front. The award's type picks a row of the placement
 * table, which the picture, the glow, the sentence and the VIP line all use, so changing a row
 * moves them together.
 */
#include "game/ui/widgets/panel_award_tips.h"

#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/vip.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/widgets/qoz_effect_light.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kReceived{90033};
constexpr MessageId kVipReached{90058};
constexpr MessageId kVipDoubles{90688};

constexpr std::string_view kVipType = "_$vip$_";
constexpr double kIconSize = 90;
constexpr double kDesignHeight = 960;
constexpr double kTallStageLift = 100;
constexpr double kSlideSeconds = 0.5;
constexpr Point kGlowCenter{60, 50};
constexpr double kTextMargin = 20;

/// Where the picture of one type of award stands.
struct Placement {
    std::string_view type;
    double scale;
    /// Its y counts from the base of the icon row.
    Point view;
    double glowX;
    double glowScale;
    double textX = 145;
};

// Types without a row in the table below use this one. A row that leaves out the last value starts
// its text at 145.
constexpr Placement kUsualPlacement{"", 1, {50, 9}, 20, 0.7};
constexpr Placement kPlacements[] = {
    {kVipType, 1, {70, 15}, 0, 0.7},
    {"equip", 0.8, {51, 10}, 25, 0.8},
    {"equip_soul", 0.8, {51, 10}, 25, 0.8},
    {"avatar", 0.8, {45, 2}, 20, 0.8},
    {"avatar_soul", 0.8, {45, 2}, 20, 0.8},
    {"key", 1, {30, 10}, 0, 0.7},
    {"box", 1, {30, 10}, 0, 0.7},
    {"fragment", 0.8, {50, 10}, 23, 0.7},
    {"guild_skill", 1, {36, 4}, 20, 0.7, 175},
};

const Placement& placementOf(std::string_view type) {
    const Placement* found = std::ranges::find(kPlacements, type, &Placement::type);
    return found == std::end(kPlacements) ? kUsualPlacement : *found;
}

}  // namespace

// Taps pass through the panel to whatever lies under it.
PanelAwardTips::PanelAwardTips(AwardCard award) : mAward(std::move(award)) {
    setTouchable(false);
}

// The size is the stage's and not that of the contents, so the centring and the slide both work
// from the stage.
double PanelAwardTips::width() const {
    return GlobalData::$mStageWidth;
}

double PanelAwardTips::height() const {
    return GlobalData::$mStageHeight;
}

void PanelAwardTips::initializeHandler() {
    const auto card = GlobalFunction::createImage("UI_bg_shop_4_0000");
    mCard = {card->width(), card->height()};
    // On a stage 960 high, a card of 200 stands at y 380; on one of 1136 it would be at 468 and is
    // lifted to 368.
    mBox = add(make<Container>(), {std::trunc((width() - mCard.width) / 2),
                                   (height() - mCard.height) / 2 - (height() > kDesignHeight ? kTallStageLift : 0)});
    addPortrait();
    mBox->addChild(card);
    addAwardView();
    addSentence();
    if (mAward.vipRequirement) addVipLine();

    // A pivot at the full width draws the contents one stage width to the left, so the panel
    // starts out of view and enters from that side. The easing runs slightly past the end and
    // comes back. Moving the pivot leaves the panel's own position free for its owner.
    setPivot(width(), 0);
    tween(this, kSlideSeconds).animate(width(), 0, [this](double x) { setPivot(x, 0); }).ease(Ease::outBack);
}

std::string PanelAwardTips::portraitId() const {
    if (!mAward.avatarId.empty()) return mAward.avatarId;
    // For an avatar award the item's first key is the id. The checks before it make sure that
    // there is a first key; otherwise the configured default is used.
    if (mAward.type == "avatar" && mAward.item.isObject() && !mAward.item.empty()) return mAward.item.keys().front();
    return GlobalData::$mConfig_simple["show_id"][0].text();
}

void PanelAwardTips::addPortrait() {
    const auto portrait = GameMapTools::newAvatarImgById(portraitId(), mCard.width / 2, -30);
    // With the pivot two thirds down, a portrait 300 high reaches from -230 to 70 in the box, and
    // the card, added later, covers its lower part.
    portrait->setPivot(portrait->pivot().x, portrait->localBounds().height * 2 / 3);
    mBox->addChild(portrait);
}

void PanelAwardTips::addAwardView() {
    const Placement& placement = placementOf(mAward.type);
    // On a card 160 high this is 35 - 5 = 30, so the usual glow is centred at (80, 80).
    const double rowBase = std::trunc((mCard.height - kIconSize) / 2) - 5;
    // The glow is added before the picture so that it shines behind it, and it stays even if there
    // is no picture. It is made hidden, hence the `start`.
    mBox->add(make<QOZ_EffectLight>(placement.glowScale, 5, -3), Point{placement.glowX, rowBase} + kGlowCenter)
        ->start();

    const bool isPiece = mAward.type == "equip" || mAward.type == "equip_soul";
    const Ref<Container> view =
        GlobalFunction::getAwardByType(mAward.type, mAward.item,
                                       {.info = " ", .awardData = isPiece ? mAward.awardData : Value()})
            .ui;
    if (!view) return;
    if (placement.scale != 1) view->setScale(placement.scale);
    mBox->add(view, placement.view + Point{0, rowBase});
    // The badge is placed by its centre.
    if (mAward.type == kVipType)
        view->centerAt(placement.view + Point{0, std::trunc((mCard.height - view->height()) / 2)});
}

std::string PanelAwardTips::sentence() const {
    using MainConfig::$isEA, MainConfig::$isEnglish;
    const auto format = [](const std::string& text, int lineMax, double size) {
        return Tools::formatLineX(text, GlobalTextStyle::COLOR_B_9R_9R_9R, lineMax, size);
    };
    // Without `addMsg` the message is shown as it stands. Otherwise it is put into a sentence, or
    // into square brackets when there is award data, except for the VIP type, which has its own
    // sentence.
    if (!mAward.addMsg) return format(mAward.msg, $isEA ? 23 : 19, $isEA ? 20 : $isEnglish ? 21 : 22);
    if (mAward.type == kVipType) return format(getLanguageStr(kVipReached, mAward.msg), 21, $isEA ? 22 : 25);
    return format(mAward.awardData ? "[" + mAward.msg + "]" : getLanguageStr(kReceived, mAward.msg),
                  $isEnglish ? 24 : 21, $isEnglish ? 19 : 23);
}

void PanelAwardTips::addSentence() {
    const double x = placementOf(mAward.type).textX;
    const auto text = GlobalTextStyle::getHtmlTextRenderer();
    text->setText(sentence());
    // Lines are broken by counting characters, which can still leave one too long for the card.
    text->setWidth(mCard.width - x - kTextMargin);
    text->setAutoScale(true);
    // The height is read after the width and scaling are set, as both can change it. With a VIP
    // line the sentence moves to the top to leave room below.
    mBox->add(text, {x, mAward.vipRequirement ? kTextMargin : std::trunc((mCard.height - text->height()) / 2) - 5});
}

void PanelAwardTips::addVipLine() {
    const auto line = make<Container>();
    Image* badge = line->add(GlobalFunction::getVipImg(mAward.vipRequirement["need_vip"].integer()), {});
    // The badge is positioned by its centre, so half its size is added here and wherever the line
    // is placed beside something.
    badge->setY(badge->height() / 2);
    const auto text =
        GlobalTextStyle::getMessageText(getLanguageStr(kVipDoubles), GlobalTextStyle::COLOR_B_G_G_G, 21, 25);
    line->add(text, {badge->width() / 2 + 5, badge->y() - text->height() / 2});
    const double lift = mAward.type == "avatar_soul" || mAward.type == "equip_soul" ? 10 : 30;
    const double clearOfPicture = placementOf(mAward.type).textX + badge->width() / 2;
    // With a card of 500, a badge of 60 and a text of 200, the centred place is 120 - 60 = 60, but
    // the usual picture needs 145 + 30 = 175, so 175 is used.
    const double x = std::max(clearOfPicture, (mCard.width - badge->width() - text->width()) / 2 - 60);
    mBox->add(line, {x, mCard.height - line->height() - lift});
}
