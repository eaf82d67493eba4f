/*
 * Builds the display over the battlefield and leads the player out of a finished fight. `init`
 * makes a hidden tree under `mSprFg`, `show` reveals it, and `clear` drops it whole, which is why
 * the pointers to its parts are weak. `addWinSign` starts the end: timers and a touch on the veil
 * lead to `returnPanel`, which announces the way back by an event. Whether battles repeat is not
 * kept here but in `GameMapLayer::isAuto`, and so outlasts a single display.
 */
#include "battle/scene/ui_layer.h"

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "battle/scene/help_tips.h"
#include "battle/scene/hud_text.h"
#include "battle/scene/speed_control.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/campaign.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/game_map_tools.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/guide.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/router.h"
#include "rules/player_record.h"

using namespace GameMapConfig;
using GlobalFunction::createImage;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kWinCondition{30041};
constexpr MessageId kRoundOf{30044};
constexpr MessageId kSkip{31005};
constexpr MessageId kStartAuto{32002};
constexpr MessageId kStopAuto{32005};
constexpr MessageId kAutoNeedsVip{90247};
constexpr MessageId kNextBout{98014};
/// In "start_lv".
constexpr int kAutoFights = 13;
constexpr int kAllStars = 3;

constexpr double kTitleY = 20;
constexpr double kTitleBarBottom = 45;
constexpr double kHeadingY = 60;
constexpr double kLaneSignY = 65;
constexpr double kLaneSignStep = 40;
/// From the view's lower right corner.
constexpr Point kButtonsInset{140, 70};
constexpr int kWarningRounds = 5;

// Seconds from the moment at which the veil begins to unfold.
constexpr double kTipsAt = 2;
// Earlier than `kTouchableAt`, so a repeating battle returns before the veil takes touches.
constexpr double kAutoReturnAt = 2;
constexpr double kTouchableAt = 2.5;
constexpr double kContinueLabelAt = 3;
constexpr double kNextBoutAt = 10;

// The repeat is offered only for a map that is already rated with all three stars, and the
// player's level has to reach entry 13 of "start_lv"; being equal is enough.
bool canRepeat(const GameMap& map) {
    using namespace GlobalData;
    return GlobalFunction::checkIOSvip() && $isPVE() && $isNoFriendToPVE &&
           $userData()[PlayerRecord::lv].number() >= $mConfig_simple["start_lv"][kAutoFights].number() &&
           GlobalFunction::getCombatStarById(map.gameMapData().id) == kAllStars;
}

/// The guide's opening battle has no results: the guide goes on behind a black screen.
void leaveOpeningBattle(GameMap& map) {
    GameMapLayer::gl().delayCall(&map, 0.5, [&map] {
        map.clear();
        GameMapLayer::gl().mapStage()->removeFromParent();
    });
    guide().addBlack([] { guide().nextGuide(); });
}

void onTestReplay(const Event& tap) {
    if (GameMapLayer::isAuto) return GameMapLayer::setAuto(false);
    tween(static_cast<DisplayObject*>(tap.currentTarget), 1).fadeTo(0);
    GameMap::currentMap->replay();
}

void onTestPauseOrReport() {
    if (GameMap::currentMap->isFight()) {
        GameMapLayer::isPlay = !GameMapLayer::isPlay;
    } else {
        GameMap::currentMap->sendErrorLog(true);
    }
}

}  // namespace

UiLayer::UiLayer() {
    setTouchable(true);
}

UiLayer::~UiLayer() = default;

void UiLayer::init(const GameMap& map) {
    clear();
    mSprFg = add<Container>();
    mSprFg->setName("hud");
    mSprFg->setVisible(false);
    // Has to come before `addHeadings`, which writes the limit into the round label.
    mRoundLimit = map.field().constants().ROUND_MAX;
    addFrame();
    addSignBar(map.gameMapData().line);
    addButtons(map);
    addHeadings(map);
    if (MainConfig::$isTest) addTestButtons();
}

