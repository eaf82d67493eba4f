// The spending ranking's tab: the player's spending and place, a countdown to the end of the ranking period, the
// spending milestones that are each taken once, and the ways to the rank rewards and the ranking.

#include "screens/events/spend_rank.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/render/filter.h"
#include "rules/player_record.h"
#include "screens/activities/activity_tabs.h"
#include "screens/events/roulette_tab.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

// Asks the server for the player's spending, the taken milestones and the ranking, stores them in
// these two per-player variables and the player record, then builds a tab on the roulette's
// milestone bar. What is drawn reads that stored state, so the reply has to be stored before
// setUIs runs. A chest's touch comes back over the global dispatcher to onMainEvent, and the
// pop-up's button claims the gift, adds its threshold to the record and refreshes the chests. Once
// the period is over, a notice takes the bar's place if a milestone is still untaken.
double SpendRank::$mCoinNum = perPlayer(SpendRank::$mCoinNum);
Value SpendRank::$rank_list = perPlayer(SpendRank::$rank_list);

namespace {

constexpr MessageId kSpend{20484}, kRewards{97903}, kRanking{20469}, kSpent{20501}, kPlace{20471}, kUnranked{20486};
constexpr MessageId kOver{20476}, kInfo{90273}, kSpendMore{90274}, kTaken{90278}, kExpired{90336};
constexpr MessageId kTimeLeft{90491}, kClaim{20173}, kClose{20121}, kReceived{90062};

constexpr double kMinuteSeconds = 60;
constexpr double kAvatarScale = 1.3;
constexpr double kHeroY = 330;
constexpr Size kButton{150, 60};
constexpr double kInfoAboveFoot = 100;
constexpr double kPlateAboveInfo = 70;
constexpr double kBarAbovePlate = 120;
constexpr Size kInfoBox{600, 88};
/// Narrower than the gap between the two buttons beside the player's place.
constexpr double kRankShadeWidth = 280;
constexpr double kRankShadeAlpha = 0.6;
/// Where the info text wraps, in units, in the Chinese and in the English layout.
constexpr int kInfoWrap = 26, kInfoWrapEA = 36;
/// The buttons' labels in the English layout.
constexpr int kInfoFontEA = 17, kRankFontEA = 23;

Value eventOf() {
    return $mConfig_ploy_system_simple["spend_rank"];
}

Value takenList() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::spend_rank]["fixed_gift"];
}

bool isTaken(int threshold) {
    for (const Value& taken : takenList().elements()) {
        if (taken.integer() == threshold) return true;
    }
    return false;
}

// The highest threshold of the gift table, found by comparing numbers because the keys are text:
// keys "100", "500" and "2000" give 2000. An empty table gives 0.
int cycleOf() {
    int cycle = 0;
    for (const std::string& key : eventOf()["fixed_gift"].keys()) cycle = std::max(cycle, std::atoi(key.c_str()));
    return cycle;
}

double rankingEnd() {
    // The start is in milliseconds and the duration in minutes, while the server clock it is
    // compared with counts seconds. A start of 1,000,000,000 and a duration of 1440 give 1,000,000
    // + 86,400 = 1,086,400.
    return eventOf()["start_time"].number() / 1000 + eventOf()["duration"].number() * kMinuteSeconds;
}

bool isOwn(const Value& entry) {
    // Both must match: an entry with the same uid in another zone belongs to someone else.
    return entry["uid"].looseEquals($userData()["uid"]) && entry["zone"].looseEquals(Value($mServiceID));
}

/// The ranking's tab, on the roulette's milestone bar and pop-up.
class PanelActivitySpendRank : public PanelActivityRoulette {
protected:
    void initializeHandler() override {
        SendServiceAMFFun::send_user_get_consume_ranks(
            Value::object(),
            [](const Value& reply) {
                const Value data = reply["data"];
                // isTaken and check_awardIsOver read the taken thresholds from the player record,
                // not from the reply, so the list is put there first.
                $userData()[PlayerRecord::attrs]
                    .ensureObject(PlayerRecord::spend_rank)
                    .set("fixed_gift", data["fixed_gift"]);
                // A spoilt sum reads as nothing spent, never as a number that is none.
                const double spent = data["my_coin_num"].numberOr(0);
                // upDateProgress clamps this sum and casts it to int; a NaN would pass through the
                // clamp and leave the cast undefined.
                SpendRank::$mCoinNum = std::isfinite(spent) ? spent : 0;
                SpendRank::$rank_list = data["rank_list"];
            },
            drawOn(this, [](PanelActivitySpendRank& tab, const Value&) { tab.setUIs(); }));
    }

