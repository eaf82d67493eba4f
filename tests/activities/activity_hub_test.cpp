// Journeys through the activity hub: the task list and its claims, the races, the level race and the transformation.

#include <algorithm>

#include "core/clock.h"
#include "core/json.h"
#include "core/strings.h"
#include "drive/line_up.h"
#include "drive/scene_search.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/text_markup.h"
#include "game/ports/hub.h"
#include "game/ui/router.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "rules/tasks.h"
#include "screens/activities/activity_hub.h"
#include "screens/activities/activity_tabs.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using namespace JourneySteps;
using GlobalLanguageStr::getLanguageStr;

namespace {

bool onAwardCard(const DisplayObject* shown) {
    for (const DisplayObject* at = shown; at; at = at->parent()) {
        if (SceneSearch::className(*at) == "PanelAwardTips") return true;
    }
    return false;
}

void openHub(Journey& game, const std::string& tab = {}) {
    ActivityTabs::requested = tab;
    router()->reopen("center_activity");
    game.settle();
}

void expectSameRecord(Journey& game) {
    const Value server = game.server().player();
    for (const char* field : {"coin", "gold", "score", "medal", "mark", "vip_lv", "vip_exp", "lv", "catena"}) {
        EXPECT_EQ(game.player()[field], server[field]) << field;
    }
    for (const char* field : {"task", "records", "attrs"}) {
        EXPECT_EQ(Json::stringify(game.player()[field]), Json::stringify(server[field])) << field;
    }
    EXPECT_EQ(game.player()["avatars"].keys(), server["avatars"].keys());
    EXPECT_EQ(game.player()["my_equips"].keys(), server["my_equips"].keys());
}

/// Claims a row of the task list and closes its cards.
void claim(Journey& game, const std::string& row) {
    const std::string button = "task_" + row + "/claim";
    game.scrollTo(button);
    game.tap(button);
    game.settle();
    dismissAwardCards(game);
}

Driver::Options notFullOfEnergy(Driver::Options options = {}) {
    options.prepare = [](ServerProcess& server) {
        server.editPlayer(Value::object({{"energy", Value::date(server.clockMs() - 10 * Clock::kMinuteMs)}}));
    };
    return options;
}

}  // namespace

TEST(ActivityHub, DailyVipAndLevelRewardsAreClaimedTheirRowsGoOrAdvanceAndTheDotClears) {
    Journey game{Player::veteran, notFullOfEnergy()};
    openHub(game);
    EXPECT_TRUE(game.shows("content_task"));
    EXPECT_TRUE(game.shows("tab_task/taskBadge"));

    const double goldBefore = game.player()["gold"].number();
    claim(game, "_$everyday$_1");
    EXPECT_EQ(game.player()["gold"].number(), goldBefore + 10000);
    EXPECT_FALSE(listed(game, "task__$everyday$_1"));
    claim(game, "_$vip$_0");
    EXPECT_FALSE(listed(game, "task__$vip$_0"));
    EXPECT_EQ(game.server().calls("user.vip_gift").back().params["gnum"], 0);
    claim(game, "level_up");
    EXPECT_EQ(game.server().player()["task"]["level_up"], 1) << "the task advanced to its next tier";
    EXPECT_TRUE(listed(game, "task_level_up"));
    expectSameRecord(game);

    // Whatever can be claimed now, until the badge is gone.
    for (int round = 0; round < 40 && taskList().checkTaskComplete() > 0; ++round) {
        const Rules::TaskContext context = ActivityHub::taskContext();
        std::string next;
        for (const Value& row : Rules::taskRows(context)) {
            if (Rules::isClaimable(context, row)) {
                next = row["id"].text();
                break;
            }
        }
        if (next.empty()) break;
        claim(game, next);
    }
    EXPECT_EQ(taskList().checkTaskComplete(), 0) << [&] {
        const Rules::TaskContext context = ActivityHub::taskContext();
        std::string left;
        for (const Value& row : Rules::taskRows(context))
            if (Rules::isClaimable(context, row)) left += row["id"].text() + " ";
        return left + game.tree();
    }();
    EXPECT_FALSE(game.shows("tab_task/taskBadge"));
    expectSameRecord(game);
}