void UiLayer::show(bool withAutoButton) {
    mSprFg->setVisible(true);
    if (mBtnToAuto) mBtnToAuto->setVisible(withAutoButton);
}

void UiLayer::clear() {
    discard(mSprFg);
    // The weak pointers end with the tree, but these places do not: left in the list, they would
    // make `addSignBar` append the next battle's lanes behind the old ones.
    mLaneSigns.clear();
}

void UiLayer::addFrame() {
    Container* frame = mSprFg->add<BaseLayer>();
    Image* shade = frame->add(createImage("combatTop0000"), {});
    shade->setSize(FIGHT_WIDTH(), 2 * shade->height());
    for (const double bottom : {kTitleBarBottom, FIGHT_HEIGHT()}) {
        Image* bar = frame->add(createImage("combatBottom0000"), {});
        bar->setWidth(FIGHT_WIDTH());
        bar->setY(bottom - bar->height());
    }
    Image* bag = frame->add(createImage("combatBag0000"), {0, FIGHT_HEIGHT()});
    // The pivot is the lower left corner, so `pulseBag` makes the bag grow up and to the right
    // while it stays in the corner.
    bag->setPivot(0, bag->height());
    mBag = bag;
}

void UiLayer::addHeadings(const GameMap& map) {
    constexpr Size kRoundLabel{170, 30};
    mMapName = mSprFg->add(make<HudText>(Size{FIGHT_WIDTH(), 40}, 25), {FIGHT_WIDTH() / 2, kTitleY});
    mMapName->setName("title");
    mSprFg->add(make<HudText>(kRoundLabel, 20), {kRoundLabel.width / 2, kHeadingY})
        ->setText(getLanguageStr(kRoundOf, mRoundLimit));
    // A text of its own, so that `refreashRound` can recolour and scale the number without
    // touching the label.
    mRound = mSprFg->add(make<HudText>(Size{100, 40}, 25), {95, kHeadingY});
    mRound->setName("round");

    // Texts are placed by their centre: a width of 230 puts it 115 from the right, so that the box
    // ends at the view's edge.
    const double width = MainConfig::$isEA ? 260 : 230;
    mSprFg->add(make<HudText>(Size{width, 32}, 20, HAlign::left), {FIGHT_WIDTH() - width / 2, kHeadingY})
        ->setText(getLanguageStr(kWinCondition) + GameMapTools::getWinStr(map.gameMapData()));
}

void UiLayer::addName() {
    using namespace GlobalTextStyle;
    // Taken from the current map, not from the one given to `init`, so that has to be set before
    // this call.
    const std::string title = GameMap::currentMap->getName();
    const auto html = [&](const Palette& palette) { return HtmlTextFormat::multiColorText(title, palette, 25); };
    mMapName->setHtml(html(GameMap::isLoadFile ? COLOR_B_P_B_R : COLOR_W_Y_Y_G), html(COLOR_B_B_B_B));
}

void UiLayer::refreashRound(int round) {
    // With a limit of 30, round 25 leaves 5 and stays white, round 26 leaves 4 and turns yellow,
    // and round 30 leaves 0 and turns red.
    const int left = mRoundLimit - round;
    mRound->setText(concat(round), left <= 0 ? 0xFF0000 : left < kWarningRounds ? 0xFFFF00 : 0xFFFFFF);
    GameMapLayer::gl().juggler().removeAllOf(mRound.get());
    mRound->setScale(2);
    battleTween(mRound.get(), 0.5).scaleTo(1).ease(Ease::inOut);
}

void UiLayer::addSignBar(int lanes) {
    for (int lane = 0; lane < lanes; ++lane) {
        // Centres the row: 3 lanes lie at -40, 0 and 40 from the middle, 2 lanes at -20 and 20.
        // Dividing by 2.0 keeps the half step of an even count.
        mLaneSigns.push_back({FIGHT_WIDTH() / 2 + (lane - (lanes - 1) / 2.0) * kLaneSignStep, kLaneSignY});
        mSprFg->add(DisplayTools::newImg("lineSign00000"), mLaneSigns.back());
    }
}