    // Deliberately empty override: the roulette's own handler does not run when this tab leaves
    // the stage.
    void onREMOVED_FROM_STAGE() override {}

    void setUIs() override {
        $mEventDispatcher->on(MainEvent::UPDATE_ACTIVITY_FUN_SPENDRANK, this, [this](const Event& event) {
            // The event carries only the key and the number of gifts waiting, so the milestone is
            // looked up again by its key. A key that is not in the table is ignored.
            const auto found = std::ranges::find(mArr_fixed_gift, event.data["key"].text(), &Milestone::key);
            if (found != mArr_fixed_gift.end()) onMainEvent(*found, event.data["num"].integer());
        });
        const double now = SendAndSelect::$systemTimer_nowSecond;
        // Decided once, when the tab is drawn. A period that ends while the tab is open is left to
        // timer_Tick.
        const bool over = now >= rankingEnd();
        const int place = SpendRank::check_listHadMe();
        const double H = $center_height;

        Ref<Image> ground = createImage("png_activity_bg");
        // The event's hue is divided by 180.0, not 180, so that the fraction survives: a hue of 90
        // gives 0.5, where integer division would give 0.
        ground->setFilter(Filter::color(
            ColorMatrix().brightness(-0.2).contrast(0.6).saturation(0.5).hue(eventOf()["hue"].integer() / 180.0)));
        add(ground, {0, 0})->setTouchable(false);
        Ref<Image> hero = GameMapTools::newAvatarImgById(eventOf()["show_avatar"].text(), $mStageWidth / 2, kHeroY);
        hero->setScale(kAvatarScale);
        add(hero, hero->position())->setTouchable(false);

        // The lower half is laid out upwards from the foot, each height taken from the one below
        // it. With H = 960 the info box stands at 860, the plate at 790, the two buttons at 720
        // and the bar at 630.
        const double infoY = H - kInfoAboveFoot;
        add(createScale9Image(UI_BG_BOX_0_, kInfoBox.width, kInfoBox.height, {40, 40, 50, 50}),
            {($mStageWidth - kInfoBox.width) / 2, infoY})
            ->setTouchable(false);
        auto info = make<QOZ_HtmlText>(kInfoBox.width - 40, kInfoBox.height - 20, 18, 0xFFFFFF);
        info->format(getLanguageStr(kInfo), GlobalTextStyle::COLOR_F_FFCC66,
                     MainConfig::$isEA ? kInfoWrapEA : kInfoWrap);
        info->setName("info");
        add(info, {($mStageWidth - kInfoBox.width) / 2 + 20, infoY + 12});

        const double plateY = infoY - kPlateAboveInfo;
        add(createImage(UI_SPEND_RANK_BAR), {($mStageWidth - 600) / 2, plateY - 20})->setTouchable(false);
        auto spent = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kSpent), Value(SpendRank::$mCoinNum).text(),
                                                  UI_MONEY_COIN_0_0000, 0xFFFFFF, 0xFFCC66, 22);
        spent->setName("spent");
        spent->shadowFilter();
        add(spent, {($mStageWidth - spent->width()) / 2, plateY + 6});

        auto info_button = make<QOZ_Scale9Button>(getLanguageStr(kRewards), kButton.width, kButton.height);
        info_button->setName("btn_name_info");
        if (MainConfig::$isEA) info_button->setFontSize(kInfoFontEA);
        info_button->onTap(this, [] { router()->showPanel(CENTER_SPEND_RANK_INFO, false, true); });
        add(info_button, {10, plateY - 70});
        auto rank_button = make<QOZ_Scale9Button>(getLanguageStr(kRanking), kButton.width, kButton.height);
        rank_button->setName("btn_name_rank");
        if (MainConfig::$isEA) rank_button->setFontSize(kRankFontEA);
        rank_button->onTap(this, [this] { onTRIGGERED_rank(); });
        mRankButton = add(rank_button, {$mStageWidth - 10 - kButton.width, plateY - 70});

        mFixed_gift = eventOf()["fixed_gift"];
        mArr_fixed_gift = milestonesOf(mFixed_gift);
        const int cycle = cycleOf();
        // Until the spending reaches the highest threshold the ranking stays closed.
        // onTRIGGERED_rank reads this same enabled state to choose between the prompt and the
        // ranking.
        if (SpendRank::$mCoinNum < cycle) mRankButton->setEnabled(false);

        // The place stands over the event's hero, whose light colours would swallow white words without a shade.
        Ref<SlicedImage> shade = createScale3Image("UI_bg_time_bar_0000", 32, 34, kRankShadeWidth);
        shade->setAlpha(kRankShadeAlpha);
        shade->setTouchable(false);
        // Added before the rank line at the same height, so that the words are drawn over it.
        add(shade, {($mStageWidth - kRankShadeWidth) / 2, plateY - 56});
        auto rankLine = make<QOZ_HtmlText>(400, 34, 22, 0xFFFFFF, false, HAlign::center);
        rankLine->setName("rank_line");
        mRankLine = add(rankLine, {($mStageWidth - 400) / 2, plateY - 56});
        mTimer = make<QOZ_TimeStatus>("panelspendrank");
        mTimer->setName("countdown");
        add(mTimer, {20, 150});
        if (!over) {
            // While the ranking runs, a player without a place gets the "unranked" words set into
            // the place text; after the end those words stand alone.
            mRankLine->format(getLanguageStr(kPlace, place > 0 ? Value(place).text() : getLanguageStr(kUnranked)),
                              GlobalTextStyle::COLOR_F_FFCC66);
            mTimer->refresh(std::max(0.0, rankingEnd() - now), getLanguageStr(kOver), getLanguageStr(kTimeLeft, ""),
                            whileAlive(this, [this] { timer_Tick(); }));
        } else {
            mTimer->refresh(0, getLanguageStr(kOver));
            // After the end only a player who reached the highest threshold sees a place or the
            // "unranked" words; for anyone else the line stays empty.
            if (SpendRank::$mCoinNum >= cycle) {
                mRankLine->format(place > 0 ? getLanguageStr(kPlace, place) : getLanguageStr(kUnranked),
                                  GlobalTextStyle::COLOR_F_FFCC66);
            }
        }
        // Set before anything below uses it: the bar stands here, and so does the notice that
        // setTimeOverNoHasAwardAll may add at once or later from the timer.
        mBarY = plateY - kBarAbovePlate - 40;
        // After the end, or with every milestone taken, neither bar nor chests are made. mBarBox
        // then stays null and mChests empty, which is why later code tests the one and merely
        // loops over the other.
        if (!over && !SpendRank::check_awardIsOver()) {
            addBar(mBarY);
            addChests(kSpend.number, MainEvent::UPDATE_ACTIVITY_FUN_SPENDRANK);
            upDateProgress();
        }
        if (over) setTimeOverNoHasAwardAll();
    }

    void upDateProgress() override {
        const int cycle = cycleOf();
        // Clamped to the highest threshold before the cast, so a very large sum cannot overflow
        // the int, and spending beyond the last milestone changes nothing.
        const int count = static_cast<int>(std::clamp(SpendRank::$mCoinNum, 0.0, static_cast<double>(cycle)));
        // fillFor takes a count within the cycle, and at the full cycle the remainder would be 0
        // and empty the bar. The right end of the last used segment is taken instead: 610 with
        // four milestones, 438 with three.
        setFill(count >= cycle ? UI_WIDTH_BY_TIMES[std::min<int>(mArr_fixed_gift.size(), 4) - 1].max
                               : fillFor(mArr_fixed_gift, count % std::max(cycle, 1)));
        for (ItemActivityRoulette* chest : mChests) {
            const int threshold = chest->data().max;
            // A milestone is given once, so a chest holds 1 gift or none. With 0 the threshold is
            // either not reached or already taken; onMainEvent tells the two apart.
            chest->showCount(count >= threshold && !isTaken(threshold) ? 1 : 0, false);
        }
    }

    void onMainEvent(const Milestone& milestone, int count) override {
        // No gift waiting although the threshold is reached can only mean that it was taken, so a
        // prompt answers. A milestone not yet reached goes on to the base with a count of 0, and
        // the pop-up's button then only closes it.
        if (count == 0 && SpendRank::$mCoinNum >= milestone.max) return popError(getLanguageStr(kTaken));
        PanelActivityRoulette::onMainEvent(milestone, count);
    }

    // Claims the open milestone. With nothing waiting it just closes the pop-up, and when the gift
    // does not fit, giftFits has shown its prompt and nothing is sent.
    void onTRIGGERED_award() override {
        if (mCurr_num == 0) return delUI_award();
        const Value gift = mFixed_gift[mCurr_milestone.key];
        if (!giftFits(gift)) return;
        // The reply is handled in two parts: the first changes the record and shows the cards
        // without touching the tab, the second redraws the tab. The gift and its threshold are
        // therefore handed to the first part when the request is made.
        SendServiceAMFFun::send_user_get_spend_fixed_gift(
            Value::object({{"key", mCurr_milestone.key}}),
            RecordHalf::keeping(
                [](const Value& reply, Value shown, int threshold) {
                    SoundManager::getOnlyExample().playSound("sound03");
                    // What the gift changed comes whole; a field that a spoilt reply leaves out or gives as another
                    // kind keeps the record's.
                    const Value data = reply["data"];
                    storeFields(data,
                                {PlayerRecord::gold, PlayerRecord::medal, PlayerRecord::energy, PlayerRecord::avatars,
                                 PlayerRecord::my_equips, PlayerRecord::avatar_soul, PlayerRecord::equip_soul,
                                 PlayerRecord::sp, PlayerRecord::dust, PlayerRecord::culture_book});
                    // The reply names this field differently from the record, so it cannot go
                    // through the list above.
                    storeField(PlayerRecord::energy_extra, data["attr_energy_extra"]);
                    const Value attrs = $userData().ensureObject(PlayerRecord::attrs);
                    showGiftCards(shown);
                    // Marks the milestone as taken without asking for the ranking again;
                    // upDateProgress then finds it through isTaken and sets the chest to 0.
                    // ensureArray serves the first claim, when there may be no list yet.
                    attrs.ensureObject(PlayerRecord::spend_rank).ensureArray("fixed_gift").push(threshold);
                },
                gift, mCurr_milestone.max),
            drawOn(this, [](PanelActivitySpendRank& tab, const Value&) {
                tab.delUI_award();
                tab.upDateProgress();
            }));
    }