TEST(ActivityHub, AnUnreachedTopUpRowLeadsToTheCoinsAndItsGiftIsClaimedAfterPaying) {
    Journey game{Player::veteran};
    openHub(game);
    game.tap("task__$paygift$_/claim");
    EXPECT_TRUE(dialogSays(game, getLanguageStr(MessageId{90219}, 10)));
    EXPECT_TRUE(game.server().calls("user.get_pay_gift").empty());
    game.tap("ok");
    game.settle();
    EXPECT_EQ(game.popUp(), "center_pvp_pay");
    const double coin = game.player()["coin"].number();
    game.scrollTo("coin6/buy");
    game.tap("coin6/buy");
    game.waitUntil([&] { return game.player()["coin"].number() > coin; });
    game.settle();
    dismissAwardCards(game);
    game.closeTopScreen();
    game.settle();
    // The list has asked again, and the gift now waits.
    EXPECT_GE(game.server().calls("user.task_info").size(), 2u);
    EXPECT_EQ(game.textOf("task__$paygift$_/progress"), getLanguageStr(MessageId{20136}, 60, 10));
    game.tap("task__$paygift$_/claim");
    game.settle();
    EXPECT_EQ(game.server().calls("user.get_pay_gift").size(), 1u);
    EXPECT_GE(dismissAwardCards(game), 1);
    EXPECT_EQ(game.player()["attrs"]["pay_gift_count"], 1);
    // The next gift needs the later sum, and the row shows the card back.
    EXPECT_EQ(game.textOf("task__$paygift$_/progress"), getLanguageStr(MessageId{20136}, 50, 300));
    expectSameRecord(game);
}