void UiLayer::changeSignBar(int lane, int sign) {
    if (sign == 0 || lane >= std::ssize(mLaneSigns)) return;
    const Point place = mLaneSigns[lane] - Point{1, 3};
    mSprFg->add(DisplayTools::newImg(concat("lineSign", sign, "0000")), place)
        ->setName(concat("lane", lane, "_won", sign));
    DisplayTools::addEffectOne(DisplayTools::getAttrs(concat("LINESIGN", sign)).at(place - Point{1, 1}).in(mSprFg));
}

void UiLayer::pulseBag() {
    if (!mBag) return;
    // A bag pulsed again in mid-pulse starts over; otherwise the old shrinking tween would run
    // against the new growing one.
    GameMapLayer::gl().juggler().removeAllOf(mBag.get());
    battleTween(mBag.get(), 0.2).scaleTo(1.1).ease(Ease::out);
    battleTween(mBag.get(), 0.2).scaleTo(1).ease(Ease::in).delay(0.2);
}

// Buttons

void UiLayer::addButtons(const GameMap& map) {
    mSpeed = mSprFg->add(make<SpeedControl>(), Point{FIGHT_WIDTH(), FIGHT_HEIGHT()} - kButtonsInset);
    // A forced guide keeps just the speed control, so the player can neither skip nor repeat.
    if (GlobalData::$isForceGuide()) return;
    if (GameMap::isLoad || GameMap::isLoadFile) {
        QOZ_Button* skip = addCenterButton("skip");
        skip->setText(getLanguageStr(kSkip));
        skip->setAlpha(0.7);
        skip->onTap(this, &UiLayer::rePanel);
    } else if (canRepeat(map)) {
        mBtnToAuto = addCenterButton("auto");
        mBtnToAuto->onTap(this, &UiLayer::toAuto);
        // The repeat may still be on from the battle before, so the button has to show the state
        // at once.
        refreshAuto();
        // An alert switches the repeat off too.
        GlobalData::$mEventDispatcher->on(MainEvent::AUTO_OFF, mBtnToAuto.get(), [this] { refreshAuto(); });
    }
}

QOZ_Button* UiLayer::addCenterButton(std::string name) {
    QOZ_Button* button = mSprFg->add<QOZ_Button>("", "UI_btn_enterGame_0_0000");
    button->setName(std::move(name));
    button->style({}, 25, 0x111111);
    button->setScale(1.2);
    button->centerAt({FIGHT_WIDTH() / 2, FIGHT_HEIGHT() - kButtonsInset.y + 25});
    return button;
}

void UiLayer::refreshRate() {
    if (mSpeed) mSpeed->refreshRate();
}

void UiLayer::toAuto() {
    if (!GlobalFunction::getVipObj()["battle_speed"].looseEquals(1)) {
        return GlobalFunction::popError(getLanguageStr(kAutoNeedsVip), false, "A_1006_5");
    }
    GameMapLayer::setAuto(!GameMapLayer::isAuto);
    refreshAuto();
}

void UiLayer::refreshAuto() {
    mBtnToAuto->setText(getLanguageStr(GameMapLayer::isAuto ? kStopAuto : kStartAuto));
    if (GameMapLayer::isAuto) {
        mBtnToAuto->showGlow();
    } else {
        mBtnToAuto->clearGlow();
    }
}

void UiLayer::addTestButtons() {
    const auto addButton = [this](std::string label, double x, double width = 80) {
        return mSprFg->add(make<QOZ_Scale9Button>(std::move(label), width, 50, QOZ_Scale9Button::BUTTON_SMALL), {x, 0});
    };
    addButton("重播", 80)->onTap(this, onTestReplay);
    // A fight test offers only these two buttons and leaves out the three below.
    if (MainConfig::$isFightTest) return addButton("更换", 0)->onTap(this, &UiLayer::rePanel);
    addButton("读档", 0)->onTap(this, GameMap::sendGetCombatErrlog);
    addButton("返回", 160)->onTap(this, &UiLayer::rePanel);
    addButton("暫停/報錯", 420, 100)->onTap(this, onTestPauseOrReport);
}

