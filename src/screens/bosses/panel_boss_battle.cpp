// The zone boss fight screen: its layout, the ticker, the live ranking and the bars. The status, attacks and revives
// are in boss_fight_attacks.cpp, the effects in boss_fight_effects.cpp.

#include "screens/bosses/panel_boss_battle.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/image_tools.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ports/top_bar.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/progress_bars.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/controls/list.h"
#include "platform/scene/frame_clip.h"
#include "platform/scene/image.h"
#include "platform/scene/quad.h"
#include "platform/scene/scene_events.h"
#include "platform/text/text_field.h"
#include "rules/player_record.h"
#include "rules/zone_boss.h"
#include "screens/bosses/item_boss_rank.h"

using namespace GlobalFunction;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kRankingCaption{90405}, kSuperReviveLabel{20372}, kCoinLabel{90406}, kNobodyYet{90132},
    kNoNewsYet{98230};

constexpr double kWidth = 640;
constexpr double kHeight = 960;
constexpr double kPanelHeight = 260;
constexpr double kPanelTop = kHeight - kPanelHeight;
constexpr Point kBossCentre{320, 270};
constexpr double kBossScale = 0.8;
constexpr Point kBarA{40, 16};
constexpr Point kBarB{40, 46};
constexpr Point kPlate{320, 612};
constexpr Rect kCoinClock{10, 706, 235, 44};
constexpr Rect kReportBox{10, 752, 310, 200};
constexpr Rect kRanking{345, 745, 280, 190};
/// The places stand this much further right, so that the first clears the attack button's English label, which
/// reaches past the divider.
constexpr double kRanksClearOfButton = 10;
constexpr double kCaptionY = 710;
constexpr double kRevivesY = 572;
constexpr Size kReviveBox{90, 130};
constexpr double kReviveLabel = 22;
constexpr double kBackY = 78;
constexpr int kBufferKept = 50;
/// The ticker's lines: plain, names, and damage.
constexpr Palette kTickerColours{0x171717, 0x171717, 0x003300, 0x990000};

/// How far the lower panel and all that stands on it move down on a stage taller than the one the layout is drawn for,
/// so that the panel stays at the bottom of the screen.
double lowerDrop() {
    // A stage 1136 high gives 176. One of 960 or less gives 0, so the panel doesn't move up over
    // the boss.
    return std::max(0.0, $mStageHeight - kHeight);
}

Value zoneBoss() {
    return $mConfig_simple["zone_boss"];
}

// Kind 0 is the plain revive and kind 1 the super revive, the same numbers that askRevive gets;
// they are places in the price list.
double reviveCost(int kind) {
    return zoneBoss()["relive_coin"][kind].number();
}

/// A revive's offer: its bonus above the button, its price in coin below.
Ref<Container> makeReviveBox(std::string_view picture, const std::string& label, double cost, std::string name) {
    auto box = make<Container>();
    box->setName(name);
    auto button = make<QOZ_Button>("", picture, true);
    // addReviveBoxes finds the button again by this name, for instance superReviveButton, so the
    // two have to change together.
    button->setName(concat(name, "Button"));
    box->add(button, {(kReviveBox.width - button->width()) / 2, kReviveLabel});
    // Without a bonus the line is left out but its room is kept, so the buttons of both boxes
    // stand at the same height.
    if (!label.empty()) {
        auto* text = box->add(
            GlobalFunction::createTextField(kReviveBox.width + 20, kReviveLabel, label, {}, 15, 0xFFFF66, true),
            {-5, 0});
        text->setFilter(GlobalFunction::getShadowFilters());
        text->setTouchable(false);
    }
    const double priceY = kReviveLabel + button->height();
    auto* price = box->add(GlobalFunction::createTextField(44, 24, Value(cost).text(), {}, 20, 0xFFFFFF, true),
                           {kReviveBox.width / 2 - 40, priceY});
    price->setFilter(GlobalFunction::getShadowFilters());
    price->setTouchable(false);
    Image* coin = box->add(createImage("UI_money_coin_0_0000"), {kReviveBox.width / 2 + 4, priceY - 2});
    coin->setScale(0.6);
    coin->setTouchable(false);
    return box;
}

}  // namespace

PanelBossBattle::PanelBossBattle() = default;
PanelBossBattle::~PanelBossBattle() = default;