TEST(ActivityHub, OnZoneDayTwoTheRacesShowTheirRuleAndRankingAndALevelRaceRowIsClaimed) {
    Journey game{Player::veteran};
    // The zone opened yesterday, which was its first day: its first race runs today, the next is announced.
    const double today = std::floor(SendAndSelect::serverNowMs() / Clock::kDayMs) * Clock::kDayMs;
    $mConfig_zones[SendAndSelect::$serviceId].set(1, Value::date(today - Clock::kDayMs + Clock::kHourMs));
    openHub(game, "rank");
    ASSERT_TRUE(game.shows("race_lv"));
    EXPECT_TRUE(game.shows("race_power"));
    EXPECT_FALSE(game.shows("race_pvp")) << "two days ahead";
    EXPECT_EQ(game.textOf("race_lv/ranking"), getLanguageStr(MessageId{20396}));
    EXPECT_EQ(game.textOf("race_power/ranking"), getLanguageStr(MessageId{20392}));
    game.tap("race_power/ranking");
    EXPECT_NE(game.popUp(), "center_activity_rank_list") << "a race to come has no ranking yet";
    game.tap("race_lv/rules");
    EXPECT_TRUE(dialogSays(game, getLanguageStr(MessageId{74650})));
    game.tapAt({5, 5});
    game.settle();

    game.tap("race_lv/ranking");
    game.settle();
    EXPECT_EQ(game.popUp(), "center_activity_rank_list");
    const Value ranking = game.server().call("user.get_newzone_ranks")["data"]["lv"];
    ASSERT_GT(ranking.size(), 0);
    // Names stand as the players wrote them, whatever brackets or tags they hold.
    for (int place = 0; place < std::min(ranking.size(), 3); ++place) {
        EXPECT_EQ(game.textOf(concat("place_", place + 1, "/name")), ranking[place][1].text());
    }
    EXPECT_TRUE(game.shows("status"));
    game.closeTopScreen();

    // An ended group buy has no tab, and the server hears that it has ended.
    $mConfig_ploy_system_simple.set("groupon", Value::object({{"start_time", Value::date(today - 3 * Clock::kDayMs)},
                                                              {"end_time", Value::date(today - Clock::kDayMs)},
                                                              {"duration", 60},
                                                              {"start_lv", 1}}));
    $mConfig_ploy_system_simple["fun_control"].push("groupon");
    openHub(game, "rank_lv");
    EXPECT_FALSE(game.shows("tab_groupon"));
    EXPECT_EQ(game.server().calls("user.groupon_close").size(), 1u);

    const double coin = game.player()["coin"].number();
    game.tap("level_10/claim");
    game.settle();
    EXPECT_TRUE(game.shows(getLanguageStr(MessageId{90062}, getLanguageStr(MessageId{20149}) + "")) ||
                game.tree().find("PanelAwardTips") != std::string::npos);
    dismissAwardCards(game);
    EXPECT_EQ(game.player()["coin"].number(), coin + 20);
    EXPECT_EQ(game.textOf("level_10/claim"), getLanguageStr(MessageId{20377}));
    game.tap("level_10/claim");
    EXPECT_TRUE(dialogSays(game, getLanguageStr(MessageId{90244})));
    game.tapAt({5, 5});
    game.settle();
    // A reward other than coin shows itself, and the balance that it changed is kept.
    const double gold = game.player()["gold"].number();
    game.tap("level_20/claim");
    game.settle();
    ASSERT_TRUE(showsAwardCard(game));
    // The row's own picture is also named for its kind: the topmost one is the card's.
    EXPECT_TRUE(onAwardCard(game.find("gold"))) << "the gold, not 0 coin";
    EXPECT_FALSE(game.shows("coin") && onAwardCard(game.find("coin")));
    EXPECT_EQ(game.player()["gold"].number(), gold + 50000);
    dismissAwardCards(game);
    expectSameRecord(game);
}

TEST(ActivityHub, AFightOpensATransformationAndTheHubFallsBackToTasksAfterIt) {
    // Fights open chances from level 50.
    Journey game{Player::veteran, {.english = true, .record = Value::object({{"lv", 50}})}};
    // A capped hero of enough stars.
    std::string capped;
    for (const std::string& key : game.server().player()["avatars"].keys()) {
        if (key.starts_with("A_1028_6")) capped = key;
    }
    ASSERT_FALSE(capped.empty());
    game.server().editPlayer(Value::object({{"avatars", Value::object({{capped, Value::object({{"lv", 60}})}})}}));
    game.player()["avatars"][capped].set("lv", 60);

    for (int fight = 0; fight < 15 && !game.player()["attrs"]["morph"]["chance"].exists(); ++fight) {
        startFightWithFirstTeam("M_001_2");
        game.waitFor("Tap to continue", 600);
        game.tap("Tap to continue");
        game.waitFor("center_GameEndAward");
        game.settle();
    }
    ASSERT_TRUE(game.player()["attrs"]["morph"]["chance"].exists()) << "no fight opened a chance";
    ASSERT_TRUE(game.shows("@90225"));
    game.tap("@90225");
    game.settle();
    EXPECT_EQ(game.screen(), "center_activity");
    EXPECT_TRUE(game.shows("content_morph"));
    game.tap("morphSlot");
    game.settle();
    EXPECT_EQ(game.popUp(), "morph_select");
    game.tap("morph_" + capped);
    game.settle();
    EXPECT_EQ(game.popUp(), "morph_up");
    game.tap("transform");
    game.tap("ok");
    game.settle();
    game.waitFor("revealOk", 30);
    EXPECT_EQ(game.player()["avatars"][capped]["morph"], 1);
    EXPECT_EQ(game.player()["avatars"][capped]["lv"], 61);
    game.tap("revealOk");
    game.settle();
    EXPECT_TRUE(game.shows("content_task"));
    EXPECT_FALSE(game.shows("tab_morph"));
    expectSameRecord(game);
}

