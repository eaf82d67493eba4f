// The roulette's tab: a capsule machine that draws once free each UTC day and one or ten times for coin, and the
// capsules that fly out of it. The milestone chests of the draw count, which come round again in cycles, are shared
// with the spending ranking and stand in a file of their own.

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "core/strings.h"
#include "core/tools.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_manager.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/ui/game.h"
#include "game/ui/layout_ui.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "game/ui/widgets/text_pop.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/render/filter.h"
#include "platform/scene/frame_clip.h"
#include "platform/scene/quad.h"
#include "rules/event_milestones.h"
#include "rules/player_record.h"
#include "screens/activities/activity_tabs.h"
#include "screens/events/event_gifts.h"
#include "screens/events/roulette_tab.h"

using namespace GlobalData;
using namespace GlobalConstUIName;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

// kDraws also travels as a bare number: setUIs hands it to addChests as the label id, and the
// chest wraps it in a MessageId again.
constexpr MessageId kDrawOne{20422}, kDrawTen{20423}, kDraws{20424}, kDrawn{20426}, kConfirm{20427};
constexpr MessageId kTimeLeft{90491}, kEnded{20485}, kInfoText{90492}, kFreeToday{90510}, kOnePrice{20503};
constexpr MessageId kWon{97629};

constexpr std::string_view BTN_NAME_ONE = "btn_name_one";
constexpr std::string_view BTN_NAME_TEN = "btn_name_ten";
constexpr int kTen = 10;
constexpr int kShownHero = 5;
constexpr int kDrawOneFontEA = 21;

// Within the tab, whose content starts under the hub's strip.
constexpr double kStripHeight = 140;
/// From the foot of the centre area up to the bar.
constexpr double kBarAboveFoot = 185;
constexpr double kButtonsAboveBar = 84;
constexpr double kPriceAboveButtons = 36;
constexpr double kButtonGap = 30;
// The machine's top may not rise above this height; addMachine shrinks the picture to keep to it.
constexpr double kMachineTop = 190;
constexpr double kBubbleMargin = 4;
constexpr Size kButton{170, 66};
constexpr double kInfoBelowBar = 104;
constexpr Size kInfo{560, 62};

// The capsules.
constexpr double kCapsuleScale = 1.4;
// Times are in seconds. With ten capsules the last one enters at 9 * 0.4 = 3.6, and the stay of
// 1.5 is counted from that entry, so it covers the flight of 1 second and half a second at rest.
constexpr double kCapsuleEvery = 0.4;
constexpr double kCapsuleFlight = 1;
constexpr double kCapsuleStays = 1.5;
constexpr double kCapsuleLingers = 0.3;
constexpr double kCapsuleHop = 0.2;
constexpr double kUnlockAfter = 0.2;
constexpr double kMachineFps = 15;
constexpr double kMachineFade = 0.2;
constexpr int kDecorations = 6;
constexpr double kBobSeconds = 0.7;
constexpr double kBobHeight = 10;

// The roulette's configuration record, looked up at each call. Its end_time is in milliseconds,
// and its coin is the price of a single draw.
Value eventOf() {
    return $mConfig_ploy_system_simple["roulette"];
}

// The player's own roulette state: last_time in milliseconds, fixed_count as the running number of
// draws, and fixed_draw by milestone key. Draw and claim replies change the record, so it is read
// again rather than kept in a field.
Value stateOf() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::roulette];
}

// Draws in one cycle, which is the last threshold, as milestonesOf sorts them upwards: thresholds
// 10, 30 and 60 give 60. Without milestones it is 0, and a caller must rule that out before taking
// a remainder.
int cycleOf(const std::vector<Milestone>& milestones) {
    return milestones.empty() ? 0 : milestones.back().max;
}

/// The capsule of a reward: a ball of the reward's rarity with its icon on it.
Ref<Container> capsuleOf(const EventReward& reward, std::string_view ball) {
    auto capsule = make<Container>();
    Ref<Image> ground = createImage(ball);
    setPivot(ground.get());
    ground->setScale(kCapsuleScale);
    capsule->addChild(ground);
    const AwardView view = getAwardByType(reward.type, reward.value, {.showCount = false});
    // A reward without a picture leaves the bare ball. The icon is drawn at half size, so an
    // offset of a quarter of its full size centres it: 80 wide becomes 40 wide and runs from -20
    // to 20.
    if (view.ui) {
        view.ui->setScale(0.5);
        view.ui->setPosition(-view.width * 0.25, -view.height * 0.25);
        view.ui->setTouchable(false);
        capsule->addChild(view.ui);
    }
    capsule->setTouchable(false);
    return capsule;
}

}  // namespace

