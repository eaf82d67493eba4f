// The welfare lottery's tab: four rows of coloured dust, each purchase a ticket on one of the row's numbers, the
// countdown to the draw and to the end, the roll of the winning number and the claim of each winning colour's prize.

#include "screens/events/welfare_tab.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/qoz_effect_light.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/render/filter.h"
#include "platform/scene/quad.h"
#include "platform/scene/timer.h"
#include "rules/player_record.h"
#include "screens/activities/activity_tabs.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Turns the server's account of the lottery into rows of numbers and drives them through sale,
// draw and claim. `load` asks for the state and `onInfo` keeps it, rebuilds the rows and then
// picks the phase: sale open, sale closed, roll or result. The countdown leads back to `load` when
// it runs out. Row buttons open the purchase box before the draw and claim prizes after it. Ticket
// counts live in `mTags`, apart from the cells, so that they outlast a rebuild.
constexpr MessageId kToDraw{90464}, kToEnd{90482}, kPrize{90463}, kClaim{20173}, kClaimed{20377}, kNoWin{97017};
constexpr MessageId kSaleClosed{97014}, kTakenToast{97015}, kNoWinToast{97016}, kHeld{10150}, kBuyForChance{97518};
constexpr MessageId kDrawTitle{90483}, kDrawText{90484}, kHelp{90467}, kTake{20146};
constexpr MessageId kBuy{97053}, kReceived{90062};
constexpr int kDustNames = 90197;

constexpr double kRowHeight = 112;
constexpr double kRowsTop = 52;
constexpr double kCellsLeft = 232;
constexpr double kCellWidth = 74;
constexpr double kStep = 0.1;
constexpr double kSlowStep = 0.4;
constexpr int kStepsBeforeSlowing = 20;
constexpr int kStepsAfterSlowing = 4;
/// Before the draw a reload that still finds no number waits this long before asking again.
constexpr double kRetrySeconds = 5;

/// A taller stage spreads the rows down to the same distance above the bottom menu, so that the room it adds opens
/// between them rather than under the last.
double rowStep() {
    // Four rows have three gaps: 60 of added height makes each step 132 instead of 112.
    return kRowHeight + centerAddedHeight() / (Welfare::kColours - 1);
}

// The config's times are in milliseconds and are cut to whole seconds here: 5999 gives 5.
double startSeconds() {
    return std::floor(Welfare::config()["start_time"].number() * 0.001);
}
// The duration is in minutes, counted from the start: 1.5 puts the draw 90 seconds after it.
double drawSeconds() {
    return startSeconds() + std::floor(Welfare::config()["duration"].number() * 60);
}
double endSeconds() {
    return std::floor(Welfare::config()["end_time"].number() * 0.001);
}

// Only the first member of a colour's reward counts. A colour without one gives an empty type and
// an empty value.
std::pair<std::string, Value> prizeOf(int colour) {
    for (const auto& [type, data] : Welfare::config()["reward"][colour].members()) return {type, data};
    return {};
}

}  // namespace

Value Welfare::config() {
    return $mConfig_ploy_system_simple["welfare"];
}

// Held to 5 because `onInfo` reads five numbers for each colour; a larger pool would make
// `buildRows` read past them.
int Welfare::numberPool() {
    return std::clamp(config()["number_pool"].integer(), 0, 5);
}

unsigned Welfare::textColour(int colour) {
    // An index outside the table takes the nearest colour: -1 gives the first, 7 the last.
    constexpr unsigned kColoursShown[Welfare::kColours] = {0x00CC66, 0x0099FF, 0xB842FF, 0xFFCC33};
    return kColoursShown[std::clamp(colour, 0, Welfare::kColours - 1)];
}

std::string Welfare::itemOf(int message, int colour) {
    const std::vector<std::string> items = split(getLanguageStr(MessageId{message}), "$");
    // For the text "a$b$c$d", colour 2 gives "c" and colour 4 an empty string. Only the upper end
    // is checked, so `colour` must not be negative.
    return colour < static_cast<int>(items.size()) ? items[colour] : "";
}

// An entry nests dust, currency and amount: {"10": {"gold": 5}} means 10 dust for 5 gold. Index 0
// holds the single purchase, index 1 the ten; the first complete pair is taken.
Welfare::Price Welfare::priceOf(int colour, bool ten) {
    const Value entry = config()["dust_price"][colour][ten ? 1 : 0];
    for (const auto& [dust, price] : entry.members()) {
        for (const auto& [type, count] : price.members()) return {dust, type, count.number()};
    }
    return {};
}