// Sets the state back, hides the bars around the screen, builds the display and only then asks for
// the status, so that whatever the reply touches already exists. onREMOVED_FROM_STAGE undoes the
// changes made outside the screen.
void PanelBossBattle::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATE_SHOP_COIN, this, [this] {
        // The event can come before build has made the label.
        if (mCoinLabel) mCoinLabel->setText($userData()[PlayerRecord::coin].text());
    });
    // Full screen: the top bar's place too.
    setY(-GlobalConfig::TOP_HEIGHT_NORMAL);
    setHeaderFun({}, {}, true);
    if (mHeader) mHeader->setVisible(false);
    // The header is hidden but the back button is kept and moved down; build brings it to the
    // front.
    if (mBtn_back) mBtn_back->setY(kBackY);

    mBossIsOver = false;
    mTimer_report = 0;
    mReportArr.clear();
    mReportIndex = 0;
    mReportArrTemp.clear();
    mService = true;
    const int period = zoneBoss()["report_timer"].integer();
    // A missing, zero or negative period becomes 10, so the reports are not asked for without a
    // pause.
    mTimer_report_cfg = period > 0 ? period : 10;
    stopEverySecond();

    // Hidden for the length of the fight; onREMOVED_FROM_STAGE shows both again.
    if (game().mLayoutUITop) game().mLayoutUITop->setVisible(false);
    if (game().mLayoutUIBottom) game().mLayoutUIBottom->setVisible(false);
    build();

    mTimer_count = 0;
    mService_status = true;
    sendEnter(this, &PanelBossBattle::onStatus);
    SoundManager::getOnlyExample().setAllMusic(false);
    SoundManager::getOnlyExample().playMusic(SoundManager::SOUND_COMBAT_4);
}

void PanelBossBattle::build() {
    // Made before anything else, as the ticker, the revive boxes and the hit effects all put their
    // tweens on it. It runs only through onFrame.
    mFightClock = make<AnimationClock>();
    on(Events::kEnterFrame, this, [this](const FrameEvent& frame) { onFrame(frame.passedSeconds); });

    mBg = createImage("UI_boss_bg_1_");
    mBg->setTouchable(false);
    addChildAt(mBg, 0);
    // The place at rest, to which the background returns after each shake; clearHitAnimation
    // relies on it.
    mBgPlace = mBg->position();

    mBossBox = add<Container>();
    mBossBox->setTouchable(false);
    mBoss = createImage("UI_boss_ui_0_0000");
    const Size side{mBoss->width() * kBossScale, mBoss->height() * kBossScale};
    // Cuts to the boss's size at rest, with 4 pixels to spare below. That is what makes the dying
    // boss vanish when it sinks: a picture of 500 by 600 gets a window of 400 by 484.
    mBossBox->setClipRect(
        Rect{kBossCentre.x - side.width / 2, kBossCentre.y - side.height / 2, side.width, side.height + 4});
    // Three copies of one picture lie exactly on each other: the plain boss and two that light it
    // up when shown. The effects must therefore move and scale them together.
    for (Ref<Image>* copy : {&mBoss, &mBossRed, &mBossWhite}) {
        if (!*copy) *copy = createImage("UI_boss_ui_0_0000");
        (*copy)->setPivot((*copy)->width() / 2, (*copy)->height() / 2);
        (*copy)->setScale(kBossScale);
        (*copy)->setPosition(kBossCentre);
        mBossBox->addChild(*copy);
    }
    mBoss->setName("boss");
    // Added to the picture below, this copy brightens mainly the red; the next one brightens all
    // colours alike and so flashes white.
    mBossRed->setBlend(Tools::getBlendMode("add", 1, 0.2, 0.2));
    mBossWhite->setBlend(Tools::getBlendMode("add", 1, 1, 1));
    mBossRed->setVisible(false);
    mBossWhite->setVisible(false);
    mBossPlace = kBossCentre;

    addBars();
    addLowerPanel();
    addReviveBoxes();
    // Comes after the bars and the lower panel, so the beams of other players' hits pass above
    // them, and it takes no touches from the buttons below.
    mBeams = add<Container>();
    mBeams->setTouchable(false);
    // Added again to put it above the layers made since, or they would cover it.
    if (mBtn_back) addChild(mBtn_back);
}

void PanelBossBattle::addBars() {
    const Texture background = GlobalFunction::getTexture("UI_boss_blood_bg_0000");
    const Texture fill = GlobalFunction::getTexture("UI_boss_blood_bar_0000");
    const Texture light = GlobalFunction::getTexture("UI_boss_bar_light_0_0000");
    // Both bars start full, A above B. setBars decides which of them shows the loss.
    for (auto [bar, place] : {std::pair{&mBarA, kBarA}, std::pair{&mBarB, kBarB}}) {
        *bar =
            make<display::ProgressBar>(background, fill, display::ProgressBar::Config{.f = 8, .s = 28, .x = 0, .y = 0});
        (*bar)->setMaxWidth(background.width());
        (*bar)->addTop(light);
        (*bar)->setRatio(1);
        add(*bar, place);
    }
    mBarA->setName("barA");
    mBarB->setName("barB");
    // The light on bar A stays off until setBars finds that this bar is the one being emptied.
    if (mBarA->top()) mBarA->top()->setVisible(false);
}