PanelActivityRoulette::PanelActivityRoulette() = default;
PanelActivityRoulette::~PanelActivityRoulette() = default;

void PanelActivityRoulette::initializeHandler() {
    setUIs();
}

// The layers that lockInput blocks belong to the whole game, while the timed unlock hangs on this
// tab and its clock. Leaving during a draw must hand input back here, or the game could stay
// untouchable.
void PanelActivityRoulette::onREMOVED_FROM_STAGE() {
    lockInput(false);
}

// The order matters. The decorations need the clip clock, the buttons and chests measure from the
// bar, the machine measures from the free label, and upDateProgress comes last because it touches
// the buttons, labels, bubble, bar and chests.
void PanelActivityRoulette::setUIs() {
    // A tapped chest sends its key and its number of open claims. The key is looked up among this
    // tab's milestones, and an unknown one is ignored.
    $mEventDispatcher->on(MainEvent::UPDATE_ACTIVITY_FUN_ROULETTE, this, [this](const Event& event) {
        const Value data = event.data;
        const auto found = std::ranges::find(mArr_fixed_gift, data["key"].text(), &Milestone::key);
        if (found != mArr_fixed_gift.end()) onMainEvent(*found, data["num"].integer());
    });
    // The raw gifts are kept beside the sorted milestones because the pop-up finds its rewards in
    // them by key.
    mFixed_gift = eventOf()["fixed_gift"];
    mArr_fixed_gift = milestonesOf(mFixed_gift);
    // The tab's tweens and delays run on a clock of their own, stepped by a sixtieth of a second
    // from the main clock. The step holds a plain pointer to it, so the clock must not be replaced
    // while that timer runs.
    mClipClock = make<AnimationClock>();
    AnimationClock::main().every(this, 1.0 / 60, [clock = mClipClock.get()] { clock->advance(1.0 / 60); });

    add(createImage(UI_ROULETTE_BG), {0, 0})->setTouchable(false);
    addDecoration();
    addBar($center_height - kBarAboveFoot);
    addButtons();
    addMachine();

    auto info = make<QOZ_HtmlText>(kInfo.width, kInfo.height, 18, 0xFFFFFF);
    info->format(getLanguageStr(kInfoText), GlobalTextStyle::COLOR_F_FFCC66, 30);
    info->setName("info");
    // The box goes in before the text so that it lies behind it, reaching 15 beyond it at the
    // sides and 8 above and below.
    add(createScale9Image(UI_BG_BOX_0_, kInfo.width + 30, kInfo.height + 16, {40, 40, 50, 50}),
        {($mStageWidth - kInfo.width - 30) / 2, mBarBox->y() + kInfoBelowBar - 8})
        ->setTouchable(false);
    add(info, {($mStageWidth - kInfo.width) / 2, mBarBox->y() + kInfoBelowBar});
    addChests(kDraws.number, MainEvent::UPDATE_ACTIVITY_FUN_ROULETTE);
    upDateProgress();
}

void PanelActivityRoulette::addMachine() {
    const UiPos* pos = ConfigManager::getInstance().getUIPos("Roulette");
    Ref<Image> robot = createImage("UI_box_RouletteRobot1");
    // As large as the position record asks, where the centre area is tall enough for it.
    const double bottom = mFreeLabel->y() - 4;
    // With the free label's line leaving a bottom of 600 and a picture 500 high, the limit is (600
    // - 190) / 500 = 0.82, so a recorded scale of 1 is cut to 0.82 and a recorded 0.7 is kept.
    const double scale = std::min(pos->scaleX, (bottom - kMachineTop) / robot->height());
    robot->setScale(scale);
    robot->setTouchable(false);
    // Its size is the scaled one from here on.
    const Point at{($mStageWidth - robot->width()) / 2, bottom - robot->height()};
    mRobot = add(robot, at);
    auto bubble = make<QOZ_TextPop>(250, 100, QOZ_TextPop::TEXTPOP_LEFT);
    bubble->setScale(0.75);
    bubble->setName("bubble");
    mBubble = bubble;
    // Beside the machine's top, unless the machine stands so large on a tall stage that it would run off the edge.
    const double beside = at.x + mRobot->width() - 30;
    add(bubble, {std::min(beside, $mStageWidth - bubble->width() - kBubbleMargin), at.y + 10});
}

