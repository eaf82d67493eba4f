// The timed hero draw: its page among the activity hub's tabs, with the window, the showcase, the score and the free
// draw's cool-down, and the score's exchange for heroes. The pop-up that shows what a draw brought stands beside it.
//
// Both draw buttons of the page and the pop-up's draw again send the lottery's draw with "activity" set, so that the
// server counts the timed draw's score; the free draw adds "free" and is priced by the cool-down.

#include <cmath>

#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/ports/guide.h"
#include "game/ports/top_bar.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/item_base.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/controls/list.h"
#include "platform/render/filter.h"
#include "rules/lottery.h"
#include "rules/player_record.h"
#include "screens/activities/activity_tabs.h"
#include "screens/events/timed_draw.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalConstUIName::UI_MONEY_COIN_0_0000;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kFreeDraw{97071}, kPaidDraw{97661}, kEndsIn{97060}, kEnded{97074}, kRules{97070}, kRuleText{97075},
    kScore{97072}, kRank{97680}, kUntilFree{90442}, kReallyDraw{20427}, kPrice{97693}, kExchange{20459},
    kNotEnoughScore{97694};
constexpr char kTick[] = "paneltimeextraction";
// The name a draw button carries is also the page's state: setMode swaps these two names and
// onDraw compares against them to choose the free or the paid draw. A change to one of them has to
// keep them different from each other.
constexpr char BTN_NAME_FREE_EXTRACTION[] = "btn_name_free_extraction";
constexpr char BTN_NAME_COIN_EXTRACTION[] = "btn_name_coin_extraction";
constexpr char BTN_NAME_RANK[] = "btn_name_rank";

// The page, under the hub's strip.
constexpr double kShowcaseY = 215;
constexpr double kShowcaseScale = 0.8;
// Distance from the middle of the stage to the centre of each arrow; the arrows' own widths are
// taken off where they are placed.
constexpr double kArrowOffset = 185;
constexpr double kPlateY = 385;
constexpr double kRuleBoxY = 492;
constexpr int kRuleLine = 29;
constexpr double kCountdownScale = 0.7;

// On a taller stage the rules and the buttons over them stay near the bottom, and the showcase in the middle.
double showcaseY() {
    // With 100 of added height the showcase moves down by 50, to 265, while plateY moves by the
    // full 100, to 485.
    return kShowcaseY + centerAddedHeight() / 2;
}
double plateY() {
    return kPlateY + centerAddedHeight();
}

// The draw's entry in the simple system table, under the same key that the hub's tab is registered
// with in kTabs. It is looked up anew at each call, so nothing here holds an old copy of the price
// or the cool-down.
Value config() {
    return $mConfig_ploy_system_simple["extract_avatar"];
}

/// The lottery's window, which the draw tells the server of: open strictly between its ends.
bool isWindowOpen() {
    // Both ends are compared in milliseconds of the server's clock. At exactly start_time or
    // end_time the window counts as closed. The page's countdown does not use end_time: it adds
    // the duration to start_time.
    const Value event = config();
    const double now = SendAndSelect::serverNowMs();
    return event["start_time"].number() < now && now < event["end_time"].number();
}

}  // namespace

// A record without a score yet reads as 0, so callers can print or compare the result without a
// check of their own.
double TimedDraw::activityScore() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::activity_score].numberOr(0);
}

std::string TimedDraw::scoreText(double score) {
    return getLanguageStr(kScore, score);
}

// Full already at equality: with room for 50 heroes, 50 held is full and 49 is not. Both draws and
// the exchange ask this before they send anything.
bool TimedDraw::isHeroBagFull() {
    return $userData_avatarNum() >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer();
}

// Turns a record that is used as a single pair into that pair: {"12": 300} gives "12" and 300.
// With several keys only the last counts. An empty record gives an empty key, which storeDraw
// takes as the sign to skip the element.
std::pair<std::string, Value> TimedDraw::lastPair(const Value& element) {
    const auto keys = element.keys();
    if (keys.empty()) return {};
    return {keys.back(), element[keys.back()]};
}

