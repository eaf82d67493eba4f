// The coin gamble of new accounts: a stake of coin a round, paid back as five digit cards that the dealer deals, with
// the other players' results in a ticker.

#include <cmath>

#include <fmt/format.h>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/selections.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/top_bar.h"
#include "game/ui/game.h"
#include "game/ui/panel_base.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "game/ui/widgets/text_pop.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/assets/asset_store.h"
#include "platform/scene/frame_clip.h"
#include "platform/scene/scene_events.h"
#include "rules/player_record.h"
#include "rules/top_up_events.h"
#include "screens/activities/activity_tabs.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kPlay{20402}, kStake{20502}, kTipsTitle{90143}, kTips{90504}, kTimeLeft{90505},
    kTimeLeftAtBuild{90491}, kLeft{90151}, kEnded{90144}, kFeelingLucky{90148}, kLastRound{90150}, kAllPlayed{90147},
    kPays{90146}, kNoReports{98190};
constexpr char kReportKey[] = "gamble";
constexpr std::string_view kTick = "panelgamble";

// The tab draws below the hub's strip.
constexpr double kTop = 140;
constexpr double kDealerY = 168;
constexpr double kDealerScale = 2;
constexpr double kClipFramesPerSecond = 15;
// The frame the dealer idles on. buildDealer pauses the clip there, and step sets it back there
// after the shuffle, while the clip is hidden.
constexpr int kRestingFrame = 2;
constexpr double kTableY = 330;
constexpr double kCardsY = 395;
constexpr double kCardStep = 120;
// dealCards relies on this being five in its modulus of 100000 and its five-wide format, and deal
// centres the row on position 2. All of them have to change together.
constexpr int kCards = 5;
constexpr double kCardRise = 10;
constexpr double kCardSeconds = 0.2;
constexpr double kCardDelay = 0.05;
constexpr double kControlsY = 478;
constexpr double kReportY = 570;
constexpr Size kReportArea{415, 145};
// Five lines of 29 fill the report area's height of 145 exactly.
constexpr int kReportLineHeight = 29;
constexpr int kReportLines = 5;
constexpr int kReportFontSize = 15;
/// Frames of the shuffle, and of the pause after the deal.
constexpr int kShuffleFrames = 61;
constexpr int kPauseFrames = 31;
// Opacity lost per displayed frame, so the glint is gone after about five frames.
constexpr double kGlintFade = 0.2;

// The dealer and the table stand in the hall's arch, which is drawn into the background. On a taller stage the report
// box keeps to the bottom, and the play button with its tips stands halfway down the room between them.
double controlsY() {
    // With 100 units of added height the controls move down by 50 and the report box by 100.
    return kControlsY + centerAddedHeight() / 2;
}
double reportY() {
    return kReportY + centerAddedHeight();
}

Value config() {
    return $mConfig_ploy_system_simple["gamble"];
}

std::string dealerPicture() {
    return $mConfig_client["gamble_avatar"].text();
}

// Worked out anew from the player's record and the server clock on each call. A caller that needs
// one consistent answer keeps it in a local, as the record changes once a reply is stored.
Rules::GambleState state() {
    return Rules::gambleState(config(), $userData(), SendAndSelect::serverNowMs());
}

/// What players' names and the server's fields say goes in as it is: nothing of it is read as markup.
std::string reportLine(const Value& report) {
    const Value fields = GlobalLanguageStr::escaped(report);
    // The date is formatted from the raw report and replaces the escaped field. A report without a
    // time goes to the template as it came.
    if (report["time"].exists()) fields.set("time", Tools::dateFormat(report["time"].number(), "YYYY-MM-DD"));
    return getLanguageStr(kReportKey, fields);
}

void storeReports(const Value& reply) {
    const Value records = reply["data"];
    // A reply without any records leaves the earlier lines in place rather than emptying the
    // ticker.
    if (!records.isArray() || records.size() == 0) return;
    const Value lines = Value::array();
    for (const Value& record : records.elements()) lines.push(reportLine(record));
    // The list is global, so a tab opened later shows these lines at once, before its own request
    // is answered.
    $gambleReportArr = lines;
}

