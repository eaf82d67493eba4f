/*
 * Builds a message box at the moment it reaches the stage. The options choose a style, the style
 * chooses the metrics, and the measured height of the text gives the height of the box; only then
 * are the parts added, from back to front. A pressed button runs its action and normally dismisses
 * the box through game(), and the close action runs on removal, whatever caused it.
 */
#include "game/ui/panel_pop.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ports/battle_stage.h"
#include "game/ui/frame_skin.h"
#include "game/ui/game.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/widgets/buttons.h"
#include "platform/animation/animation_clock.h"
#include "rules/player_record.h"

using GlobalLanguageStr::getStr;

namespace {

constexpr MessageId kDefaultTitle{90010};
constexpr MessageId kOk{20021};
constexpr MessageId kCancel{20104};
/// The button with this label glows while the player is still a beginner.
constexpr MessageId kBeginnersAnswer{20308};

constexpr double kSpace = 40;
constexpr double kTitleHeight = 55;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 70;
constexpr double kBelowButtons = 50;
constexpr double kGrowSeconds = 0.2;
/// The share of the hero that stands above the box; the rest hides behind the box, so it never covers the title.
constexpr double kHeroAbove = 0.8;

constexpr Color kPlainGround = 0x16223A;
constexpr Color kPlainTrim = 0xC9A24B;

// The distances of one look. textMargin is the left and right margin together, titleToText counts
// from titleY, and titleBand is what a title adds to the height of the box.
struct Metrics {
    double textMargin;
    double titleY;
    double titleToText;
    double titleBand;
    double minHeight;
};
constexpr Metrics kTipMetrics{35, 40, 59, 29, 60};
constexpr Metrics kFramedMetrics{80, 7, 99, 59, 180};
constexpr Metrics kGuildMetrics{80, 2, 99, 59, 180};
constexpr double kUntitledToText = 54;

// Lays a smaller quad over one of full size, so that 2 px of the trim colour show on each side.
Ref<Container> makePlainBox(Size size, Color ground) {
    constexpr double kTrim = 2;
    const auto box = make<Container>();
    box->add<Quad>(size.width, size.height, kPlainTrim);
    box->add(make<Quad>(size.width - 2 * kTrim, size.height - 2 * kTrim, ground), {kTrim, kTrim});
    return box;
}

bool isBeginner() {
    return GlobalData::$userData()[PlayerRecord::lv].number() < GlobalData::$mConfig_simple["start_lv"][1].number();
}

}  // namespace

// mTitle stays empty only if the default text itself comes back empty; the tests for an empty
// title serve that case. mHasOptions keeps the difference between no options and options left at
// their defaults, which value_or wipes out and chooseStyle needs.
PanelPop::PanelPop(std::string title, std::string html, std::optional<DialogOptions> options, bool guild)
    : mTitle(title.empty() ? getStr(kDefaultTitle) : std::move(title)),
      mHtml(std::move(html)),
      mHasOptions(options.has_value()),
      mOptions(std::move(options).value_or(DialogOptions())),
      mGuild(guild) {
    setName("dialog");
    battleStage().stopAutoFighting();
}

// The scale is 0 until the opening tween has first moved, so a tap that arrives together with the
// box does not dismiss it.
Alert::TapRule PanelPop::tapRule() const {
    return buttonCount() > 0 || scaleX() == 0 ? TapRule::never : TapRule::outside;
}

int PanelPop::buttonCount() const {
    return mOptions.ok.has_value() + mOptions.no.has_value() + mOptions.append.has_value();
}

PanelPop::Style PanelPop::chooseStyle() const {
    if (!hasTipBackground()) return Style::plain;
    // A hero alone still makes a tip, but a hero with a close action or closeA gets the frame. So
    // do options that were given with nothing set in them.
    const bool onlyHero = !mOptions.res.empty() && buttonCount() == 0 && !mOptions.close && !mOptions.closeA;
    return !mHasOptions || onlyHero ? Style::tip : Style::framed;
}

double PanelPop::boxWidth() const {
    if (mStyle == Style::tip) return MainConfig::$isEnglish ? 495 : 480;
    return buttonCount() == 3 ? 630 : 600;
}

