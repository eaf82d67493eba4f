#include "play/veterans_events.h"

#include <cmath>

#include "core/clock.h"
#include "core/json.h"
#include "events/welfare_steps.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "rules/top_up_events.h"
#include "screens/activities/activity_hub.h"
#include "screens/events/spend_rank.h"
#include "support/journey_steps.h"

namespace VeteransEvents {
namespace {

using namespace ActivityHub;

Value ploy(std::string_view event) {
    return GlobalData::$mConfig_ploy_system_simple[event];
}

double coin(Road& game) {
    return game.player()["coin"].number();
}

void openTab(Road& game, std::string_view id) {
    game.dragStripTo(concat("tab_", id), 198);
    game.tap(concat("tab_", id));
    game.settle();
}

/// The races of the new zone: the ranking of one that runs, with his own standing under it.
void readARaceRanking(Road& game) {
    bool read = false;
    for (const std::string& race : game.named("race_")) {
        if (contains(race, "/")) continue;
        game.tap(race + "/ranking");
        game.settle();
        if (game.popUp() != "center_activity_rank_list") continue;
        EXPECT_TRUE(game.shows("place_1")) << race;
        EXPECT_TRUE(game.shows("status")) << race;
        read = true;
        break;
    }
    EXPECT_TRUE(read) << "no race of the zone runs";
}

/// The level race's first row, which he passed long ago, pays its coins once.
void claimALevelRow(Road& game) {
    const Value row = ploy(ACTIVITY_FUN_ID_RANK_LV)["content"][0];
    const std::string claim = concat("level_", row["need"], "/claim");
    const double paid = coin(game) + row["gift"]["coin"].number();
    game.tap(claim);
    JourneySteps::dismissAwardCards(game);
    EXPECT_EQ(coin(game), paid);
    game.tap(claim);
    EXPECT_TRUE(JourneySteps::dialogSays(game, GlobalLanguageStr::getLanguageStr(MessageId{90244})));
    EXPECT_EQ(coin(game), paid);
}

/// The day's free draw, once the capsules have rolled.
void drawTheFreeCapsules(Road& game) {
    game.tap("btn_name_one");
    game.wait(7);
    EXPECT_EQ(game.player()["attrs"]["roulette"]["fixed_count"], 1);
}

/// A round of the gamble takes its stake and deals a payout within the round's range; the next stake is the next
/// round's.
void gambleOnce(Road& game) {
    const Value gamble = ploy(ACTIVITY_FUN_ID_GAMBLE);
    const Rules::GambleState state = Rules::gambleState(gamble, game.player(), game.server().clockMs());
    ASSERT_TRUE(state.open);
    const Value range = gamble["return_coin"][std::to_string(state.played + 1)];
    const double before = coin(game);
    game.tap("play");
    game.wait(2);
    const double payout = coin(game) - before + state.stake;
    EXPECT_GE(payout, range[1].number());
    EXPECT_LE(payout, range[2].number());
    EXPECT_GE(JourneySteps::dismissAwardCards(game), 1) << "the payout's card";
    EXPECT_EQ(game.player()["attrs"]["gamble_index"], state.played + 1);
    EXPECT_TRUE(game.shows(concat("stake/", gamble["return_coin"][std::to_string(state.played + 2)][0])));
}

/// The fund is bought by a top-up in its deposit days: the coin shop that its button leads to takes it, and the tab
/// then shows the deposit and its daily return.
void buyTheFund(Road& game) {
    EXPECT_FALSE(game.shows("daily")) << "the top-up before is short of the least deposit";
    game.tap("fund_button");
    ASSERT_EQ(game.popUp(), "center_pvp_pay");
    const double before = coin(game);
    game.scrollTo("coin30/buy");
    game.tap("coin30/buy");
    game.waitUntil([&] { return coin(game) > before; });
    JourneySteps::dismissAwardCards(game);
    game.closePopUps();
    openTab(game, ACTIVITY_FUN_ID_FUND);
    const double money = game.player()["attrs"]["fund"]["money"].number();
    EXPECT_GE(money, Rules::fundLeastDeposit(ploy(ACTIVITY_FUN_ID_FUND)));
    EXPECT_TRUE(game.shows(concat("deposit/", std::lround(money * 10))));
    EXPECT_TRUE(game.shows("daily"));
}

/// The tiers that his two top-ups reached are claimed in turn, each paying its gift once; the next one says what is
/// short and sends nothing.
void claimTheTopUpTiers(Road& game) {
    const Value tiers = GlobalData::$mConfig["task"]["time_pay"]["content"];
    const double money = game.player()["attrs"]["time_pay"]["money"].number();
    game.wait(2);
    int claimed = game.player()["task"]["time_pay"].integer();
    ASSERT_GE(money, tiers[claimed]["need"].number()) << "both top-ups are in the window";
    for (; claimed < tiers.size() && money >= tiers[claimed]["need"].number(); ++claimed) {
        const Value gift = tiers[claimed]["gift"];
        const std::string kind = gift.keys().front();
        const double before = game.player()[kind].number();
        game.tap("claim");
        JourneySteps::dismissAwardCards(game);
        EXPECT_EQ(game.player()[kind].number(), before + gift[kind].number()) << kind;
        EXPECT_EQ(game.player()["task"]["time_pay"], claimed + 1);
    }
    const int sent = game.sent("task_done");
    const Value before = game.player().clone();
    game.tap("claim");
    EXPECT_EQ(game.sent("task_done"), sent);
    EXPECT_EQ(game.player()["coin"], before["coin"]);
    EXPECT_EQ(game.player()["gold"], before["gold"]);
    game.tapAt({5, 5});
    game.settle();
}

/// The first row's dust: the free purchase, then tens for gold until his tickets hold every number of the draw.
void buyTickets(Road& game) {
    WelfareSteps::buy(game, 0, "buy_one");
    EXPECT_EQ(game.server().calls("user.welfare_buy_dust").back().params["flag"], -1) << "the free purchase";
    const double price = ploy(ACTIVITY_FUN_ID_WELFARE)["dust_price"][0][1]["100"]["gold"].number();
    for (int ten = 0; ten < 8 && !WelfareSteps::holdsEveryNumber(WelfareSteps::ticketsOf(game, 0)); ++ten) {
        const double gold = game.player()["gold"].number();
        WelfareSteps::buy(game, 0, "buy_ten");
        EXPECT_EQ(game.player()["gold"].number(), gold - price);
    }
    EXPECT_TRUE(WelfareSteps::holdsEveryNumber(WelfareSteps::ticketsOf(game, 0)));
    game.tap("buy_close");
    game.settle();
}

/// A lot of the group buy, for its coins; the ranking then holds his own row.
void joinTheGroupBuy(Road& game) {
    const double before = coin(game);
    game.tap("buy_picture");
    game.settle();
    game.tap("buy_one");
    game.wait(1);
    JourneySteps::dismissAwardCards(game);
    game.tap("result_ok");
    game.settle();
    EXPECT_EQ(coin(game), before - ploy(ACTIVITY_FUN_ID_GROUPON)["coin"].number());
    game.tap(concat(game.popUp(), "/close"));
    game.settle();
    EXPECT_EQ(game.textOf("own_count"),
              GlobalLanguageStr::getLanguageStr(97634, GlobalLanguageStr::getLanguageStr(90212, 1)));
    game.tap("btn_rank");
    game.settle();
    EXPECT_TRUE(game.shows("own"));
}

/// The timed draw's free draw brings its score and what it drew; the button then asks for coins.
void drawAHeroFree(Road& game) {
    ASSERT_TRUE(game.shows("btn_name_free_extraction"));
    const int heroes = game.player()["avatars"].size();
    const std::string souls = Json::stringify(game.player()["avatar_soul"]);
    const double before = coin(game);
    game.tap("btn_name_free_extraction");
    EXPECT_EQ(game.popUp(), "panel_activity_time_avatar_extract");
    EXPECT_EQ(game.player()["attrs"]["activity_score"], ploy(ACTIVITY_FUN_ID_EXTRACT_AVATAR)["sum"]);
    EXPECT_TRUE(game.player()["avatars"].size() > heroes || Json::stringify(game.player()["avatar_soul"]) != souls);
    EXPECT_EQ(coin(game), before);
    // The result leads on to the lottery of the shop, which shares its heroes; he goes back to the hub.
    game.tap("back");
    game.settle();
    EXPECT_EQ(game.screen(), "center_shopAndVIP");
    game.closePopUps();
    game.tap("bottom_btn_home");
    game.tap("center_award");
    openTab(game, ACTIVITY_FUN_ID_EXTRACT_AVATAR);
    EXPECT_TRUE(game.shows("btn_name_coin_extraction"));
    EXPECT_FALSE(game.shows("btn_name_free_extraction"));
}

struct TabPlay {
    std::string_view id;
    void (*play)(Road&);
};

/// What he does in each tab now. The tasks, the transformation and the spending ranking are played elsewhere on the
/// road; a tab that is in neither fails the road.
const TabPlay kPlays[] = {
    {ACTIVITY_FUN_ID_RANK, readARaceRanking},
    {ACTIVITY_FUN_ID_RANK_LV, claimALevelRow},
    {ACTIVITY_FUN_ID_ROULETTE, drawTheFreeCapsules},
    {ACTIVITY_FUN_ID_GAMBLE, gambleOnce},
    {ACTIVITY_FUN_ID_FUND, buyTheFund},
    {ACTIVITY_FUN_ID_TIME_PAY, claimTheTopUpTiers},
    {ACTIVITY_FUN_ID_WELFARE, buyTickets},
    {ACTIVITY_FUN_ID_GROUPON, joinTheGroupBuy},
    {ACTIVITY_FUN_ID_EXTRACT_AVATAR, drawAHeroFree},
};
constexpr std::string_view kPlayedElsewhere[] = {ACTIVITY_FUN_ID_TASK, ACTIVITY_FUN_ID_MORPH,
                                                 ACTIVITY_FUN_ID_SPEND_RANK};

}  // namespace

void playEveryTab(Road& game) {
    for (const Value& entry : GlobalData::$mConfig_ploy_system_simple["fun_control"].elements()) {
        const std::string id = entry.text();
        SCOPED_TRACE(id);
        ASSERT_TRUE(ActivityHub::isShown(id));
        openTab(game, id);
        EXPECT_TRUE(game.shows(concat("content_", id)));
        game.look(concat("event_", id));
        const auto* tab = std::ranges::find(kPlays, std::string_view(id), &TabPlay::id);
        if (tab != std::end(kPlays)) {
            tab->play(game);
        } else {
            EXPECT_NE(std::ranges::find(kPlayedElsewhere, std::string_view(id)), std::end(kPlayedElsewhere));
        }
        game.closePopUps();
        game.expectRecordsAgree(id);
    }
}

namespace {

/// To see the ranking he spends on the roulette's ten-draws until he reaches its largest milestone.
void spendUpToTheRanking(Road& game) {
    const Value milestones = ploy(ACTIVITY_FUN_ID_SPEND_RANK)["fixed_gift"];
    const double largest = std::stod(milestones.keys().back());
    for (int draw = 0; draw < 20; ++draw) {
        openTab(game, ACTIVITY_FUN_ID_SPEND_RANK);
        if (SpendRank::$mCoinNum >= largest) return;
        openTab(game, ACTIVITY_FUN_ID_ROULETTE);
        // The day's free draw comes first, and only then the paid ones.
        game.tap(game.shows("btn_name_ten") ? "btn_name_ten" : "btn_name_one");
        if (game.shows("ok")) game.tap("ok");
        game.wait(7);
        game.settle();
        game.closePopUps();
    }
    ADD_FAILURE() << "twenty draws of the roulette left the spending at " << SpendRank::$mCoinNum << " of " << largest;
}

}  // namespace

void comeBackForWhatTheEventsPay(Road& game) {
    const Value fund = ploy(ACTIVITY_FUN_ID_FUND);
    const double returnsFrom = game.player()["attrs"]["fund_add_time"].number() +
                               (fund["time"]["1"][0].number() + fund["time"]["1"][1].number()) * Clock::kDayMs;
    game.comeBackAt(returnsFrom + Clock::kHourMs);
    game.tap("center_award");

    openTab(game, ACTIVITY_FUN_ID_FUND);
    ASSERT_TRUE(game.shows("fund_button"));
    const double daily = Rules::fundDailyReturn(fund, game.player()["attrs"]["fund"]["money"].number());
    const double before = coin(game);
    game.tap("fund_button");
    JourneySteps::dismissAwardCards(game);
    EXPECT_EQ(coin(game), before + daily);
    game.tap("fund_button");
    EXPECT_TRUE(game.shows("@90170")) << "a second claim on the day";
    EXPECT_EQ(game.sent("fund"), 1);
    EXPECT_EQ(coin(game), before + daily);
    game.closePopUps();
    game.expectRecordsAgree("the fund's return");

    // The draw is announced; the first row's ticket wins its prize, which is taken once.
    openTab(game, ACTIVITY_FUN_ID_WELFARE);
    ASSERT_TRUE(game.shows("ok")) << "the draw is announced";
    game.tap("ok");
    game.wait(6);
    game.settle();
    const Value prize = ploy(ACTIVITY_FUN_ID_WELFARE)["reward"][0]["avatar_soul"];
    const std::string hero = prize.keys().front();
    const double souls = game.player()["avatar_soul"][hero].numberOr(0);
    game.tap("row_button_0");
    game.settle();
    game.closePopUps();
    EXPECT_EQ(game.sent("welfare_get_reward"), 1);
    EXPECT_GE(game.player()["avatar_soul"][hero].number(), souls + prize[hero].number());
    game.tap("row_button_0");
    game.tapAt({5, 5});
    EXPECT_EQ(game.sent("welfare_get_reward"), 1);
    game.closePopUps();
    game.expectRecordsAgree("the welfare's prize");

    // The coins that the events took reached the first milestone of the spending ranking.
    openTab(game, ACTIVITY_FUN_ID_SPEND_RANK);
    const std::string first = ploy(ACTIVITY_FUN_ID_SPEND_RANK)["fixed_gift"].keys().front();
    EXPECT_GE(SpendRank::$mCoinNum, std::stod(first));
    const double gold = game.player()["gold"].number();
    game.tap("milestone_" + first);
    game.tap("award_button");
    game.settle();
    game.closePopUps();
    EXPECT_EQ(game.player()["gold"].number(),
              gold + ploy(ACTIVITY_FUN_ID_SPEND_RANK)["fixed_gift"][first]["gold"].number());
    game.tap("milestone_" + first);
    EXPECT_FALSE(game.shows("award_button")) << "taken once";
    EXPECT_EQ(game.sent("get_spend_fixed_gift"), 1);
    game.tapAt({5, 5});
    game.settle();
    spendUpToTheRanking(game);
    game.tap("btn_name_rank");
    game.settle();
    EXPECT_TRUE(game.shows("own"));
    game.closePopUps();
    game.expectRecordsAgree("the spending ranking");
}

}  // namespace VeteransEvents