bool Welfare::isSaleClosed() {
    // The offset is in minutes. With the draw at second 10000 and an offset of 5, the sale is
    // closed from second 9700 on, and stays so after the draw.
    return drawSeconds() - SendAndSelect::$systemTimer_nowSecond <= config()["buy_offset"].integer() * 60;
}

void ItemWelfare::init(const Value& item) {
    Ref<Image> picture = createImage(concat(UI_WELFARE_GIFT_, item["index"].integer()));
    // The pulse in `updateTag` scales the picture around this pivot.
    GlobalFunction::setPivot(picture.get());
    mPicture = add(picture, {kCellWidth / 2, 36});
    mCount = add(createTextField(kCellWidth, 24, "", {}, 20, 0xFFFFFF, true), {0, 70});
    // Lets a touch on the number reach the cell, whose handler shows the message.
    mCount->setTouchable(false);
    showCount(item["count"].integer());
    setName(concat("cell_", item["mainIndex"].integer(), "_", index()));
}

void ItemWelfare::layoutWH() {
    setSize(kCellWidth, 96);
}

void ItemWelfare::showCount(int count) {
    mCount->setText(count > 0 ? concat("x ", count) : "");
    // Written back to the item too, so that it agrees with the label. Zero tickets show no text at
    // all.
    data().set("count", count);
}

void ItemWelfare::updateTag(int count) {
    showCount(count);
    // Grows to 1.3 in 0.3 seconds, then takes as long to shrink back. The second tween starts from
    // the first one's end, as both work on the same scale.
    AnimationClock::main().tween(mPicture, 0.3).scaleTo(1.3).onComplete(mPicture, [picture = mPicture] {
        AnimationClock::main().tween(picture, 0.3).scaleTo(1);
    });
}

// The tab.

PanelActivityWelfare::PanelActivityWelfare()
    : mStepsToGo(kStepsBeforeSlowing),
      mRoll{this, kStep, [this] { rollStep(); }},
      mRetry{this, kRetrySeconds, [this] { load(); }, 1} {}

void PanelActivityWelfare::initializeHandler() {
    Ref<Image> ground = createImage("png_activity_bg");
    ground->setFilter(Filter::color(
        ColorMatrix().brightness(-0.2).contrast(0.6).saturation(0.5).hue(Welfare::config()["hue"].integer() / 180.0)));
    add(ground, {0, -140})->setTouchable(false);
    auto help = make<QOZ_HtmlText>(160, 30, 20, 0xFFCC66, false, HAlign::right);
    help->format(concat("<u>", getLanguageStr(kHelp), "</u>"), GlobalTextStyle::COLOR_F_FFCC66);
    help->setName("help");
    help->setTouchable(true);
    help->onTouchEnded(this, [] { popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_ADD_WELFARE); });
    add(help, {$mStageWidth - 180, 12});
    // A purchase's reply leaves the rows alone; they take up the new tickets only when this event
    // arrives.
    $mEventDispatcher->on(MainEvent::UPDATE_PANEL_WELFAREINFO, this,
                          [this](const Event& event) { applyPurchase(event.data); });
    load();
}

void PanelActivityWelfare::load() {
    SendServiceAMFFun::send_user_welfare_reward_info(Value::object(), {}, drawOn(this, &PanelActivityWelfare::onInfo));
}

void PanelActivityWelfare::onInfo(const Value& reply) {
    const Value data = reply["data"];
    // The state is stored before anything is drawn, since the rows, the countdown and the result
    // all read it from the members.
    mInfo = data;
    for (int colour = 0; colour < Welfare::kColours; ++colour) {
        for (int number = 0; number < 5; ++number) mTags[colour][number] = data["info"][colour][number].integer();
    }
    mFree = data["welfare_times"];
    mHadReward = data["had_reward"];
    mCoinTimes = data["coin_times"].integer();
    const int number = data["number"].integer();
    // The draw is known: the offers of the purchase pop-up no longer stand.
    if (number != Welfare::kNotDrawn && mBuyBox) closeBuyBox();
    // The rows must exist before `setCountdown`, which may close the sale at once and then sets
    // their buttons.
    buildRows();
    setCountdown();
    if (number != Welfare::kNotDrawn) {
        mActive = true;
        // The claim buttons stay off until `showResult`, so that they don't give the number away
        // before the roll. A tap on one meanwhile does nothing.
        for (Row& row : mRows) setButton(row, false, kClaim);
        // Someone who has not yet seen the draw gets the roll, started by the dialog's button;
        // anyone else goes straight to the result.
        if (data["had_play"].integer() == 0) {
            DialogOptions options;
            options.ok = DialogButton{.action = whileAlive(this, [this] { startRoll(); })};
            options.noClose = true;
            popAlert(getLanguageStr(kDrawTitle), getLanguageStr(kDrawText), options);
        } else {
            showResult();
        }
    } else if (Welfare::isSaleClosed()) {
        // Needed on a reload: the new rows carry enabled buy buttons again, and `checkSale` no
        // longer acts once `mSaleChecked` is set.
        closeSale();
    }
    if (mFirstCoinColour < 0) findFirstCoinColour();
}