// Needs the bar, from which the height is taken. The x of 0 given to the buttons and both labels
// is a placeholder: upDateProgress sets the real one, which depends on whether the free draw is
// open.
void PanelActivityRoulette::addButtons() {
    const double buttonsY = mBarBox->y() - kButtonsAboveBar;
    auto one = make<QOZ_Scale9Button>(getLanguageStr(kDrawOne), kButton.width, kButton.height);
    one->setName(std::string(BTN_NAME_ONE));
    if (MainConfig::$isEA) one->setFontSize(kDrawOneFontEA);
    one->onTap(this, [this] { onTRIGGERED_btn(1); });
    mBtnOne = add(one, {0, buttonsY});
    auto ten = make<QOZ_Scale9Button>(getLanguageStr(kDrawTen), kButton.width, kButton.height);
    ten->setName(std::string(BTN_NAME_TEN));
    ten->onTap(this, [this] { onTRIGGERED_btn(kTen); });
    mBtnTen = add(ten, {0, buttonsY});

    Ref<TextField> free = createTextField(200, 30, getLanguageStr(kFreeToday), {}, 22, 0x66FF66, true);
    free->setFilter(getShadowFilters());
    free->setName("free");
    // This label and the price share one line; upDateProgress shows one of the two.
    mFreeLabel = add(free, {0, buttonsY - kPriceAboveButtons});
    auto price = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kOnePrice), eventOf()["coin"].text(), UI_MONEY_COIN_0_0000,
                                              0xFFFFFF, 0xFFCC66, 22);
    price->setName("price");
    price->shadowFilter();
    mPriceLabel = add(price, {0, buttonsY - kPriceAboveButtons});
}

/// The capsules of the prize pool that bob beside the machine.
void PanelActivityRoulette::addDecoration() {
    // Added straight after the background, so the bar, the buttons and the machine are drawn over
    // the capsules.
    mDecoration = add<Container>();
    mDecoration->setTouchable(false);
    std::vector<Value> pool = eventOf()["random_gift"]["6"].elements();
    Random::shuffle(pool);
    const double anchorY = $mStageHeight * 0.3;
    const Point anchors[kDecorations] = {{60, anchorY},  {40, anchorY + 110},  {80, anchorY + 220},
                                         {580, anchorY}, {600, anchorY + 110}, {560, anchorY + 220}};
    int placed = 0;
    // There are two limits because one gift may hold several rewards: i bounds the pool entries
    // and placed bounds the capsules. Three entries of two rewards fill all six anchors, and
    // without the inner check a fourth would read past the array.
    for (int i = 0; i < std::min<int>(kDecorations, static_cast<int>(pool.size())); ++i) {
        for (const EventReward& reward : rewardsOf(pool[i][0])) {
            if (placed >= kDecorations) break;
            Ref<Container> capsule = capsuleOf(reward, "ball_box0");
            const Point at = anchors[placed];
            capsule->setPosition(at.x + cosmeticRandom(-5, 5), at.y + cosmeticRandom(-5, 5));
            capsule->setScale(0.45 + cosmeticRandom(0, 10) / 100.0);
            Container* shown = mDecoration->add(capsule, capsule->position());
            // The resting height is taken after the random shift, so a capsule bobs about its own
            // place. The delay grows by 0.15 seconds per capsule, up to 0.75 for the sixth, which
            // keeps them out of step.
            const double top = shown->y();
            mClipClock->tween(shown, kBobSeconds)
                .yTo(top + kBobHeight)
                .ease(Ease::inOut)
                .delay(placed * 0.15)
                .repeat(0)
                .reverse();
            ++placed;
        }
    }
}

// A player without a last_time has not drawn yet and gets the free draw. Otherwise the server's
// clock decides, so changing the device's clock does not open another one.
bool PanelActivityRoulette::isFree() const {
    const Value last = stateOf()["last_time"];
    return !last.exists() || !Tools::checkIsSameDay(last.number(), SendAndSelect::serverNowMs());
}