/// The reply's coin is the new total; the stake was paid, with its VIP experience, and the payout came back.
/// A total that is no count says nothing of the payout: the coins then lose only the stake, which paying it takes.
void storeGamble(const Value& reply, double stake) {
    // The stake is added back first because payCoinVip takes it off again below. With 1000 coins,
    // a stake of 100 and a payout of 250, the reply says 1150; 1250 is stored, and paying the
    // stake leaves 1150.
    if (const Value coin = reply["data"]; PlayerRecord::fitsField(PlayerRecord::coin, coin))
        PlayerRecord::storeIfFits($userData(), PlayerRecord::coin, coin.number() + stake);
    // The round counts as played even when the reply's total could not be used.
    $userData()[PlayerRecord::attrs].add(PlayerRecord::gamble_index, 1);
    payCoinVip(static_cast<int>(stake));
}

std::vector<std::string> reportTexts() {
    std::vector<std::string> lines;
    for (const Value& line : $gambleReportArr.elements()) lines.push_back(line.text());
    return lines;
}

/// One digit card, placed by its position in the row.
class ItemGambleCard : public Container {
public:
    ItemGambleCard(char digit, int position) : mPosition(position) {
        setName(concat("card", position, "digit", digit));
        Ref<Image> face = createImage(concat("UI_gamble_clip_card_000", digit));
        // The pivot in the middle makes the card's own origin the centre of its face, so deal's
        // skew, rotation and scale turn about that centre.
        face->setPivot(face->width() / 2, face->height() / 2);
        add(face, {});
        setTouchable(false);
    }

    /// Fans out from the middle of the row, the outer cards higher, and drops in from above.
    void deal(AnimationClock& clock) {
        // Positions 0 to 4 give u = -240, -120, 0, 120 and 240, and v runs from -0.4 to 0.4. The
        // outer cards rest at -0.4 * 0.2 * 240 = -19.2, the next ones at -4.8 and the middle one
        // at 0.
        const double u = kCardStep * mPosition - 2 * kCardStep;
        const double v = u / 600;
        const double rest = -std::abs(v) * 0.2 * std::abs(u);
        setX(u);
        setSkew(-v, 0);
        setRotation(-0.1 * v);
        setScale(1 + 0.1 * std::abs(v));
        // Every card starts above its resting place: an outer one at -48.4, the middle one at -10.
        setY(2 * rest - kCardRise);
        setAlpha(0);
        // The delay shrinks as the position grows: the rightmost card starts at once and the
        // leftmost after 0.2 seconds, so the row is complete after 0.4. The tween moves only while
        // the tab advances this clock.
        clock.tween(this, kCardSeconds)
            .yTo(rest)
            .fadeTo(1)
            .ease(Ease::out)
            .delay((kCards - 1 - mPosition) * kCardDelay);
    }

private:
    int mPosition;
};

// The tab and its reveal, a small state machine driven by displayed frames. onPlay checks the
// round and gamble sends it; the reply is stored in the player's record, and startReveal then sets
// step going through shuffle, glint, deal and pause until endReveal shows the reward and refreshes
// the tab. The scene takes no touches from the request to the end of the reveal, so each way out
// of a reveal has to give them back.
class PanelActivityGamble : public PanelBase {
private:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void buildDealer();
    void buildControls();
    void buildReports();
    void refresh();
    void onPlay();
    void gamble();
    void startReveal(double payout);
    void step();
    void dealCards();
    void endReveal();
    void askReports();
    void showReports();

    // Drives both the dealer's clip and the card tweens; the frame handler in initializeHandler
    // advances it.
    Ref<AnimationClock> mClock_clip = make<AnimationClock>();
    FrameClip* mDealer = nullptr;
    Image* mStill = nullptr;
    Image* mLight = nullptr;
    Image* mPicture = nullptr;
    QOZ_TextPop* mBubble = nullptr;
    QOZ_Scale9Button* mBtn = nullptr;
    // Null once refresh has found no open round, so it is tested before each use.
    QOZ_MutilTextFieldIcon* mStakeLabel = nullptr;
    TextField* mTime = nullptr;
    QOZ_ScrollText* mTicker = nullptr;
    TextField* mNoReports = nullptr;
    Container* mBox_card = nullptr;
    // Where the glint starts. It drifts left while fading and is put back here for the next round.
    Point mLightAt;
    // The payout of the round being revealed, shown on the cards and then in the reward.
    double mCoinNum = 0;
    // True from startReveal to endReveal. It also tells the removal handler whether a reveal holds
    // the touches.
    bool mStatus_clip_start = false;
    // The reveal's phase: 0 shuffle, 1 glint, 2 deal, 3 pause.
    int mStatus_clip = 0;
    // Counts the frames of phases 0 and 3, and has to be zero on entering either.
    int mClip_timer = 0;
};

