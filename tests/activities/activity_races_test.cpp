// Journeys through the activity hub's races: their rules and rankings on a new zone's second day, and the level race's
// claims.

#include <algorithm>
#include <cmath>

#include "activities/hub_steps.h"
#include "core/clock.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/ui/widgets/time_status.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using namespace HubSteps;
using namespace JourneySteps;
using GlobalLanguageStr::getLanguageStr;

namespace {

/// Makes yesterday the zone's first day, so that its first race runs today; gives the start of today.
double zoneOpenedYesterday() {
    const double today = std::floor(SendAndSelect::serverNowMs() / Clock::kDayMs) * Clock::kDayMs;
    $mConfig_zones[SendAndSelect::$serviceId].set(1, Value::date(today - Clock::kDayMs + Clock::kHourMs));
    return today;
}

}  // namespace

TEST(ActivityHub, OnZoneDayTwoTheRacesShowTheirRuleAndRankingAndALevelRaceRowIsClaimed) {
    Journey game{Player::veteran};
    // The zone opened yesterday, which was its first day: its first race runs today, the next is announced.
    const double today = zoneOpenedYesterday();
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

TEST(ActivityHub, TheRankingShowsPlayersNamesAsTheyWroteThem) {
    const std::string name = "<b>[GM]{Rook}</b>@1&amp;";
    Journey game{Player::veteran, {.prepare = [&name](ServerProcess& server) {
                     server.editPlayer(Value::object({{"name", name}, {"lv", 99}}));
                 }}};
    zoneOpenedYesterday();
    openHub(game, "rank");
    game.tap("race_lv/ranking");
    game.settle();
    ASSERT_EQ(game.server().call("user.get_newzone_ranks")["data"]["lv"][0][1], name);
    EXPECT_EQ(game.textOf("place_1/name"), name);
}

TEST(ActivityHub, TheRankingsTimeLeftStandsInACountdownLabelThatDoesNotCount) {
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english}};
        const double today = std::floor(SendAndSelect::serverNowMs() / Clock::kDayMs) * Clock::kDayMs;
        $mConfig_zones[SendAndSelect::$serviceId].set(1, Value::date(today - Clock::kDayMs + Clock::kHourMs));
        openHub(game, "rank");
        game.tap("race_lv/ranking");
        game.settle();
        game.shot(english ? "/tmp/act_ranking_en.png" : "/tmp/act_ranking.png");
        ASSERT_NE(dynamic_cast<QOZ_TimeStatus*>(game.find("status")), nullptr);
        const std::string shown = game.textOf("status");
        EXPECT_FALSE(shown.empty());
        game.wait(61);
        EXPECT_EQ(game.textOf("status"), shown);
    }
}

// Claims of the level race whose replies are spoilt a dozen ways leave the coins a number and the attributes a record,
// which the spending ranking's tab writes into.
TEST(ActivityHub, SpoiltLevelRaceClaimsLeaveTheRecordOfItsKinds) {
    Journey game{Player::veteran};
    for (int seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(seed);
        game.server().editPlayer(Value::object({{"attrs", Value::object({{"rank_lv", Value::array()}})}}));
        game.player()["attrs"].set("rank_lv", Value::array());
        openHub(game, "rank_lv");
        game.server().mangleNext("user.rank_lv", seed);
        game.tap("level_10/claim");
        sendAgainWhatTimedOut(game);
        dismissAwardCards(game);
        game.host().render();
        EXPECT_TRUE(game.player()["coin"].isNumber());
        EXPECT_TRUE(game.player()["attrs"].isObject());
    }
}
