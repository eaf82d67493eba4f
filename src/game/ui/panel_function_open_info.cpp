/*
 * Shows the level-up card: a title, a line for each value that changed, and the functions that
 * open at the player's new level. All of it is built on arrival on the stage, from top to bottom,
 * because each part is placed from the one above and the background's height is known only at the
 * end. The card then grows in from nothing. When it leaves the stage, it calls the close callback.
 */
#include "game/ui/panel_function_open_info.h"

#include <cmath>
#include <numbers>

#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ports/top_bar.h"
#include "game/ui/alert_queue.h"
#include "game/ui/frame_skin.h"
#include "game/ui/game.h"
#include "game/ui/item_function_open_info.h"
#include "game/ui/widgets/icon_labels.h"
#include "platform/animation/animation_clock.h"
#include "platform/scene/stage.h"
#include "rules/player_record.h"

using GlobalFunction::createImage;
using MainConfig::$isEnglish;

namespace {

constexpr MessageId kDefaultTitle{90010};
constexpr MessageId kFunctionsOpened{97608};

constexpr Size kCard{480, 270};
constexpr Point kTitlePosition{4, 29};
constexpr double kLineStep = 40;
constexpr double kFunctionStep = 80;
constexpr double kUntouchableSeconds = 0.6;
constexpr double kSecondsPerGlowTurn = 24;

/// So that the tap which ended the fight does not dismiss the card unread.
void refuseTouchesBriefly() {
    Stage* stage = Stage::current();
    stage->setTouchable(false);
    // The timer is set on the stage and not on the card, so touches come back even if the card has
    // gone by then.
    after(stage, kUntouchableSeconds, [stage] { stage->setTouchable(true); });
}

}  // namespace

PanelFunctionOpenInfo::PanelFunctionOpenInfo(std::string title, std::vector<LevelUpLine> lines,
                                             std::function<void()> close)
    : mTitle(title.empty() ? GlobalLanguageStr::getStr(kDefaultTitle) : std::move(title)),
      mLines(std::move(lines)),
      mClose(std::move(close)) {
    setName("levelUp");
    setTouchable(false);
}

void PanelFunctionOpenInfo::onAddedToStage() {
    refuseTouchesBriefly();
    SlicedImage* background = add(makeTipBackground(kCard), {});
    const QOZ_TextField* title = add(makeFrameTitle(mTitle, {kCard.width, 55}, 0xFFCC66), kTitlePosition);
    addBanner();

    // Starts one step too high because the loop adds the step before it places a line. With the
    // title at 29 and 55 high, this gives 44, and the lines land at 84, 124 and so on.
    double lineY = title->y() + title->height() - kLineStep;
    for (const LevelUpLine& line : mLines) addLine(line, lineY += kLineStep);

    // Empty when the table has nothing for this level; the card then keeps its plain height.
    const Value opened = GlobalData::$mConfig_simple["guide_start_lv"][GlobalData::$userData()[PlayerRecord::lv]];
    // The background grows downwards, so a card with functions gets a lower pivot to stay near the
    // middle: 135 + 108 = 243, against 131 without them.
    setPivot(kCard.width / 2, kCard.height / 2 + (opened ? 108 : -4));
    if (opened) background->setHeight(addOpenedFunctions(opened, lineY) + 140);
    // Placed from the background's final height, so it must follow the resizing. On a plain card
    // it sits at 270 - 56 = 214.
    add(createImage("UI_help_style_0_0000"), {17, background->height() - 56});

    setScale(0);
    tween(this, 0.2).scaleTo(1).ease(Ease::out);
    topBar().updateExp();
}

void PanelFunctionOpenInfo::onRemovedFromStage() {
    game().mPopUpContentManager->isRandomTouchClose = true;
    // The member is emptied before the call, so the callback runs once at most, even if it leads
    // back here.
    if (const auto close = std::exchange(mClose, nullptr)) close();
}

void PanelFunctionOpenInfo::addBanner() {
    Image* banner = add(createImage("UI_levelup0000"), {kCard.width / 2, -22});
    banner->setPivot(banner->width() / 2, banner->height() * 0.7);

    const Ref<Image> glow = createImage("UI_card_effect", true);
    glow->centerPivot();
    glow->setScale(2);
    glow->setPosition(kCard.width / 2, 0);
    // Index 0 puts the glow behind the background, which was added earlier.
    addChildAt(glow, 0);
    tween(glow, kSecondsPerGlowTurn).rotateTo(2 * std::numbers::pi).repeat(0);
}

void PanelFunctionOpenInfo::addLine(const LevelUpLine& line, double y) {
    Container* row = add<Container>();
    const auto label = GlobalTextStyle::getHtmlTextRenderer();
    label->setText(line.label);
    row->addChild(label);

    const auto values =
        make<QOZ_MutilTextFieldIcon>(line.before, line.after, "UI_equip_tag_0_0000", 0xFFFFFF, 0x62CD62);
    row->add(values, {label->width(), 0});
    values->centerY(label->height() / 2);
    // The icon's position counts from the top of `values`, so the offset just given to `values` is
    // taken off again.
    values->icon()->centerY(label->height() / 2 - values->y());
    // Puts 40% of the free width on the left, plus 25. A label of 100 and values of 130 leave 250,
    // so the row starts at 125.
    row->setPosition(25 + (kCard.width - label->width() - values->width()) * 0.4, y);
}

// Returns the lower edge of the last entry, from which the caller sizes the background. With the
// last line at 84 the heading is at 135 and two entries go to 135 and 215; if the second is 70
// high, the result is 285 and the background becomes 425 high. An empty list returns the heading's
// y.
double PanelFunctionOpenInfo::addOpenedFunctions(const Value& functions, double lastLineY) {
    add(createImage("UI_welfare_bg_0000"), {38, lastLineY + 56})->setSize(400, 35);
    const Point heading{MainConfig::$isEA ? 121.0 : $isEnglish ? 76.0 : 180.0, lastLineY + 51};
    const auto headingText = make<QOZ_TextField>(GlobalLanguageStr::getLanguageStr(kFunctionsOpened), 500, 46);
    headingText->setFontColor(0xFFFFFF);
    add(headingText, heading);

    double y = heading.y;
    double bottom = y;
    for (const Value& function : functions.elements()) {
        bottom = y + add(make<ItemFunctionOpenInfo>(function), {0, y})->height();
        y += kFunctionStep;
    }
    return bottom;
}