// Looks at the single price only. If no colour is sold for coin, the field keeps its value.
void PanelActivityWelfare::findFirstCoinColour() {
    for (int colour = 0; colour < Welfare::kColours; ++colour) {
        if (Welfare::priceOf(colour, false).type == "coin") {
            mFirstCoinColour = colour;
            return;
        }
    }
}

void PanelActivityWelfare::setCountdown() {
    const double now = SendAndSelect::$systemTimer_nowSecond;
    const bool drawn = mInfo["number"].integer() != Welfare::kNotDrawn;
    // Before the draw this counts down to it, afterwards to the end of the event: with the draw at
    // second 10000 and the clock at 9400, 600 seconds are left.
    const double left = (drawn ? endSeconds() : drawSeconds()) - now;
    // Made once and only refreshed by later loads. Its tick callback closes the sale on time
    // without a reload.
    if (!mTimer) {
        mTimer = make<QOZ_TimeStatus>("panelwelfare", nullptr, whileAlive(this, [this](int) { checkSale(); }));
        mTimer->setName("countdown");
        add(mTimer, {16, 10});
    }
    // A time already past becomes 0, so the countdown ends and `onCountdownEnd` decides what
    // follows.
    mTimer->refresh(std::max(0.0, left), "", getLanguageStr(drawn ? kToEnd : kToDraw),
                    whileAlive(this, [this, drawn, now] { onCountdownEnd(drawn, now); }));
    checkSale();
}

void PanelActivityWelfare::onCountdownEnd(bool drawn, double startedAt) {
    // A countdown begun at or after the end has nothing left to wait for. Without this check each
    // reload would start another empty countdown and load again.
    if (startedAt >= endSeconds()) return;
    if (drawn || SendAndSelect::$systemTimer_nowSecond >= endSeconds()) return load();
    // The draw's time may have come before the server has a number, and each reload then starts an
    // empty countdown. The wait spaces those requests out: a countdown that lasted 2 seconds loads
    // again after 3 more.
    const double waited = SendAndSelect::$systemTimer_nowSecond - startedAt;
    if (waited >= kRetrySeconds) return load();
    mRetry.setInterval(kRetrySeconds - waited);
    mRetry.restart();
}

void PanelActivityWelfare::checkSale() {
    // Closes the sale once, and not after the draw, when the same buttons serve for claiming.
    if (mSaleChecked || mActive || !Welfare::isSaleClosed()) return;
    closeSale();
}

void PanelActivityWelfare::closeSale() {
    mSaleChecked = true;
    // The text is also the mark by which `onRowButton` knows why the button is off.
    for (Row& row : mRows) setButton(row, false, kTake);
}