void PanelPop::onAddedToStage() {
    if (!mOptions.aid.empty()) {
        // Must come before chooseStyle, which looks at res and not at aid. An id without data
        // leaves res as it was.
        if (const AvatarData* hero = AvatarManager::getOnlyExample().getData(mOptions.aid)) mOptions.res = hero->res;
    }
    mStyle = chooseStyle();
    const Metrics& metrics = mStyle == Style::tip ? kTipMetrics : mGuild ? kGuildMetrics : kFramedMetrics;
    const double width = boxWidth();

    const auto info = GlobalTextStyle::getHtmlTextRenderer();
    info->setWordWrap(true);
    info->setWidth(width - metrics.textMargin);
    info->setText(mHtml);
    const bool indented = ::contains(mHtml, "left") && buttonCount() != 2;
    info->setPosition(metrics.textMargin / 2 + (indented ? 8 : 0),
                      metrics.titleY + (mTitle.empty() ? kUntitledToText : metrics.titleToText));

    // A framed box with a title, one button and text 100 high gets 59 + 100 + 80 + 20 = 259 here,
    // then 369 with the space and the button. Its button stands at y 249 and ends 50 above the
    // foot. Without title and buttons, text 30 high comes to 170 and is raised to the minimum of
    // 180.
    const double textBottom = (mTitle.empty() ? 0 : metrics.titleBand) + info->height() + 2 * kSpace + 20;
    const double contentHeight = textBottom + kSpace + (buttonCount() > 0 ? kButtonHeight : 0);
    const double height = std::max(contentHeight, metrics.minHeight);

    // Added before the background, because later children cover earlier ones and the box has to
    // hide the hero's lower part.
    const Image* hero = addHero(width);
    addBackground({width, height});
    addTitle(width, metrics.titleY);
    addChild(info);
    addButtons(width, contentHeight - kButtonHeight - kBelowButtons);
    if ((buttonCount() > 1 || mOptions.closeA) && !mOptions.noClose && mStyle != Style::plain) addCloseButton(width);

    // Taps pass through a tip, and so always count as taps outside it.
    setTouchable(mStyle == Style::framed || buttonCount() > 0);
    game().mPopUpContentManager->isRandomTouchClose = true;
    // The pivot is the point that lands on the box's position and from which it grows. Moving it
    // up by the lowering therefore sets the whole box down by as much.
    setPivot(std::trunc(width / 2), height / 2 - loweringFor(hero, height));
    setScale(0);
    tween(this, kGrowSeconds).scaleTo(1).ease(Ease::out);
}

void PanelPop::onRemovedFromStage() {
    game().mPopUpContentManager->isRandomTouchClose = true;
    // The exchange empties the option before the call, so a second removal, even one set off by
    // the action itself, cannot run it again.
    if (const auto close = std::exchange(mOptions.close, nullptr)) close();
}

void PanelPop::addBackground(Size size) {
    if (mStyle == Style::plain) {
        addChild(makePlainBox(size, kPlainGround));
    } else if (mStyle == Style::tip) {
        addChild(makeTipBackground(size));
    } else {
        const Texture texture = GlobalFunction::getTexture(FrameSkin::of(mGuild).background);
        add<SlicedImage>(texture, FrameSkin::of(false).grid)->setSize(size.width, size.height);
        if (mGuild) return;
        Image* left = add(makeFrameOrnament(false), {});
        placeFrameOrnaments(*left, *add(makeFrameOrnament(true), {}), {0, 0, size.width, size.height});
    }
}

void PanelPop::addTitle(double width, double y) {
    const FrameSkin& skin = FrameSkin::of(mGuild);
    // Made before the plate, whose width follows from the title's text bounds, but added after it
    // so that the words lie on top.
    const auto title = makeFrameTitle(mTitle, {width, kTitleHeight}, skin.titleColor);
    if (mStyle == Style::framed) {
        const FrameSkin& usual = FrameSkin::of(false);
        const auto plate =
            SlicedImage::horizontal(GlobalFunction::getTexture(skin.plate), usual.plateEnd, usual.plateMiddle);
        plate->setWidth(titlePlateWidth(title->textBounds().width));
        plate->setTouchable(false);
        add(plate, {(width - plate->width()) / 2, mGuild ? 0.0 : 12.0});
    }
    if (!mTitle.empty()) add(title, {mGuild ? -3.0 : 0.0, y});
}