/// A spoilt reply may give a hero that is no record, a count or a figure that is no number: those are left out, or the
/// coins would read as none on the top bar.
void TimedDraw::storeDraw(const Value& reply) {
    const Value data = reply["data"];
    const Value record = $userData();
    for (const Value& element : data["avatars"]["avatar"].elements()) {
        const auto [key, hero] = lastPair(element);
        if (!key.empty() && hero.isObject()) record.ensureObject(PlayerRecord::avatars).set(key, hero);
    }
    for (const Value& element : data["avatars"]["avatar_soul"].elements()) {
        const auto [id, count] = lastPair(element);
        // The count is tested against the rule of the avatar_soul field itself, so one bad element
        // is left out and the others are still taken.
        if (!id.empty() && PlayerRecord::entryFits(*PlayerRecord::find(PlayerRecord::avatar_soul), count))
            record.ensureObject(PlayerRecord::avatar_soul).add(id, count.number());
    }
    // Read before the loop below writes the new vip_lv; read after it, the comparison further down
    // would never see a change. A level that goes from 3 to 4 also refreshes updateEn, one that
    // stays at 3 does not.
    const int levelBefore = record[PlayerRecord::vip_lv].integer();
    for (std::string_view key : {PlayerRecord::coin, PlayerRecord::vip_lv, PlayerRecord::vip_exp}) {
        PlayerRecord::storeIfFits(record, key, data[key]);
    }
    // The score lives under attrs, not beside the coins at the top of the record, so it can't join
    // the loop above.
    PlayerRecord::storeIfFits(record[PlayerRecord::attrs], PlayerRecord::activity_score, data["score"]);
    topBar().updateCoin();
    topBar().updateVip();
    if (record[PlayerRecord::vip_lv].integer() != levelBefore) topBar().updateEn();
    // Sent last, once the record is up to date. The event carries the record's score and not the
    // reply's, so a score that did not fit leaves the page showing the old one.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_ACTIVITY_TIME_AVATAR,
                                Value::object({{"score", record[PlayerRecord::attrs][PlayerRecord::activity_score]}}));
}

// "hit" is worked out when the parameters are built, so a page left open past the window's end
// sends false. The two forms differ only in "free", which the paid one leaves out altogether.
Value TimedDraw::drawParams(bool free) {
    if (free) return Value::object({{"flag", 0}, {"hit", isWindowOpen()}, {"free", 1}, {"activity", 1}});
    return Value::object({{"flag", 0}, {"hit", isWindowOpen()}, {"activity", 1}});
}

// What the result pop-up is opened with: the reply's data whole, with the score lifted out beside
// it. Both draws of the page pass 0 as payType.
Value TimedDraw::drawResult(const Value& reply, int payType) {
    return Value::object({{"payType", payType}, {"score", reply["data"]["score"]}, {"data", reply["data"]}});
}

// Sends nothing itself: the draw is handed on inside the question's options. The caller checks the
// room for heroes and the coins first, since nothing here does.
void TimedDraw::askToDraw(int count, double price, std::function<void()> draw) {
    DialogOptions options = askTo(std::move(draw));
    options.aid = $mConfig_simple["show_id"][5].text();
    popQuestion("", getLanguageStr(kReallyDraw, count, price), std::move(options));
}

namespace {

// The page

class PanelActivityTimeExtraction : public PanelBase {
private:
    void initializeHandler() override;
    void showHero();
    void askCooldown();
    void placeDrawButton(const Value& reply);
    void setMode(bool free);
    void startCooldown(double seconds);
    void onDraw();
    void drawFree();
    void drawPaid();
    void showScore(double score);