private:
    void onTRIGGERED_rank() {
        if (!mRankButton->enabled()) return popError(getLanguageStr(kSpendMore, cycleOf()));
        router()->showPanel(CENTER_SPEND_RANK_LIST, false, true);
    }

    void timer_Tick() {
        // Hidden here as well, because setTimeOverNoHasAwardAll returns before its own hiding when
        // every milestone has been taken since the tab was drawn.
        if (mBarBox) mBarBox->setVisible(false);
        for (ItemActivityRoulette* chest : mChests) chest->setVisible(false);
        setTimeOverNoHasAwardAll();
    }

    // Tells the player that untaken gifts have expired, in the place of the bar. It adds a new
    // notice on each call that gets past the first line, so it is meant to run once per tab.
    void setTimeOverNoHasAwardAll() {
        if (SpendRank::check_awardIsOver()) return;
        auto notice = make<QOZ_HtmlText>($mStageWidth - 80, 60, 22, 0xFFFFFF, false, HAlign::center);
        notice->format(getLanguageStr(kExpired), GlobalTextStyle::COLOR_F_FFCC66, 25);
        notice->setName("notice");
        add(notice, {40, mBarY});
        if (mBarBox) mBarBox->setVisible(false);
        for (ItemActivityRoulette* chest : mChests) chest->setVisible(false);
    }

    QOZ_Scale9Button* mRankButton = nullptr;
    QOZ_HtmlText* mRankLine = nullptr;
    double mBarY = 0;
};

// The tab is found under the same key that eventOf uses for the event's configuration.
const ActivityTabTable kTabs{{"spend_rank", []() -> Ref<PanelBase> { return make<PanelActivitySpendRank>(); }}};

}  // namespace

// Counts entries from 1 and stops at the first that is the player's own, so an own entry in third
// position gives 3. A list that is no array, as before any usable reply, gives -1; callers test
// for a place above 0.
int SpendRank::check_listHadMe() {
    if (!$rank_list.isArray()) return -1;
    int place = 0;
    for (const Value& entry : $rank_list.elements()) {
        ++place;
        if (isOwn(entry)) return place;
    }
    return -1;
}

bool SpendRank::check_awardIsOver() {
    // With nothing taken the answer is false at once, even for a gift table without keys, where
    // the loop alone would end in true.
    if (takenList().empty()) return false;
    for (const std::string& key : eventOf()["fixed_gift"].keys()) {
        if (!isTaken(std::atoi(key.c_str()))) return false;
    }
    return true;
}