const Image* PanelPop::addHero(double width) {
    // Heroes are shown only while the pop_res setting is above 0. The null result also spares the
    // box its lowering.
    if (mOptions.res.empty() || GlobalData::$mConfig_client["pop_res"].integer() <= 0) return nullptr;
    const Ref<Image> hero = GameMapTools::newAvatarImg(mOptions.res, width / 2, 0);
    hero->setPivot(hero->pivot().x, hero->height() * kHeroAbove);
    addChild(hero);
    return hero.get();
}

double PanelPop::loweringFor(const Image* hero, double height) {
    // A box of many lines, centred, would leave the hero's head above the stage.
    if (!hero) return 0;
    const double roomAbove = (GlobalData::$mStageHeight - height) / 2;
    // On a stage 1000 high a box of 700 has 150 above it. A hero 300 high needs 240 there, so the
    // box goes down by 90. It never goes down by more than the 150, which would push its foot off
    // the stage. For a box taller than the stage the room is negative, and the inner max keeps the
    // upper bound of the clamp from falling below the lower one.
    return std::clamp(hero->height() * kHeroAbove - roomAbove, 0.0, std::max(roomAbove, 0.0));
}

void PanelPop::addButtons(double width, double y) {
    // The answers are not meant to be centred: a lone OK stands 10 px left of the middle and a lone second answer
    // 10 px right of it, and a pair leans 2.5 px to the right. Only three answers are even about the middle.
    const double middle = width / 2;
    const double centered = middle - kButtonWidth / 2.0;
    const double beside = kButtonWidth + 10;
    // With two answers in a box 600 wide, "no" stands at 130 on the left and "ok" at 325 on the
    // right. With three in a box of 630 the order turns: "ok" at 80, "append" at 240, "no" at 400.
    const int count = buttonCount();
    if (mOptions.ok) {
        const double x = count == 1 ? centered - 10 : count == 2 ? middle + 25 : centered - beside;
        add(makeButton("ok", *mOptions.ok), {x, y});
    }
    if (mOptions.no) {
        const double x = count == 1 ? centered + 10 : count == 2 ? middle - 20 - kButtonWidth : centered + beside;
        add(makeButton("no", *mOptions.no), {x, y});
    }
    if (mOptions.append) add(makeButton("append", *mOptions.append), {centered, y});
}

Ref<DisplayObject> PanelPop::makeButton(std::string name, DialogButton& answer) {
    // A dialog can come before the texts have loaded.
    const std::string usual = name == "ok" ? getStr(kOk, "OK") : getStr(kCancel, "Cancel");
    const std::string label = answer.label.empty() ? usual : answer.label;
    // Held by reference because press clears staysOpen in the answer itself. The answer is part of
    // mOptions, so it lasts as long as the panel does.
    const auto onPress = [this, &answer] { press(answer); };
    if (mStyle == Style::plain) {
        const Ref<Container> button = makePlainBox({kButtonWidth, kButtonHeight}, 0x2F4A7A);
        button->addChild(
            GlobalTextStyle::getBitmapText(kButtonWidth, kButtonHeight, label, 25, 0xFFFFFF, HAlign::center));
        button->setName(std::move(name));
        button->onTouchEnded(this, onPress);
        return button;
    }

    const bool guildLook = mGuild && name != "append";
    const auto button =
        make<QOZ_Scale9Button>(label, kButtonWidth, kButtonHeight,
                               guildLook ? QOZ_Scale9Button::BUTTON_GUILD_AMEND : QOZ_Scale9Button::BUTTON_NORMAL);
    // Only a label that was passed in can match; the usual word never glows.
    if (name == "ok" && !answer.label.empty() && answer.label == getStr(kBeginnersAnswer) && isBeginner())
        button->showGlow();
    button->setName(std::move(name));
    button->onTap(this, onPress);
    return button;
}

void PanelPop::addCloseButton(double width) {
    QOZ_Button* close = add<QOZ_Button>("", FrameSkin::of(mGuild).closeButton);
    close->setName("btn_name_close");
    close->setPosition(width - close->width() - 15, 10);
    close->onTap(this, [this] { game().dismissPopUp(this); });
}

void PanelPop::press(DialogButton& answer) {
    // Cleared before the action runs, so the first press leaves the dialog open and the next one
    // closes it. The action runs while the box is still up.
    const bool staysOpen = std::exchange(answer.staysOpen, false);
    if (answer.action) answer.action();
    if (!staysOpen) game().dismissPopUp(this);
}