    // The ids of the heroes on show, in order. It has to be set before the first showHero, which
    // indexes it straight away.
    Value mShow;
    // Position in mShow. It opens on the second entry, so that there is a hero to step back to
    // from the start; the arrows keep it from going below 0 or past the last entry.
    int index = 1;
    // Set once a paid draw goes ahead. From then on drawPaid skips its question for as long as
    // this page lives, as nothing sets it back.
    bool b = false;
    Image* mHero = nullptr;
    QOZ_Button* mPrev = nullptr;
    QOZ_Button* mNext = nullptr;
    // Null until the first answer about the cool-down arrives, because only that answer tells
    // whether the button is to be free or paid. setMode and startCooldown both rely on it being
    // there.
    QOZ_Scale9Button* mDraw = nullptr;
    QOZ_TimeStatus* mCooldown = nullptr;
    TextField* mScore = nullptr;
};

// Builds what does not depend on the cool-down, and asks for that last. The score's text is made
// before the listeners are registered, since showScore uses mScore without a check.
void PanelActivityTimeExtraction::initializeHandler() {
    const Value event = config();
    mShow = event["show_avatar"];
    add(createImage("png_activity_Time_bg"), {});

    // The duration is in minutes and start_time in milliseconds, hence 60000: a duration of 1440
    // adds 86,400,000 ms, one day. The difference is turned into seconds for the countdown and
    // held at 0 once the end has passed.
    const double end = event["start_time"].number() + event["duration"].number() * 60000;
    auto countdown = make<QOZ_TimeStatus>(kTick);
    countdown->setName("countdown");
    add(countdown, {20, 10})
        ->refresh(std::max(0.0, (end - SendAndSelect::serverNowMs()) / 1000),
                  getLanguageStr(kEnded, Tools::timeFormatAll(0)), getLanguageStr(kEndsIn));

    TextField* help = add(GlobalTextStyle::getTextField(getLanguageStr(kRules), 22, 0xFFCC66, HAlign::right, 140, 32),
                          {$mStageWidth - 160, 12});
    help->setName("help");
    help->setUnderline(true);
    help->setTouchable(true);
    help->onTouchEnded(this, [] { popPanelHelp(MainConfig::SERVER_ADDRESS_TIME_EXTRACTION); });

    const double middle = $mStageWidth / 2;
    mPrev = add(make<QOZ_Button>("", "UI_timed_arrow_0000"), {});
    mPrev->setName("previous");
    mPrev->setPosition({middle - kArrowOffset - mPrev->width() / 2, showcaseY() - mPrev->height() / 2});
    // The same picture serves both arrows, mirrored here. Mirroring turns it about its left edge,
    // so an arrow 40 wide at x 100 would cover 60 to 100; moving it right by its width puts it
    // back over 100 to 140.
    mPrev->setScaleX(-1);
    mPrev->setX(mPrev->x() + mPrev->width());
    mPrev->onTap(this, [this] {
        if (index == 0) return;
        --index;
        // After a step back there is always a hero ahead, so the next arrow returns even if the
        // end had hidden it.
        mNext->setVisible(true);
        mPrev->setVisible(index > 0);
        showHero();
    });
    mNext = add(make<QOZ_Button>("", "UI_timed_arrow_0000"), {});
    mNext->setName("next");
    mNext->setPosition({middle + kArrowOffset - mNext->width() / 2, showcaseY() - mNext->height() / 2});
    mNext->onTap(this, [this] {
        const int last = mShow.size() - 1;
        // Needed because the arrow starts visible without a look at the list's length. With two
        // heroes the page opens on index 1, which is already the last, and the first tap just
        // hides the arrow.
        if (index >= last) return mNext->setVisible(false);
        ++index;
        mPrev->setVisible(true);
        mNext->setVisible(index < last);
        showHero();
    });
    showHero();

    auto rules = GlobalTextStyle::getMessageText(getLanguageStr(kRuleText, event["sum"]),
                                                 GlobalTextStyle::COLOR_F_FFCC66, kRuleLine, 20);
    rules->setName("rules");
    add(rules, {middle - rules->width() / 2, kRuleBoxY + centerAddedHeight()});

    auto plate = GlobalTextStyle::getTextField(TimedDraw::scoreText(TimedDraw::activityScore()), 22, 0xFFFFFF,
                                               HAlign::center, 160, 32);
    plate->setName("score");
    // The plate is 160 wide, so 80 left of the middle centres it. The rank button ends 20 to its
    // left and the draw button, placed later, begins 20 to its right.
    mScore = add(plate, {middle - 80, plateY() + 20});
    auto rank = make<QOZ_Scale9Button>(getLanguageStr(kRank), TimedDraw::kButton.width, TimedDraw::kButton.height);
    rank->setName(BTN_NAME_RANK);
    add(rank, {middle - 80 - 20 - TimedDraw::kButton.width, plateY()})->onTap(this, [] {
        showPopUp(GlobalConstUIName::PANEL_ACTIVITY_TIMED_CHARTS);
    });

    // Two events lead to the same text. The exchange sends UPDATE_ACTIVITY_SCORE without data, so
    // the score is read from the record; a draw sends it along in the event.
    $mEventDispatcher->on(MainEvent::UPDATE_ACTIVITY_SCORE, this, [this] { showScore(TimedDraw::activityScore()); });
    $mEventDispatcher->on(MainEvent::UPDATE_ACTIVITY_TIME_AVATAR, this,
                          [this](const Event& event) { showScore(event.data["score"].numberOr(0)); });
    askCooldown();
}

void PanelActivityTimeExtraction::showScore(double score) {
    mScore->setText(TimedDraw::scoreText(score));
}

void PanelActivityTimeExtraction::showHero() {
    // Null on the first call only. Later calls drop the old picture before the new one takes its
    // place, so heroes don't pile up under the arrows.
    if (mHero) mHero->dispose();
    Ref<Image> hero = GameMapTools::newAvatarImgById(mShow[index].text(), $mStageWidth / 2, showcaseY());
    hero->setScale(kShowcaseScale);
    hero->setName(concat("showcase_", mShow[index].text()));
    mHero = hero.get();
    // Child 1 is just above the background, which was added first, and below the arrows and texts,
    // so a change of hero never covers them.
    addChildAt(mHero, 1);
}

// Asked when the page opens and again when a free draw fails. It stores nothing in the record; the
// answer goes to placeDrawButton alone.
void PanelActivityTimeExtraction::askCooldown() {
    SendServiceAMFFun::send_user_get_activity_cd(Value::object(), {},
                                                 drawOn(this, &PanelActivityTimeExtraction::placeDrawButton));
}

void PanelActivityTimeExtraction::placeDrawButton(const Value& reply) {
    // The answer can come more than once in the page's life, so the button and its tap handler are
    // made the first time only.
    if (!mDraw) {
        auto button = make<QOZ_Scale9Button>("", TimedDraw::kButton.width, TimedDraw::kButton.height);
        mDraw = add(button, {$mStageWidth / 2 + 80 + 20, plateY()});
        mDraw->onTap(this, &PanelActivityTimeExtraction::onDraw);
    }
    const Value time = reply["data"]["time"];
    // Seconds since the cool-down ended, negative while it still runs. "time" is in milliseconds
    // and cdTime in minutes: with a start 1000 s ago and a cdTime of 30, 1000 - 1800 gives -800,
    // so the button is paid and counts down 800 s. No time at all means 0, a free draw at once.
    const double left = time.exists() && !time.isNull()
                            ? std::trunc(SendAndSelect::$systemTimer_nowSecond -
                                         (time.number() / 1000 + config()["cdTime"].number() * 60))
                            : 0;
    setMode(left >= 0);
    if (left < 0) startCooldown(-left);
}

void PanelActivityTimeExtraction::setMode(bool free) {
    // The name is what the next tap acts on, so it changes together with the text and the glow.
    // Setting the text alone would leave the button doing the other draw.
    mDraw->setName(free ? BTN_NAME_FREE_EXTRACTION : BTN_NAME_COIN_EXTRACTION);
    mDraw->setText(getLanguageStr(free ? kFreeDraw : kPaidDraw));
    if (free) {
        mDraw->showGlow();
    } else {
        mDraw->clearGlow();
    }
}

void PanelActivityTimeExtraction::startCooldown(double seconds) {
    // Shared by all pages of this class, so that each countdown gets a timer name of its own:
    // panelTime1, panelTime2 and so on.
    static int made = 0;
    // Made on first need and then kept: when it runs out it is hidden, and the next free draw
    // shows and refreshes the same one.
    if (!mCooldown) {
        auto countdown = make<QOZ_TimeStatus>(concat("panelTime", ++made), std::function<void(double)>{},
                                              std::function<void(int)>{}, false);
        countdown->setName("cooldown");
        countdown->setScale(kCountdownScale);
        mCooldown = add(countdown, {mDraw->x(), mDraw->y() + TimedDraw::kButton.height + 4});
    }
    mCooldown->setVisible(true);
    mCooldown->refresh(
        seconds, "", " ",
        [this] {
            // At the end the page turns the button free by itself, without asking the server
            // again.
            mCooldown->setVisible(false);
            setMode(true);
        },
        getLanguageStr(kUntilFree), true);
    // Centred only after the refresh, because the text set there decides the width.
    mCooldown->setX(mDraw->x() + (TimedDraw::kButton.width - mCooldown->width()) / 2);
}

void PanelActivityTimeExtraction::onDraw() {
    if (mDraw->name() == BTN_NAME_FREE_EXTRACTION) return drawFree();
    drawPaid();
}

void PanelActivityTimeExtraction::drawFree() {
    if (TimedDraw::isHeroBagFull()) return popAvatarLen();
    // The button turns paid and the cool-down starts before the request leaves. A second tap
    // during the wait therefore goes to drawPaid instead of sending a second free draw.
    setMode(false);
    startCooldown(config()["cdTime"].number() * 60);
    askAhead(GlobalConstUIName::PANEL_ACTIVITY_TIME_AVATAR_EXTRACT);
    SendServiceAMFFun::send_user_get_lottery_activity(
        TimedDraw::drawParams(true), TimedDraw::storeDraw,
        drawOn(this,
               [](PanelActivityTimeExtraction&, const Value& reply) {
                   showPopUp(GlobalConstUIName::PANEL_ACTIVITY_TIME_AVATAR_EXTRACT, TimedDraw::drawResult(reply, 0));
               }),
        // A free draw that never happens leaves the cool-down as the server has it.
        Undo(OnStage<>(drawOn(this, &PanelActivityTimeExtraction::askCooldown))));
}

void PanelActivityTimeExtraction::drawPaid() {
    if (TimedDraw::isHeroBagFull()) return popAvatarLen();
    // The fraction is dropped once, so the check, the alert and the question all speak of the same
    // whole price. Coins equal to the price are enough.
    const double price = std::trunc(config()["coin"].number());
    if ($userData()[PlayerRecord::coin].number() < price) return popErrorCoin(static_cast<int>(price));
    const auto draw = [this] {
        // Set here and not when the question opens, so a player who declines is asked again at the
        // next tap.
        b = true;
        askAhead(GlobalConstUIName::PANEL_ACTIVITY_TIME_AVATAR_EXTRACT);
        SendServiceAMFFun::send_user_get_lottery_activity(
            TimedDraw::drawParams(false), TimedDraw::storeDraw,
            drawOn(this, [](PanelActivityTimeExtraction&, const Value& reply) {
                showPopUp(GlobalConstUIName::PANEL_ACTIVITY_TIME_AVATAR_EXTRACT, TimedDraw::drawResult(reply, 0));
            }));
    };
    if (b) return draw();
    // The question can outlast the page, and the draw uses the page's members, so it is wrapped to
    // run only while the page is alive.
    TimedDraw::askToDraw(1, price, whileAlive(this, draw));
}

// The score's exchange

class ItemActivityTime : public ItemBase {
protected:
    void layoutWH() override { setSize(480, 100); }
    void init(const Value& element) override {
        // An offer is a record of one pair, the hero's id and its price in score.
        const auto [aid, price] = TimedDraw::lastPair(element);
        mAid = aid;
        mPrice = price.number();
        setName(concat("offer_", aid));
        add(createScale9Image("UI_bg_9slice_6_0000", 480, 100, {20, 20, 30, 14}), {});
        AwardView card = getAwardByType("avatar", Value::object({{aid, 1}}), {.showCount = false});
        // The card may come without a picture, and the row then shows its texts only. A card 80
        // high stands at y 10 in the row of 100.
        if (card.ui) add(card.ui, {10, (100 - card.height) / 2});
        const Value hero = $mConfig_avatar[aid];
        add(GlobalTextStyle::getTextField(hero["name"].text(), 20, 0x5A3414, HAlign::left, 200, 28), {110, 18});
        add(GlobalTextStyle::getTextField(getLanguageStr(kPrice, mPrice), 20, 0x990000, HAlign::left, 200, 28),
            {110, 54});
        auto button = make<QOZ_Scale9Button>(getLanguageStr(kExchange), 120, 56);
        button->setName("exchange");
        add(button, {480 - 130, 22})->onTap(this, [this] { exchange(); });
    }

private:
    void exchange() {
        if (TimedDraw::isHeroBagFull()) return popAvatarLen();
        // The score is raised to 0 before the cast, as a negative double has no defined value as
        // unsigned. The cast drops the fraction, so 99.9 counts as 99 and does not buy a hero of
        // 100.
        if (static_cast<unsigned>(std::max(0.0, TimedDraw::activityScore())) < mPrice) {
            return popAlert("", getLanguageStr(kNotEnoughScore));
        }
        // The handler captures nothing of the row, so it can still run after the list or the whole
        // pop-up has gone.
        SendServiceAMFFun::send_user_exchange_activity_avatar(
            Value::object({{"aid", mAid}, {"score", mPrice}}), [](const Value& reply) {
                // A spoilt reply may give a hero that is no record or whom the tables lack, and points of no
                // number: neither is taken.
                const Value data = reply["data"];
                // Gathers only the heroes that passed the check, so the card never names one that
                // the record did not take.
                Value received = Value::object();
                for (const auto& [key, hero] : data["avatar"].members()) {
                    if (!PlayerRecord::heroEntryFits(PlayerRecord::avatars, key, hero, *heroTables())) continue;
                    $userData().ensureObject(PlayerRecord::avatars).set(key, hero);
                    received.set(field(key, "|", 0), 1);
                }
                PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::activity_score,
                                          data["score"]);
                // One card for the heroes received, which says them all.
                popAward({.type = "avatar", .msg = describeAward("avatar", received).msg, .item = received});
                // Has to follow the storing of the score: the page under this pop-up and the
                // pop-up itself both read the record when they hear it.
                $mEventDispatcher->dispatch(MainEvent::UPDATE_ACTIVITY_SCORE);
            });
    }