void PanelActivityGamble::initializeHandler() {
    // Children are drawn in the order they are added: the table covers the dealer's lower part,
    // and the cards lie on the table.
    add(createImage("pic_gamble_bg_0"), {0, kTop});
    buildDealer();
    Ref<Image> table = createImage("UI_gamble_clip_bg_0_0000");
    add(table, {($mStageWidth - table->width()) / 2, kTableY});
    mBox_card = add<Container>();
    mBox_card->setName("cards");
    mBox_card->setPosition({$mStageWidth / 2, kCardsY});
    buildReports();
    buildControls();
    // The animations run on passed seconds, while step counts frames, so the two drift apart when
    // the frame rate changes.
    on(Events::kEnterFrame, this, [this](const FrameEvent& frame) {
        mClock_clip->advance(frame.passedSeconds);
        step();
    });
    // Comes after the build methods, as it uses the time text, the button and the bubble without
    // testing them for null.
    refresh();
    askReports();
}

void PanelActivityGamble::buildDealer() {
    const double middle = $mStageWidth / 2;
    auto clip = make<FrameClip>(AssetStore::shared().textures("UI_gamble_clip_person_0_"), kClipFramesPerSecond);
    clip->setScale(kDealerScale);
    clip->setClock(mClock_clip.get());
    clip->setCurrentFrame(kRestingFrame);
    clip->pause();
    clip->setTouchable(false);
    // Its size is the scaled one already.
    mDealer = add(clip, {middle - clip->width() / 2, kDealerY});

    Ref<Image> still = createImage("UI_gamble_clip_person_1_0000");
    still->setScale(kDealerScale);
    still->setVisible(false);
    // Same place and scale as the clip, so the dealer does not jump when step swaps one for the
    // other.
    mStill = add(still, mDealer->position());
    Ref<Image> light = createImage("UI_gamble_clip_light_1_0000");
    light->setVisible(false);
    light->setTouchable(false);
    mLightAt = {middle - light->width() / 2, kDealerY + 60};
    mLight = add(light, mLightAt);

    // A configured picture stands in for the animated dealer. The clip is only hidden, not left
    // out, because the bubble's place and the reveal still use it.
    if (!dealerPicture().empty()) {
        mDealer->setVisible(false);
        mDealer->setAlpha(0);
        Ref<Image> picture = createImage(dealerPicture());
        mPicture = add(picture, {middle - picture->width() / 2, kDealerY});
    }
    auto bubble = make<QOZ_TextPop>(200, 80, QOZ_TextPop::TEXTPOP_LEFT);
    bubble->setName("bubble");
    // Beside the dealer, but never past the stage's right edge, where its end would be cut off.
    const double bubbleX = std::min(middle + mDealer->width() / 2 - 10, $mStageWidth - bubble->width() - 4);
    mBubble = add(bubble, {bubbleX, kDealerY + 30});
}

void PanelActivityGamble::buildControls() {
    const Rules::GambleState now = state();
    auto button = make<QOZ_Scale9Button>(getLanguageStr(kPlay), 150, 70);
    button->setName("play");
    mBtn = add(button, {$mStageWidth - 150 - 30, controlsY()});
    mBtn->onTap(this, &PanelActivityGamble::onPlay);
    if (now.open) mBtn->showGlow();

    Container* tips = add<Container>();
    tips->setPosition({30, controlsY() - 10});
    tips->add(GlobalTextStyle::getTextField(getLanguageStr(kTipsTitle), 20, 0xFFCC66, HAlign::left, 400, 28), {});
    tips->add(GlobalTextStyle::getTextField(getLanguageStr(kTips), 20, 0xFFFFFF, HAlign::left, 400, 56), {0, 28});

    auto countdown = make<QOZ_TimeStatus>(std::string(kTick));
    countdown->setName("countdown");
    add(countdown, {30, kTop + 14})
        ->refresh(std::max(0.0, now.secondsLeft),
                  getLanguageStr(kTimeLeftAtBuild, Tools::timeFormatAll(std::max(0.0, now.secondsLeft))),
                  getLanguageStr(kTimeLeft));
    mTime =
        add(GlobalTextStyle::getTextField("", 20, 0xFFFFFF, HAlign::right, 300, 28), {$mStageWidth - 330, kTop + 14});
    // Built without a figure; refresh fills in the stake, or removes the label when no round is
    // open.
    auto stake = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kStake), "", "UI_money_coin_0_0000");
    stake->setName("stake");
    mStakeLabel = add(stake, {$mStageWidth - 180, controlsY() - 36});
}