// Brings the tab in line with the player's record. It runs at setup, after a draw and after a
// claimed milestone, so it must bear repeated calls.
void PanelActivityRoulette::upDateProgress() {
    const bool free = isFree();
    const double middle = $mStageWidth / 2;
    // On a stage 640 wide the free draw stands alone at 320 - 85 = 235. Otherwise the pair stands
    // at 135 and 335 with a gap of 30, and the hidden ten-draw button only needs its x in that
    // case.
    mBtnTen->setVisible(!free);
    if (free) {
        mBtnOne->setX(middle - kButton.width / 2);
        mBtnOne->showGlow();
    } else {
        mBtnOne->clearGlow();
        mBtnOne->setX(middle - kButtonGap / 2 - kButton.width);
        mBtnTen->setX(middle + kButtonGap / 2);
    }
    mFreeLabel->setVisible(free);
    mPriceLabel->setVisible(!free);
    mFreeLabel->setX(middle - mFreeLabel->width() / 2);
    mPriceLabel->setX(middle - mPriceLabel->width() / 2);

    const double now = SendAndSelect::$systemTimer_nowSecond;
    // Both sides are in seconds once end_time is divided. The countdown is made once, on the first
    // call that finds time left; later calls leave it running instead of adding another.
    const double left = eventOf()["end_time"].number() / 1000 - now;
    if (left > 0 && !mTimer) {
        mTimer = make<QOZ_TimeStatus>("panelroulette");
        mTimer->setName("countdown");
        add(mTimer, {20, kStripHeight + 10});
        mTimer->refresh(left, getLanguageStr(kEnded), getLanguageStr(kTimeLeft, ""));
    }
    const int count = stateOf()["fixed_count"].integer();
    static_cast<QOZ_TextPop*>(mBubble.get())->show(getLanguageStr(kDrawn, count));

    const int cycle = cycleOf(mArr_fixed_gift);
    // The bar shows the place within the current cycle: with a cycle of 60, the 75th draw fills it
    // as for 15, and the 60th sends it back to its start. The test for 0 keeps the remainder from
    // dividing by zero.
    setFill(cycle > 0 ? fillFor(mArr_fixed_gift, count % cycle) : 0);
    for (ItemActivityRoulette* chest : mChests) {
        const Milestone& milestone = chest->data();
        // The rule gets the whole count and not the remainder, along with what the record holds
        // for this key, so chests of earlier cycles are still taken into account.
        chest->showCount(Rules::cycledMilestoneClaimable(count, cycle, milestone.max,
                                                         stateOf()["fixed_draw"][milestone.key].integer()),
                         true);
    }
}

// The checks run from bag space through the free draw and the price to the question, and the first
// one that applies ends the call. Nothing is sent before they have passed.
void PanelActivityRoulette::onTRIGGERED_btn(int times) {
    if (!check_EquipAvatar_Len()) return;
    // A free draw skips both the coin check and the question, as it costs nothing.
    if (isFree() && times == 1) return sendService(1);
    const int cost = eventOf()["coin"].integer() * times;
    if ($userData()[PlayerRecord::coin].number() < cost) return popErrorCoin(cost);
    // reService sets these flags when a draw has been answered, so the question is asked until the
    // first draw of that size goes through. One and ten are remembered separately: agreeing to one
    // does not agree to the cost of ten.
    if (times == 1 ? mWarningOne : mWarningTen) return sendService(times);
    // The dialog can outlast the tab, so its answer is tied to the tab's life before it may call
    // sendService.
    DialogOptions options = askTo(whileAlive(this, [this, times] { sendService(times); }));
    options.aid = $mConfig_simple["show_id"][kShownHero].text();
    popQuestion("", getLanguageStr(kConfirm, times, cost), options);
}