void PanelActivityWelfare::buildRows() {
    // Disposing the box takes the old rows and cells with it, so the pointers in `mRows` are
    // cleared along with them.
    if (mRowsBox) mRowsBox->dispose();
    mRows.clear();
    mRowsBox = add<Container>();
    mRowsBox->setPosition(0, kRowsTop);
    const int pool = Welfare::numberPool();
    for (int colour = 0; colour < Welfare::kColours; ++colour) {
        Container* line = mRowsBox->add<Container>();
        line->setPosition(10, colour * rowStep());
        line->setName(concat("row_", colour));
        // Filled here and appended at the end of the pass, so a row's place in `mRows` equals its
        // colour. `setButton` and the tap handlers rely on that.
        Row row;
        Ref<Image> bar = createImage(concat(UI_WELFARE_BG_, colour));
        bar->setSize($mStageWidth - 20, kRowHeight - 8);
        line->add(bar, {0, 0})->setTouchable(false);
        // Stays dark until `setButton` is asked for a glowing button.
        row.light = make<QOZ_EffectLight>(1);
        line->add(row.light, {50, 52});
        const auto [type, data] = prizeOf(colour);
        const bool small = type == "avatar" || type == "avatar_soul" || type == "equip" || type == "equip_soul";
        AwardView view = getAwardByType(type, data, {.scale = small ? 0.8 : 1});
        if (view.ui) line->add(view.ui, {14, 18});
        line->add(createTextField(80, 20, getLanguageStr(kPrize), {}, 15, 0xFFFFFF, true), {10, 0})
            ->setTouchable(false);
        auto button = make<QOZ_Scale9Button>(getLanguageStr(kBuy), 110, 65);
        button->setFontSize(20);
        button->setName(concat("row_button_", colour));
        // Captures the colour and not the row, which a reload replaces.
        button->onTap(this, [this, colour] { onRowButton(colour); });
        row.button = line->add(button, {108, 10});
        auto dust = make<QOZ_MutilTextFieldIcon>("", Welfare::itemOf(kDustNames, colour),
                                                 concat(UI_MAGIC_MONEY_, colour), 0xFFFFFF, 0xFFFFFF, 15);
        dust->setIconScale(0.5);
        row.dust = line->add(dust, {108, 78});
        for (int number = 0; number < pool; ++number) {
            auto cell = make<ItemWelfare>();
            // Comes before the data because `init` puts the index into the cell's name.
            cell->setIndex(number);
            cell->setData(Value::object({{"mainIndex", colour},
                                         {"index", Welfare::config()["welfare_photo"][number]},
                                         {"count", mTags[colour][number]},
                                         {"data", Welfare::config()["reward"][colour]}}));
            cell->onTouchEnded(this, [this, colour, number] { onCell(colour, number); });
            row.cells.push_back(line->add(cell, {kCellsLeft + number * kCellWidth, 4}));
        }
        mRows.push_back(std::move(row));
    }
    // Added after the rows, so it lies over them. Its height runs from the top of the first row to
    // the foot of the last: 3 * 112 + 112 = 448 without added height.
    mHighlight = mRowsBox->add(
        createScale9Image(UI_BG_BOX_0_, kCellWidth, (Welfare::kColours - 1) * rowStep() + kRowHeight, {40, 40, 50, 50}),
        {0, -4});
    mHighlight->setName("drawn_column");
    // The frame covers a whole column, and the cells under it must still get their touches.
    mHighlight->setTouchable(false);
    mHighlight->setVisible(false);
}

void PanelActivityWelfare::setButton(Row& row, bool enabled, MessageId text, bool glowing) {
    row.button->setEnabled(enabled);
    row.button->setText(getLanguageStr(text));
    row.button->setName(row.button->name());
    // The row's offset in `mRows` is its colour: the third row gives 2. `row` must therefore be an
    // element of `mRows`, never a copy.
    mButtonTexts[&row - mRows.data()] = text.number;
    if (glowing) {
        row.button->showGlow();
        row.light->start();
    } else {
        row.light->stop();
    }
}

void PanelActivityWelfare::onRowButton(int colour) {
    Row& row = mRows[colour];
    // Only a disabled button's text is looked at, and buttons are disabled only through
    // `setButton`, which records it.
    const int text = mButtonTexts[colour];
    if (!row.button->enabled()) {
        if (text == kTake.number) return popMsg(getLanguageStr(kSaleClosed));
        if (text == kClaimed.number) return popMsg(getLanguageStr(kTakenToast));
        if (text == kNoWin.number) return popMsg(getLanguageStr(kNoWinToast));
        return;
    }
    // Remembered for `applyPurchase`, as the tickets of a ten-purchase are placed in this row.
    mIndex = colour;
    if (mActive) return claim(colour);
    openBuyBox(colour);
}

void PanelActivityWelfare::onCell(int colour, int number) {
    const auto [type, data] = prizeOf(colour);
    const std::string caption = describeAward(type, data).msg;
    // Held tickets are named first, whatever the phase; a cell without any invites a purchase
    // before the draw and reports no win after it.
    if (mTags[colour][number] > 0) return popMsg(getLanguageStr(kHeld, caption, mTags[colour][number]));
    popMsg(getLanguageStr(mInfo["number"].integer() == Welfare::kNotDrawn ? kBuyForChance : kNoWinToast, caption));
}