    std::string mAid;
    double mPrice = 0;
};

class PanelActivityTimedCharts : public PanelBase {
private:
    void initializeHandler() override {
        const double height = $center_height_curr;
        setPopPanelBg(getLanguageStr(kRank), {.height = height, .width = 640});
        $mEventDispatcher->on(MainEvent::CLOSE_PANEL_SELF, this, [this] { onCLOSE_PANEL_SELF(); });
        $mEventDispatcher->on(MainEvent::UPDATE_ACTIVITY_SCORE, this, [this] { showScore(); });
        auto score = GlobalTextStyle::getTextField("", 22, 0xFFFFFF, HAlign::left, 300, 32);
        score->setName("score");
        mScore = add(score, {40, height - 60});
        // The label is made empty and filled by the same method that the event calls, so the two
        // can't differ in how they print the score. The listener above is registered before mScore
        // is set, which works as nothing is dispatched in between.
        showScore();

        std::vector<Value> rows;
        for (const Value& element : Rules::scoreHeroOffers(config()).elements()) rows.push_back(element);
        // Leaves 100 above for the title and 80 below for the score. In a panel 800 high the list
        // is 620 high and ends at 720, above the score at 740.
        auto list = make<List>(Size{$mStageWidth - 20, height - 100 - 80}, ListLayout::vertical(0));
        list->setName("offers");
        add(list, {10, 100})->setItems(std::move(rows), rowsOf<ItemActivityTime>());
        guide().nextGuideStep("A");
    }

    void showScore() {
        const Value score = $userData()[PlayerRecord::attrs][PlayerRecord::activity_score];
        mScore->setText(TimedDraw::scoreText(score.exists() ? score.number() : 0));
    }

    TextField* mScore = nullptr;
};

// Ties the tab's key to a maker; the page itself is built when the maker is called, not at
// start-up.
const ActivityTabTable kTabs{
    {"extract_avatar", []() -> Ref<PanelBase> { return make<PanelActivityTimeExtraction>(); }}};

const ScreenTable kScreens{
    Screen::popUp<PanelActivityTimedCharts>(GlobalConstUIName::PANEL_ACTIVITY_TIMED_CHARTS),
};

}  // namespace