void PanelActivityRoulette::sendService(int times) {
    // Only a draw that costs coin books it into the VIP experience; a free draw may win coin.
    const bool paid = !(times == 1 && isFree());
    // The reply is handled in two halves. The first books it into the player's record and uses
    // nothing of the tab, only the count and the paid flag kept from before sending; asking isFree
    // again afterwards could give another answer. The second is drawn on the tab and needs the
    // booked record.
    SendServiceAMFFun::send_user_roulette(Value::object({{"num", times}}),
                                          RecordHalf::keeping(
                                              [](const Value& reply, int count, bool charged) {
                                                  const Value data = reply["data"];
                                                  // The amount is the single price times the draws: at
                                                  // a price of 100, ten draws book 1000.
                                                  if (charged) payCoinVip(eventOf()["coin"].integer() * count);
                                                  applyEventReply(data, kDrawReplyAlways, kDrawReplyWhenSet);
                                                  updateVip();
                                                  updateEn();
                                              },
                                              times, paid),
                                          drawOn(this, &PanelActivityRoulette::reService, times));
}

void PanelActivityRoulette::reService(const Value& reply, int times) {
    (times == 1 ? mWarningOne : mWarningTen) = true;
    const Value data = reply["data"];
    // Kept in a field because the capsules are made only when the machine's clip completes, in
    // popRoulette. The bar, bubble and buttons already change while the machine is still running.
    mReward = data["gift_list"];
    startRoulette();
    upDateProgress();
    if (data["radio_gift"].exists()) addTicker(data["radio_gift"]);
}

void PanelActivityRoulette::lockInput(bool locked) {
    // The flag makes a repeated call harmless: leaving the tab after a normal unlock does not
    // switch on layers that something else has switched off. Without a game object nothing is
    // locked and the flag stays as it was.
    if (mLocked == locked || !$mGameClassObject) return;
    mLocked = locked;
    for (DisplayObject* layer : std::initializer_list<DisplayObject*>{
             $mGameClassObject->mLayoutUICenter.get(), $mGameClassObject->mLayoutUITop.get(),
             $mGameClassObject->mLayoutUIBottom.get(), $mGameClassObject->mLayoutUIPop.get()}) {
        if (layer) layer->setTouchable(!locked);
    }
}

// Plays the machine and leaves the rest to its completion: popRoulette follows from the clip's
// event, and the input locked here is released there or when the tab leaves the stage.
void PanelActivityRoulette::startRoulette() {
    lockInput(true);
    // The clip is built at the first draw and used again later. Its completion handler is attached
    // in this branch alone, since attaching it per draw would pop the capsules several times.
    if (!mMachine) {
        std::vector<Texture> frames;
        const int count = ConfigManager::getInstance().getUIPos("Roulette")->frameNum;
        // The pictures are numbered from 1, while the clip counts its frames from 0.
        for (int i = 1; i <= count; ++i) frames.push_back(getTexture(concat("UI_box_RouletteRobot", i)));
        mMachine = make<FrameClip>(std::move(frames), kMachineFps);
        mMachine->setLoops(false);
        mMachine->setClock(mClipClock.get());
        mMachine->setScale(mRobot->scaleX());
        mMachine->setTouchable(false);
        mMachine->on(Events::kComplete, this, [this] { popRoulette(); });
        // Placed directly above the still picture at the same scale and position, so swapping the
        // two does not make the machine jump.
        addChildAt(mMachine.get(), indexOf(mRobot) + 1);
        mMachine->setPosition(mRobot->x(), mRobot->y());
    }
    mRobot->setVisible(false);
    // The previous draw faded the clip to 0 and left it on its last frame, so both are reset
    // before it plays.
    mMachine->setAlpha(1);
    mMachine->setVisible(true);
    mMachine->setCurrentFrame(0);
    mMachine->play();
}