void PanelActivityWelfare::startRoll() {
    mStep = 0;
    mCounter = 0;
    // True during the fast phase: it means that the slowing is still to come.
    mSlowing = true;
    mStepsToGo = kStepsBeforeSlowing;
    mRoll.stop();
    // An earlier roll leaves the slow interval behind, so the fast one is set anew.
    mRoll.setInterval(kStep);
    mRoll.start();
}

// With five columns, ticks 1 to 21 are fast and the 21st, on column 0, switches to the slow pace.
// The next three slow ticks cannot stop the roll; from column 4 on it ends as soon as it stands on
// the drawn number. Number 4 ends it right there, number 3 four ticks later.
void PanelActivityWelfare::rollStep() {
    SoundManager::getOnlyExample().playSound("roll");
    // An empty pool counts as one column, which keeps the step at 0.
    const int pool = std::max(1, Welfare::numberPool());
    if (mStep >= pool) mStep = 0;
    standOn(mStep);
    if (mCounter >= mStepsToGo && mSlowing) {
        mSlowing = false;
        mCounter = 0;
        mStepsToGo = kStepsAfterSlowing;
        mRoll.stop();
        mRoll.setInterval(kSlowStep);
        mRoll.start();
    } else if (!mSlowing && mCounter >= mStepsToGo && mStep == mInfo["number"].integer()) {
        mRoll.stop();
        return showResult();
    }
    ++mStep;
    ++mCounter;
}

void PanelActivityWelfare::standOn(int column) {
    mHighlight->setVisible(true);
    // The 10 is the rows' own offset within the box: column 2 stands at 10 + 232 + 148 = 390.
    mHighlight->setX(10 + kCellsLeft + column * kCellWidth);
}

// Reached at the end of the roll, or straight from `onInfo` when the roll has been seen before.
void PanelActivityWelfare::showResult() {
    SoundManager::getOnlyExample().playSound("stop");
    const int number = mInfo["number"].integer();
    resetClaims();
    for (Row& row : mRows) row.dust->setVisible(false);
    standOn(number);
    mStep = 0;
    mCounter = 0;
}

void PanelActivityWelfare::resetClaims() {
    const int number = mInfo["number"].integer();
    for (int colour = 0; colour < Welfare::kColours; ++colour) {
        // The range check comes first, as the number is -1 before the draw and would index outside
        // the tags.
        const bool won = number >= 0 && number < 5 && mTags[colour][number] > 0;
        const bool taken = mHadReward[colour].integer() == 1;
        // A win not yet taken glows and can be claimed, a taken one says so, and a row without a
        // ticket on the number shows no win.
        if (won && !taken) {
            setButton(mRows[colour], true, kClaim, true);
        } else if (won) {
            setButton(mRows[colour], false, kClaimed);
        } else {
            setButton(mRows[colour], false, kNoWin);
        }
    }
}

void PanelActivityWelfare::claim(int colour) {
    // The first callback touches only the record and the award pop-ups and so needs no tab; the
    // second one works on the tab and goes through `drawOn`.
    SendServiceAMFFun::send_user_welfare_get_reward(
        Value::object({{"color", colour}}),
        [](const Value& reply) {
            // A field that a spoilt reply leaves out or gives as another kind keeps the record's.
            const Value data = reply["data"];
            storeFields(data, {PlayerRecord::coin, PlayerRecord::gold, PlayerRecord::medal, PlayerRecord::score,
                               PlayerRecord::mark, PlayerRecord::avatars, PlayerRecord::my_equips,
                               PlayerRecord::avatar_soul, PlayerRecord::equip_soul, PlayerRecord::culture_book});
            for (const auto& [type, value] : data["reward"].members()) {
                popAward(
                    {.type = type, .msg = getLanguageStr(kReceived, describeAward(type, value).msg), .item = value});
            }
        },
        drawOn(this, [](PanelActivityWelfare& tab, const Value& reply) {
            // The reply's list replaces the old one before the buttons are set, so the claimed row
            // changes from claim to claimed.
            tab.mHadReward = reply["data"]["had_reward"];
            tab.resetClaims();
        }));
}
namespace {

const ActivityTabTable kTabs{{"welfare", []() -> Ref<PanelBase> { return make<PanelActivityWelfare>(); }}};

}  // namespace