// Each piece is shifted by the same drop, so the panel keeps its layout on a tall stage. A new
// piece placed without the drop would stay behind.
void PanelBossBattle::addLowerPanel() {
    const double drop = lowerDrop();
    add(createScale9Image("UI_bg_9slice_0_0000", kWidth, kPanelHeight, {30, 30, 40, 40}), {0, kPanelTop + drop})
        ->setTouchable(false);
    add(make<Quad>(2, kPanelHeight - 60, 0x8a6a3a), {kWidth / 2, kPanelTop + drop + 50})->setTouchable(false);

    Container* plate = add<Container>();
    Image* plateBg = plate->add(createImage("UI_boss_bg_0_0000"), {});
    // kPlate is the middle of the plate, but a container is placed by its top left corner, so half
    // the picture is taken off.
    plate->setPosition(kPlate.x - plateBg->width() / 2, kPlate.y + drop - plateBg->height() / 2);
    plate->setTouchable(false);
    mAttackLine = plate->add(GlobalFunction::createTextField(plateBg->width(), 28, "", {}, 18, 0xFFFFFF), {0, 4});
    mAttackLine->setName("attackLine");
    mBonus = plate->add(GlobalFunction::createTextField(plateBg->width(), 26, "", {}, 18, 0xFFCC66), {0, 32});
    mBonus->setName("bonus");

    mBtnAttack = make<QOZ_Button>("", "UI_boss_btn_fight_0000", true);
    mBtnAttack->setName("bossAttack");
    mBtnAttack->onTap(this, &PanelBossBattle::attack);
    // Centred across the screen, with its middle on the panel's upper edge, so half the button
    // stands above the panel.
    add(mBtnAttack, {(kWidth - mBtnAttack->width()) / 2, kPanelTop + drop - mBtnAttack->height() / 2});

    auto* caption = add(GlobalFunction::createTextField(kRanking.width, 30, GlobalLanguageStr::getStr(kRankingCaption),
                                                        {}, 20, 0x663300, true),
                        {kRanking.x, kCaptionY + drop});
    caption->setTouchable(false);

    mReportBox = add<Container>();
    mReportBox->setName("ticker");
    mReportBox->setPosition(kReportBox.x, kReportBox.y + drop);
    // The window stays still and cuts off what is outside it; showNextReport scrolls the container
    // of lines within it.
    mReportBox->setClipRect(Rect{0, 0, kReportBox.width, kReportBox.height});
    mReportLines = mReportBox->add<Container>();
    mReportLines->setName("tickerLines");
    // The ticker's half has no caption of its own, so until a line comes it says what will show there.
    mNoReports = add(GlobalFunction::createTextField(kReportBox.width, kRanking.height / 2,
                                                     GlobalLanguageStr::getStr(kNoNewsYet), {}, 16, 0x663300),
                     {kReportBox.x, kRanking.y + drop});
    mNoReports->setName("noReports");
    mNoReports->setTouchable(false);

    mRankList = add(make<List>(Size{kRanking.width, kRanking.height}, ListLayout::vertical(0)),
                    {kRanking.x + kRanksClearOfButton, kRanking.y + drop});
    mRankList->setName("bossLiveRanks");
    mRankList->setSelectable(false);
    // Shares the list's place and shows while the list is empty; rebuildRanking switches it.
    mNoRanks = add(GlobalFunction::createTextField(kRanking.width, kRanking.height / 2,
                                                   GlobalLanguageStr::getStr(kNobodyYet), {}, 16, 0x663300),
                   {kRanking.x, kRanking.y + drop});
    mNoRanks->setName("noRanks");
    mNoRanks->setTouchable(false);

    // Here this is a container with the coin balance and the clock picture, not an animation clock
    // like the member of the same name in ItemBossTeam.
    mCoinClock = add<Container>();
    mCoinClock->setName("coinAndClock");
    mCoinClock->setPosition(kCoinClock.x, kCoinClock.y + drop);
    auto* coins = mCoinClock->add(
        GlobalFunction::createTextField(60, 22, GlobalLanguageStr::getStr(kCoinLabel), {}, 16, 0x663300), {0, 0});
    coins->setHAlign(HAlign::left);
    mCoinLabel = mCoinClock->add(
        GlobalFunction::createTextField(70, 22, $userData()[PlayerRecord::coin].text(), {}, 16, 0x171717), {60, 0});
    mCoinLabel->setName("coin");
    mCoinLabel->setHAlign(HAlign::left);
    Image* coinIcon = mCoinClock->add(createImage("UI_money_coin_0_0000"), {130, -4});
    coinIcon->setScale(0.6);
    // Kept as a member because the last phase of the hit animation shows it along with the
    // countdown.
    mClockIcon = createImage("UI_activity_time_0000");
    mCoinClock->add(mClockIcon, {0, 22});
    mCoinClock->setVisible(false);
}