TEST(ActivityHub, TasksAdvanceFromOtherScreensAndTheBadgeCountsOnlyWhatCanBeClaimed) {
    Journey game{Player::veteran};
    const auto server = [&game] { return game.server().player(); };
    // The draw task leads to the draws.
    openHub(game);
    const int drawsBefore = server()["attrs"]["wager_coin"].integer();
    game.scrollTo("task_wager_coin/claim");
    game.tap("task_wager_coin/claim");
    EXPECT_TRUE(dialogSays(game, getLanguageStr(MessageId{90223}, 1)));
    game.tap("ok");
    game.settle();
    EXPECT_EQ(game.screen(), "center_shopAndVIP");
    EXPECT_EQ(game.popUp(), "center_casino_B");
    game.closeTopScreen();
    game.settle();
    // The counters that other screens raise, as their operations reach the server; the client then logs in anew.
    // The draw as the draw screen asks for it.
    EXPECT_EQ(game.server().call("user.wager_avatar", Value::object({{"wager_type", "coin"},
                                                                     {"times", 1},
                                                                     {"avatar_len", server()["avatars"].size()},
                                                                     {"free", 0}}))["return_code"],
              0);
    EXPECT_EQ(server()["attrs"]["wager_coin"].integer(), drawsBefore + 1);

    // A top-up, a wash for coin and an arena fight.
    EXPECT_EQ(game.server().call("user.local_pay_test", Value::object({{"pid", "coin6"}}))["return_code"], 0);
    const std::string piece = server()["my_equips"].keys().front();
    EXPECT_EQ(game.server().call("user.equip_wash", Json::parse(R"({"ttype": "coin", "num": 1, "eqid": ")" + piece +
                                                                R"("})"))["return_code"],
              0);
    const Value ladder = game.server().call("user.get_rank_list")["data"][1];
    const Value team = Value::array();
    for (const Value& key : server()["team"][0].elements())
        team.push(key ? Value::array({key, team.size() % 3, 0.3}) : Value(""));
    EXPECT_EQ(game.server().call(
                  "user.pk_combat_pvp",
                  Value::object(
                      {{"uid", ladder[0][1]}, {"rank", ladder[0][0]}, {"team", team}, {"team_num", 0}}))["return_code"],
              0);
    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    openHub(game);
    game.scrollTo("task_wager_coin/progress");
    EXPECT_EQ(game.textOf("task_wager_coin/progress"), getLanguageStr(MessageId{20136}, drawsBefore + 1, 1));
    game.scrollTo("task_coin_wash_count/progress");
    EXPECT_EQ(game.textOf("task_coin_wash_count/progress"), getLanguageStr(MessageId{20136}, 1, 1));
    game.scrollTo("task_pvp_count/progress");
    EXPECT_EQ(game.textOf("task_pvp_count/progress"), getLanguageStr(MessageId{20136}, 1, 1));
    game.scrollTo("task_pay/progress");
    EXPECT_EQ(game.textOf("task_pay/progress"), getLanguageStr(MessageId{20136}, 60, 60));
    EXPECT_EQ(taskList().checkTaskComplete(), Rules::claimableTasks(ActivityHub::taskContext()));
    expectSameRecord(game);
}

TEST(ActivityHub, ATabThatIsNotShownStillOpensItsPanelWithNoTabSelected) {
    Journey game{Player::veteran};
    // No transformation chance: the tab is not in the strip, but its panel shows.
    openHub(game, "morph");
    EXPECT_FALSE(game.shows("tab_morph"));
    EXPECT_TRUE(game.shows("content_morph"));
    EXPECT_FALSE(game.shows("tab_task/UI_activity_btn_bg_0_0000")) << game.tree();
    // The first tab is free, and opens its panel.
    game.tap("tab_task");
    game.settle();
    EXPECT_TRUE(game.shows("content_task"));
    EXPECT_FALSE(game.shows("content_morph"));
}