void PanelActivityGamble::buildReports() {
    Ref<Image> box = createImage("UI_gamble_bg_0_0000");
    add(box, {($mStageWidth - box->width()) / 2, reportY()});
    Container* area = add<Container>();
    area->setName("reports");
    area->setPosition({($mStageWidth - kReportArea.width) / 2, reportY() + (box->height() - kReportArea.height) / 2});
    // Lines scrolling in or out are cut at the edges of the box.
    area->setClipRect(Rect{0, 0, kReportArea.width, kReportArea.height});
    mTicker = area->add(make<QOZ_ScrollText>(reportTexts(), static_cast<int>(kReportArea.width), kReportLineHeight,
                                             kReportLines, 0xFFFFFF, kReportFontSize),
                        {});
    // Until someone has played, the ticker's box says so rather than standing empty.
    mNoReports = area->add(createTextField(kReportArea.width, kReportArea.height, getLanguageStr(kNoReports), {},
                                           kReportFontSize + 3, 0xBBBBBB),
                           {});
    mNoReports->setName("noReports");
    mNoReports->setTouchable(false);
    mNoReports->setVisible(reportTexts().empty());
}

// Brings the controls in line with the current round, once after building and again after each
// reveal.
void PanelActivityGamble::refresh() {
    const Rules::GambleState now = state();
    // The label is not built again, so once removed it stays away for the life of this tab.
    if (!now.open && mStakeLabel) {
        mStakeLabel->dispose();
        mStakeLabel = nullptr;
    }
    if (mStakeLabel) mStakeLabel->setTxt2(concat(now.stake));
    mTime->setText(now.secondsLeft > 0 ? getLanguageStr(kLeft, Tools::timeFormatToDate(now.secondsLeft))
                                       : getLanguageStr(kEnded));
    mBtn->setEnabled(now.open);
    mBubble->show(getLanguageStr(now.open ? kFeelingLucky : kLastRound));
}

void PanelActivityGamble::onPlay() {
    const Rules::GambleState now = state();
    // A tap on the disabled button still arrives here and is answered with the reason: all rounds
    // played while time is left, or the event over.
    if (!mBtn->enabled()) return popError(getLanguageStr(now.secondsLeft > 0 ? kAllPlayed : kEnded));
    // The button shows the state of the last refresh. If the time has run out since, the tap does
    // nothing.
    if (!now.open) return;
    // Holding exactly the stake is enough to play.
    if ($userData()[PlayerRecord::coin].number() < now.stake) return popErrorCoin(static_cast<int>(now.stake));
    gamble();
}

void PanelActivityGamble::gamble() {
    // Read before sending and handed to both reply handlers, since storing the reply counts the
    // round and a later call could give another stake.
    const double stake = state().stake;
    // Touches are taken from the whole scene until the reveal ends; the request watch gives them back on failure.
    game().setTouchable(false);
    // The first handler settles the record, the second draws on this tab. The coins held before
    // are captured at sending, so the payout does not depend on what the record holds by then.
    SendServiceAMFFun::send_user_gamble(
        Value::object(), RecordHalf::keeping([](const Value& reply, double kept) { storeGamble(reply, kept); }, stake),
        drawOn(
            this,
            [](PanelActivityGamble& shown, const Value& reply, double kept, double coinBefore) {
                const Value coin = reply["data"];
                // The payout is the change in coins plus the stake: with 1000 before, a stake of
                // 100 and a new total of 1150, it is 100 + 1150 - 1000 = 250. A total that is no
                // count deals five zeros.
                shown.startReveal(PlayerRecord::fitsField(PlayerRecord::coin, coin) ? kept + coin.number() - coinBefore
                                                                                    : 0);
            },
            stake, $userData()[PlayerRecord::coin].number()));
}

void PanelActivityGamble::startReveal(double payout) {
    // Coins or a stake that an earlier reply spoilt leave the payout unknown, and then it is nothing.
    mCoinNum = std::isfinite(payout) ? payout : 0;
    mStatus_clip_start = true;
    mStatus_clip = 0;
    mClip_timer = 0;
    mBubble->setVisible(false);
    mDealer->play();
    // With a configured picture there is no clip to show, so the reveal skips shuffle and glint
    // and deals on the next frame.
    if (!dealerPicture().empty()) {
        mDealer->pause();
        mStatus_clip = 2;
    }
}