void PanelBossBattle::addReviveBoxes() {
    const std::string bonus =
        getLanguageStr(kSuperReviveLabel, Rules::wholePercent(zoneBoss()["super_relive"].number()));
    mSuperRevive = makeReviveBox("UI_boss_reborn_0000", bonus, reviveCost(1), "superRevive");
    mRevive = makeReviveBox("UI_boss_reborn_super_0000", "", reviveCost(0), "revive");
    add(mSuperRevive, {10, kRevivesY + lowerDrop()});
    add(mRevive, {kWidth - kReviveBox.width - 10, kRevivesY + lowerDrop()});
    // The cast holds because makeReviveBox puts a button under this name; a different name would
    // give no button to tap.
    static_cast<QOZ_ButtonBase*>(mSuperRevive->childByName("superReviveButton"))->onTap(this, [this] { askRevive(1); });
    static_cast<QOZ_ButtonBase*>(mRevive->childByName("reviveButton"))->onTap(this, [this] { askRevive(0); });
    mSuperRevive->setVisible(false);
    mRevive->setVisible(false);
}

// The ticker and the ranking

void PanelBossBattle::takeReports() {
    // The batch holds one reply only, as showOthersHits draws all of it. Old entries left here
    // would be shown as new hits.
    mBatch.clear();
    const Value reports = mBoss_data["report_list"];
    // Turns the order round, so a list of c, b, a is queued as a, b, c.
    for (int i = reports.size() - 1; i >= 0; --i) mBatch.push_back(reports[i]);
    if (mBatch.empty()) return;
    // Keeps the queue from growing without end. Above 50 entries it is replaced, read and unread
    // alike: 48 and 5 make 53, and the next batch of 4 then leaves just those 4.
    if (std::ssize(mReportArr) > kBufferKept) {
        mReportArr = mBatch;
        mReportIndex = 0;
    } else {
        mReportArr.insert(mReportArr.end(), mBatch.begin(), mBatch.end());
    }
}

// Shows at most one new line per call and moves the reading index past it. Entries whose id was
// shown before are passed over, since replies may repeat them, and nothing happens when the queue
// is read to its end.
void PanelBossBattle::showNextReport() {
    while (mReportIndex < std::ssize(mReportArr)) {
        const Value entry = mReportArr[mReportIndex++];
        const std::string id = entry["data"]["id"].text();
        if (!mReportArrTemp.insert(id).second) continue;
        // Stops a scroll still under way, along with the tidying at its end, so that two tweens
        // don't pull the container at once.
        mFightClock->removeAllOf(mReportLines.get());
        // Names are the players' own: they are put into the colour markup as plain text.
        const std::string text = GlobalLanguageStr::replaceStrObj(GlobalLanguageStr::replyTextOf(entry["type"]),
                                                                  GlobalLanguageStr::escaped(entry["data"]));
        mTickerTexts.push_back(text);
        mNoReports->setVisible(false);
        auto line = GlobalTextStyle::getMessageText(text, kTickerColours, 14, 20);
        line->setWidth(kReportBox.width);
        line->setName(concat("report", id));
        double bottom = 0;
        for (int i = 0; i < mReportLines->numChildren(); ++i) {
            const DisplayObject* shown = mReportLines->childAt(i);
            bottom = std::max(bottom, shown->y() + shown->height());
        }
        // The second value is the window's lower edge in the container's coordinates. With the
        // container at -20 that is 220, so the line starts just out of sight, or below the last
        // line if that reaches further.
        const double y = std::max(bottom, -mReportLines->y() + kReportBox.height);
        mReportLines->add(line, {0, y});
        const double height = line->height();
        Container* lines = mReportLines.get();
        mFightClock->tween(lines, 0.5).yTo(lines->y() - height).onComplete(lines, [lines] {
            // Drops the top line once the lines are taller than the window. The others move up by
            // its height and the container down by as much, so nothing jumps: a line at 220 in a
            // container at -220 becomes 200 in one at -200.
            if (lines->height() > kReportBox.height && lines->numChildren() > 1) {
                const double gone = lines->childAt(0)->height();
                lines->childAt(0)->dispose();
                for (int i = 0; i < lines->numChildren(); ++i) lines->childAt(i)->moveBy(0, -gone);
                lines->moveBy(0, gone);
            }
        });
        return;
    }
}