TEST(ActivityHub, TheRankingShowsPlayersNamesAsTheyWroteThem) {
    const std::string name = "<b>[GM]{Rook}</b>@1&amp;";
    Journey game{Player::veteran, {.prepare = [&name](ServerProcess& server) {
                     server.editPlayer(Value::object({{"name", name}, {"lv", 99}}));
                 }}};
    const double today = std::floor(SendAndSelect::serverNowMs() / Clock::kDayMs) * Clock::kDayMs;
    $mConfig_zones[SendAndSelect::$serviceId].set(1, Value::date(today - Clock::kDayMs + Clock::kHourMs));
    openHub(game, "rank");
    game.tap("race_lv/ranking");
    game.settle();
    ASSERT_EQ(game.server().call("user.get_newzone_ranks")["data"]["lv"][0][1], name);
    EXPECT_EQ(game.textOf("place_1/name"), name);
}

TEST(ActivityServer, ClaimsAreRefusedTwiceAndBeforeTheyAreReached) {
    ServerProcess server;
    const ServerProcess::Account player = server.makeAccount(ServerProcess::Start::veteran);
    const auto code = [&](const char* method, const char* params) {
        return server.callAs(player, method, Json::parse(params))["return_code"].integer();
    };
    EXPECT_EQ(code("user.everyday_gift", R"({"gnum": 1, "type": "_$everyday$_1"})"), 0);
    EXPECT_EQ(code("user.everyday_gift", R"({"gnum": 1, "type": "_$everyday$_1"})"), 72010);
    EXPECT_EQ(code("user.everyday_gift", R"({"gnum": 1, "type": "_$everyday$_2"})"), 72001) << "the row names its gift";
    EXPECT_EQ(code("user.task_done", R"({"task_key": "level_up", "task_code": 0})"), 0);
    EXPECT_EQ(code("user.task_done", R"({"task_key": "level_up", "task_code": 0})"), 72010);
    EXPECT_EQ(code("user.task_done", R"({"task_key": "wager_coin", "task_code": 0})"), 72009);
    EXPECT_EQ(code("user.task_done", R"({"task_key": "time_pay", "task_code": 0})"), 72001);
    EXPECT_EQ(code("user.rank_lv", R"({"lv": 50})"), 72007);
    EXPECT_EQ(code("user.morph", R"({"aid": "A_1001_5|1"})"), 72009);
    EXPECT_EQ(code("user.get_pay_gift", R"({"gnum": 0, "type": "_$paygift$_"})"), 72009);

    // A top-up counts towards the top-up tasks and the gift, which then goes once.
    EXPECT_EQ(code("user.local_pay_test", R"({"pid": "coin6"})"), 0);
    const Value attrs = server.player(player.uid)["attrs"];
    EXPECT_EQ(attrs["pay_money"], 6);
    EXPECT_EQ(attrs["pay_gift"], 6);
    EXPECT_EQ(attrs["time_pay"]["money"], 6);
    EXPECT_EQ(attrs["time_pay_loop"]["money"], 6);
    const Value gift = server.callAs(player, "user.get_pay_gift", Json::parse(R"({"gnum": 0, "type": "_$paygift$_"})"));
    ASSERT_EQ(gift["return_code"], 0);
    EXPECT_TRUE(gift["data"]["gift"]["avatar"].exists()) << "the first gift is named too";
    EXPECT_EQ(gift["data"]["attrs"]["pay_gift_count"], 1);
    EXPECT_EQ(gift["data"]["attrs"]["pay_gift"], 5);
    EXPECT_EQ(code("user.get_pay_gift", R"({"gnum": 0, "type": "_$paygift$_"})"), 72009) << "the next needs 30";
}