/// One displayed frame of the reveal: the logic's fixed steps, so that the shuffle and the pause last their frames.
void PanelActivityGamble::step() {
    if (!mStatus_clip_start) return;
    // Repeated on each frame, so the lock holds even if something else has given the touches back
    // meanwhile.
    game().setTouchable(false);
    switch (mStatus_clip) {
        case 0:
            // The counter is raised before the test, so the 61st frame ends the shuffle, about a
            // second at 60 frames a second.
            if (++mClip_timer < kShuffleFrames) return;
            mDealer->setVisible(false);
            mDealer->setCurrentFrame(kRestingFrame);
            mDealer->pause();
            mStill->setVisible(true);
            mClip_timer = 0;
            mStatus_clip = 1;
            mLight->setVisible(true);
            return;
        case 1:
            // Held at zero, so the test below ends the phase whatever remainder the subtraction
            // leaves.
            mLight->setAlpha(std::max(0.0, mLight->alpha() - kGlintFade));
            mLight->setX(mLight->x() - 1);
            if (mLight->alpha() > 0) return;
            // Only the place is restored here. The glint stays invisible through its zero opacity
            // until endReveal hides it and makes it opaque again.
            mLight->setPosition(mLightAt);
            mStatus_clip = 2;
            return;
        case 2:
            // Dealing takes a single frame. The counter is already zero here, from the end of the
            // shuffle or from startReveal, so the pause gets its full length.
            dealCards();
            mStatus_clip = 3;
            return;
        default:
            // The 31 frames are about half a second at 60 frames a second, just longer than the
            // 0.4 seconds the cards need to land.
            if (++mClip_timer < kPauseFrames) return;
            endReveal();
    }
}

/// The payout on five cards, zero-padded; a payout beyond them shows its last five digits.
void PanelActivityGamble::dealCards() {
    // The cards of the last round lie on the table until the next deal clears them.
    mBox_card->disposeChildren();
    // The remainder is taken before the cast, so a huge payout cannot overflow the int. A payout
    // of 250 gives 00250, and 1234567.9 gives 34567.
    const auto lastDigits = static_cast<int>(std::fmod(std::abs(std::trunc(mCoinNum)), 100000));
    const std::string digits = fmt::format("{:05d}", lastDigits);
    for (int position = 0; position < kCards; ++position) {
        mBox_card->add(make<ItemGambleCard>(digits[position], position), {})->deal(*mClock_clip);
    }
}

void PanelActivityGamble::endReveal() {
    mStatus_clip_start = false;
    mStatus_clip = 0;
    mClip_timer = 0;
    mLight->setVisible(false);
    mLight->setAlpha(1);
    // The clip returns only where no configured picture stands in its place.
    if (dealerPicture().empty()) mDealer->setVisible(true);
    mStill->setVisible(false);
    mBubble->setVisible(true);
    // The flag is already cleared, so step does not lock the scene again on the next frame.
    game().setTouchable(true);
    SoundManager::getOnlyExample().playSound("cure");
    // Without a configured dealer the reward shows the fifth entry of show_id.
    const std::string figure = dealerPicture().empty() ? $mConfig_simple["show_id"][4].text() : dealerPicture();
    showReward2(Value::object({{"info", getLanguageStr(kPays)}, {"icon", figure}}),
                Value::object({{"coin", mCoinNum}}));
    // The record has counted the round by now, so this shows the next stake or closes the
    // controls.
    refresh();
    topBar().updateCoin();
    askReports();
}

void PanelActivityGamble::onREMOVED_FROM_STAGE() {
    // A tab removed during a reveal never reaches endReveal, so the touches are given back here or
    // the scene would stay locked. The payout is not lost, as the record took it with the reply.
    // Without a running reveal the touches are left as they are.
    if (mStatus_clip_start) game().setTouchable(true);
    mStatus_clip_start = false;
}

void PanelActivityGamble::askReports() {
    // showReports draws from the global list, so storeReports has to fill it first.
    SendServiceAMFFun::send_user_get_gamble_reports(Value::object(), storeReports,
                                                    drawOn(this, &PanelActivityGamble::showReports));
}

void PanelActivityGamble::showReports() {
    // After a reply without records this sets the earlier lines again, and the note stays hidden
    // as long as there are some.
    mTicker->setData(reportTexts());
    mNoReports->setVisible(reportTexts().empty());
}

// Enters the tab under the key "gamble" with a factory that makes a new panel on each call, so no
// reveal state passes from one opening to the next.
const ActivityTabTable kTabs{{"gamble", []() -> Ref<PanelBase> { return make<PanelActivityGamble>(); }}};

}  // namespace