void PanelActivityRoulette::popRoulette() {
    mClipClock->tween(mMachine.get(), kMachineFade).fadeTo(0).ease(Ease::in).onComplete(this, [this] {
        mMachine->setVisible(false);
        mRobot->setVisible(true);
    });
    std::vector<EventReward> rewards;
    for (const Value& gift : mReward.elements()) {
        for (EventReward& reward : rewardsOf(gift)) rewards.push_back(std::move(reward));
    }
    // This counts rewards, not draws, as one gift may hold several.
    const int n = static_cast<int>(rewards.size());
    const double W = $mStageWidth;
    const double H = $mStageHeight;
    double lastLeave = 0;
    for (int i = 0; i < n; ++i) {
        const AwardText text = describeAward(rewards[i].type, rewards[i].value);
        Ref<Container> capsule = capsuleOf(rewards[i], concat("ball_box", text.vType));
        const int column = i % 5;
        Point from{W / 2, 0.8 * H};
        Point to{W / 2, 0.4 * H};
        // Exactly ten rewards spread over five columns; any other number flies to the same spot in
        // the middle. At 640 by 1000 the first capsule lands near (90, 401) and the sixth, in the
        // same column, near (115, 511). Numbers five apart differ in parity, which keeps the two
        // of a column 0.11 of the height apart.
        if (n == kTen) {
            from.x = W / 2 + (column - 2) * 0.1 * W;
            to.x = W / 2 + (column - 2) * (0.18 - 0.02 * (i / 5)) * W;
            to.y = 0.4 * H + ((i % 2) - 0.5) * 0.11 * H + (column - 2) * (column - 2) * 14;
        }
        capsule->setPosition(from);
        capsule->setAlpha(0);
        capsule->setScale(0.4);
        capsule->setName(concat("capsule_", i));
        Container* shown = add(capsule, from);
        const double enter = i * kCapsuleEvery;
        // The height overshoots and settles while x moves on a tween of its own, as the two need
        // different easing.
        mClipClock->tween(shown, kCapsuleFlight).delay(enter).fadeTo(1).scaleTo(1).yTo(to.y).ease(Ease::outBack);
        mClipClock->tween(shown, kCapsuleFlight).delay(enter).xTo(to.x);
        const bool rare = text.vType == 2;
        mClipClock->after(this, enter,
                          [] { SoundManager::getOnlyExample().playSound("E_8003", cosmeticRandom(0, 30) / 100.0); });
        mClipClock->after(this, enter + 0.1, [rare, loud = text.vType * 0.3] {
            SoundManager::getOnlyExample().playSound(rare ? "drop" : "E_9006", loud);
        });
        // The time depends on n and not on i, so the capsules wait for the last one and then leave
        // almost together: from 5.1 seconds for ten and from 1.5 for one, plus up to 0.3 at
        // random.
        const double leave = (n - 1) * kCapsuleEvery + kCapsuleStays + cosmeticRandom(0, 30) / 100.0;
        lastLeave = std::max(lastLeave, leave);
        // Two hops of 0.2 seconds, up and then down, make an arc while one tween of 0.4 carries
        // the capsule sideways, shrinks it and disposes of it. The two parts must last equally
        // long.
        mClipClock->after(shown, leave, [this, shown, W, H] {
            mClipClock->tween(shown, kCapsuleHop)
                .yTo(0.1 * H + 170)
                .ease(Ease::out)
                .onComplete(shown, [this, shown, H] {
                    mClipClock->tween(shown, kCapsuleHop).yTo(0.15 * H + 230).ease(Ease::in);
                });
            mClipClock->tween(shown, 2 * kCapsuleHop).xTo(0.63 * W).fadeTo(0.4).scaleTo(0.4).thenDispose();
        });
    }
    // Without rewards there is no flight to wait for, so input returns at once.
    if (n == 0) return lockInput(false);
    // Input comes back 0.2 seconds after the last capsule sets off, when its exit of 0.4 is half
    // done.
    mClipClock->after(this, lastLeave + kUnlockAfter, [this] { lockInput(false); });
}

// Makes one line per reward. The ticker is created at the first call and given new lines
// afterwards, so tickers do not pile up.
void PanelActivityRoulette::addTicker(const Value& told) {
    std::vector<std::string> lines;
    const Value name = $userData()["name"];
    for (const Value& gift : told.elements()) {
        for (const EventReward& reward : rewardsOf(gift)) {
            // The name is the player's own words, the reward's text ours.
            lines.push_back(
                getLanguageStr(kWon, GlobalLanguageStr::escaped(name), describeAward(reward.type, reward.value).msg));
        }
    }
    if (!mTicker) {
        auto ticker = make<QOZ_ScrollText>(lines, 420, 24, 5, 0xFFFFFF, 18);
        ticker->setName("ticker");
        ticker->setTouchable(false);
        mTicker = ticker;
        add(ticker, {($mStageWidth - 420) / 2, kStripHeight + 50});
    } else {
        static_cast<QOZ_ScrollText*>(mTicker.get())->setData(lines);
    }
}

namespace {

// Ties the key "roulette" to a function that makes a new panel whenever it is called.
const ActivityTabTable kTabs{{"roulette", []() -> Ref<PanelBase> { return make<PanelActivityRoulette>(); }}};

}  // namespace