void PanelBossBattle::rebuildRanking() {
    std::vector<Value> rows;
    const Value ranks = mBoss_data["rank_list"];
    for (int i = 0; i < ranks.size(); ++i) {
        // A place in the ranking is a record; a damaged reply's other kinds are passed over.
        if (!ranks[i].isObject()) continue;
        // The copy takes the two added fields, so that mBoss_data, which the result panel gets
        // later, stays as it came.
        const Value row = ranks[i].shallowCopy();
        row.set("status", -1);
        // The place is that in the reply, not in rows: if entry 1 is skipped, the rows carry 0 and
        // 2.
        row.set("indexID_s", i);
        rows.push_back(row);
    }
    mNoRanks->setVisible(rows.empty());
    mRankList->setItems(rows, rowsOf<ItemBossRank>());
    // Each rebuild goes back to the leaders, even if the player had scrolled down.
    mRankList->scrollToIndex(0);
}

// Bars and revive boxes

void PanelBossBattle::setBars() {
    const Value boss = mBoss_data["boss"];
    if (!boss.isObject()) return;
    const std::optional<Rules::BossBars> bars = Rules::bossBars(boss["max_hp"].number(), boss["current_hp"].number());
    if (!bars) return;
    if (bars->aLight && mBarA->top()) mBarA->top()->setVisible(true);
    // Bar B is emptied first while A stays full. Once aLight is set, B is at 0 and A shows what is
    // left.
    if (bars->aLight) {
        mBarA->setClip(bars->a);
        mBarA->setRatio(bars->a);
        mBarB->setRatio(0);
    } else {
        mBarB->setClip(bars->b);
        mBarB->setRatio(bars->b);
        mBarA->setRatio(1);
    }
}

// Only moves the boxes, from just outside both edges to 10 pixels inside them: x goes from -90 to
// 10 and from 640 to 540. It doesn't make them visible, so the caller has to.
void PanelBossBattle::slideRevivesIn() {
    mClip_reLife_b = true;
    mSuperRevive->setX(-kReviveBox.width);
    mRevive->setX(kWidth);
    mFightClock->tween(mSuperRevive.get(), 0.3).xTo(10).ease(Ease::outBack);
    mFightClock->tween(mRevive.get(), 0.3).xTo(kWidth - kReviveBox.width - 10).ease(Ease::outBack);
}

// Takes the boxes back to where slideRevivesIn starts them. They stay visible, only off the stage.
void PanelBossBattle::slideRevivesOut() {
    mFightClock->tween(mSuperRevive.get(), 0.1).xTo(-kReviveBox.width);
    mFightClock->tween(mRevive.get(), 0.1).xTo(kWidth);
}

// Leaving

void PanelBossBattle::onBTN_NAME_BACK() {
    // Once the boss is beaten the button does nothing, as stepDeath opens the result and leaving
    // would cut it off.
    if (mBossIsOver) return;
    // Set before the screen changes, so that the choice is there when the next one opens.
    $tempMazeSelect = "zone_boss";
    showScreen(GlobalConstUIName::PANEL_MAZE);
}

// Stops what could still act on the screen, then gives back the bars and the music, and leaves the
// base class for last. The null checks cover a screen removed before build has run.
void PanelBossBattle::onREMOVED_FROM_STAGE() {
    overlay().clear();
    clearHitAnimation();
    mService = false;
    // Drops the tweens on this clock, such as the scroll of the ticker and the slide of the revive
    // boxes.
    if (mFightClock) mFightClock->purge();
    if (game().mLayoutUITop) game().mLayoutUITop->setVisible(true);
    if (game().mLayoutUIBottom) game().mLayoutUIBottom->setVisible(true);
    SoundManager::getOnlyExample().setAllMusic(false);
    SoundManager::getOnlyExample().playMusic(SoundManager::SOUND_MAIN);
    PanelBossInfo::onREMOVED_FROM_STAGE();
}

namespace {

// Built during static initialisation, it ties the screen's name to this class, so nothing in this
// code has to create the panel by hand.
const ScreenTable kScreens{Screen::centre<PanelBossBattle>(GlobalConstUIName::CENTER_BOSS_BATTLE)};

}  // namespace