// The end of the battle

void UiLayer::addWinSign(int winner) {
    if (winner == 0) return;
    GameMapLayer& stage = GameMapLayer::gl();
    addVeil();
    HelpTips* tips = mSprFg->add(make<HelpTips>(), {FIGHT_WIDTH() / 2, FIGHT_HEIGHT() * 0.6 + 200});
    stage.delayCall(tips, kTipsAt, [tips] { tips->addInfo(); });
    stage.delayCall(mSprFg, kContinueLabelAt, [this] { addContinueLabel(); });

    // Removed as the end begins, so that the player can no longer switch the repeat once the
    // outcome is settled.
    if (mBtnToAuto) mBtnToAuto->dispose();
    // Has to precede the next line, which reads the flag: a battle that team 1 did not win is not
    // repeated.
    if (winner != 1) GameMapLayer::setAuto(false);
    if (GameMapLayer::isAuto) stage.delayCall(mSprFg, kAutoReturnAt, [this] { returnPanel(); });
    if (GlobalData::$isBattleOfThePeak()) stage.delayCall(mSprFg, kNextBoutAt, [this] { returnPanel(); });
}

void UiLayer::addVeil() {
    const auto veil = make<Quad>(FIGHT_WIDTH(), FIGHT_HEIGHT(), 0x111111, 0.8);
    veil->setName("endVeil");
    veil->setY(FIGHT_HEIGHT() / 4);
    veil->setScaleY(0);
    // Index 0 puts the veil behind the rest of the display, so that it does not dim the title,
    // signs and buttons.
    mSprFg->addChildAt(veil, 0);
    // The veil begins as a line at a quarter of the height and spreads up and down at once: at a
    // height of 800, from y 200 until it covers 0 to 800.
    battleTween(veil, 0.5).yTo(0).scaleYTo(1).ease(Ease::inOut);
    // Touches count only from 2.5 seconds on, so that a tap still meant for the fight does not
    // skip the result. The raw pointer keeps the pending call from owning the veil.
    GameMapLayer::gl().delayCall(veil, kTouchableAt, [this, veil = veil.get()] {
        veil->on(Events::kTouch, this, [this](const TouchEvent& touch) {
            if (touch.began()) rePanel();
        });
    });
}

void UiLayer::addContinueLabel() {
    // Its place is fixed just below the middle, whatever the fight left there: the veil beneath dims the heroes. After
    // a match's last bout the touch leads to the results, as after any other fight.
    mSprFg->add(GlobalFunction::getNextTextField(GameMap::peakBoutFollows() ? getLanguageStr(kNextBout) : ""),
                {FIGHT_WIDTH() / 2, FIGHT_HEIGHT() / 2 + 50});
}

void UiLayer::rePanel() {
    GameMap* map = GameMap::currentMap;
    // The skip button and the veil can both lead here, and the exchange lets the first tap
    // through; a second one finds `isClear` set and does nothing.
    if (!map || std::exchange(map->isClear, true)) return;
    if (MainConfig::$isFightTest) {
        map->clear(false);
        make<GameMap>(GameMap::RANDOM_ID);
    } else if (!map->re()) {
        leaveOpeningBattle(*map);
    } else {
        if (!GlobalData::$currentGuide.empty()) guide().resumeUI();
        returnPanel();
    }
}

void UiLayer::returnPanel() {
    // A loaded battle of these two kinds sends the bare event, without a result and with the
    // router's panel left as it is.
    if (GameMap::isLoadFile && (GameMap::lastCid == GameMap::PVP_ID || GameMap::lastCid == GameMap::EXTREME_ID)) {
        return GlobalData::$mEventDispatcher->dispatch(MainEvent::STAGE_UI);
    }
    if (router()) router()->mCurrPanel.clear();
    GlobalData::$mEventDispatcher->dispatch(MainEvent::STAGE_UI, GameMap::currentMap->re());
}
