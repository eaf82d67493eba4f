/*
 * Tests what the peak's tab opens besides the attack: the ranking, the cards of those in it, the
 * reward tables and the rules. Most tests tap a control, check which pop-up is on top, and then
 * read either the rows behind its list or the nodes on the screen. Spoilt data comes from
 * mangleNext, which works from a seed, or from CannedReplies, which gives an exact reply. Some
 * tests change the client's config tables, which the screens then read.
 */
#include "arenas/peak_journey.h"
#include "core/json.h"
#include "drive/scene_search.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/ui/router.h"
#include "net/server_clock.h"
#include "rules/peak.h"
#include "support/canned_replies.h"
#include "support/journey_steps.h"

using namespace GlobalData;

namespace {

// Gives the rows that the screen's list was filled with, including those scrolled out of sight.
// The screen must be open, because the panel is used without a check.
std::vector<Value> listed(std::string_view screen) {
    return openPanel(screen)->mList->items();
}

}  // namespace

TEST(PeakRanking, RobotsAndPlayersOpenTheirCardsWithTheSquadsThatTheirPlaceHides) {
    PeakJourney game{Player::veteran};
    game.openTab();
    game.tap("battleRankList");
    ASSERT_EQ(game.popUp(), "pvp_rank_list");
    EXPECT_TRUE(game.says(96562)) << "no place yet";
    const std::vector<Value> rows = listed("pvp_rank_list");
    // Place 11 is opened further down, so the list has to reach beyond it. Places run from 1
    // without a gap.
    ASSERT_GE(rows.size(), 12u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]["rank"], static_cast<int>(i) + 1);

    // A robot of the best places: its level raised once, its wins made from its place, all squads face down.
    const Value robot = rows[0];
    // The parts of a robot's id, split at the underscores, lead to its entry in the robot table.
    ASSERT_TRUE(Rules::isRobotId(robot["id"].text()));
    const Value table =
        $mConfig_pvp_robot[field(robot["id"].text(), "_", 1)]["robot"][field(robot["id"].text(), "_", 2)];
    const Value peak = $mConfig_simple["cross_pvp"];
    // The table's level plus robot_lv: 13 and 10 would show as 23. A level raised twice would read
    // 33.
    EXPECT_EQ(robot["lv"], table[0].integer() + peak["robot_lv"].integer());
    game.tap("rank1");
    ASSERT_EQ(game.popUp(), "panel_pvp15_rank_in");
    // A robot has no fights to count, so its wins follow from its place, here 1.
    EXPECT_EQ(game.textOf("wins"), concat(Rules::robotWins(peak["server_pvp_robotrank"], 1)));
    EXPECT_TRUE(game.says(20017, robot["lv"]));
    for (int squad = 0; squad < 3; ++squad) EXPECT_TRUE(game.shows(concat("squad", squad, "/slot0/back")));
    EXPECT_TRUE(game.shows("leader")) << "the leader shows although its squad is face down";
    game.closePopUp();

    // A player at place 11 hides the last squad only.
    const Value player = rows[10];
    ASSERT_FALSE(Rules::isRobotId(player["id"].text())) << Json::stringify(player);
    // Row 11 lies too far down to be tapped without scrolling.
    game.scrollTo("rank11");
    game.tap("rank11");
    ASSERT_EQ(game.popUp(), "panel_pvp15_rank_in");
    EXPECT_EQ(game.textOf("name"), player["name"].text());
    EXPECT_TRUE(game.shows("squad1/slot0"));
    EXPECT_FALSE(game.shows("squad0/slot0/back"));
    EXPECT_TRUE(game.shows("squad2/slot0/back"));
    // Asks the server for the same card that the client shows, so that the wins and the first hero
    // can be compared with it.
    const Value card = game.server().call(
        "user.get_server_pvp_userinfo", Value::object({{"uid", player["id"]}, {"zone", player["zone"]}, {"rank", 11}}));
    EXPECT_EQ(game.textOf("wins"), concat(card["data"]["server_pvp_win_count"].integer()));
    // First squad, first slot, hero key; the slot's node is named after the hero in it.
    EXPECT_TRUE(game.shows(concat("squad0/slot0/", card["data"]["team_list"][0][0][0].text())));
    // Two pop-ups are open, the card and the ranking under it, and each close takes the topmost.
    game.closePopUp();
    game.closePopUp();

    // With a place, the bar names it.
    game.saveDefence(game.squadHeroes());
    game.tap("battleRankList");
    const int own = game.server().call("user.get_cross_server_rank_list")["data"]["my_rank"].integer();
    EXPECT_TRUE(game.says(98033, own));
    EXPECT_EQ(listed("pvp_rank_list").back()["rank"], own) << "an own place below the best is listed last";
}

// Rankings spoilt a dozen ways list only rows whose place, level and power are numbers, which they show.
TEST(PeakRanking, ASpoiltRankingListsOnlyRowsOfItsKind) {
    PeakJourney game{Player::veteran};
    game.openTab();
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        game.server().mangleNext("user.get_cross_server_pvp_rank_info", seed);
        game.tap("battleRankList");
        // A spoilt reply may leave the client waiting until the request times out, and it then has
        // to be sent again before anything can be judged.
        JourneySteps::sendAgainWhatTimedOut(game);
        // A reply may be spoilt so badly that the list does not open, and then there are no rows
        // to check.
        if (game.popUp() != "pvp_rank_list") continue;
        const std::vector<Value> rows = listed("pvp_rank_list");
        for (const Value& row : rows) {
            EXPECT_TRUE(row["rank"].isNumber() && row["lv"].isNumber() && row["power"].isNumber()) << row;
        }
        // Scrolling to the last row and drawing the screen makes the client lay out what it
        // accepted, beyond merely storing it. An empty list has no row to scroll to.
        if (!rows.empty()) game.scrollTo(concat("rank", rows.back()["rank"].text()));
        game.host().render();
        game.closePopUp();
    }
}

// Rows whose place, level or power is a figure of no number, or an infinite one, are passed over as well.
TEST(PeakRanking, RowsOfFiguresOfNoNumberArePassedOver) {
    PeakJourney game{Player::veteran};
    game.openTab();
    // In a row of this reply the place stands at index 2, the level at 4 and the power at 6.
    const Value good = Value::array({"p1", "1-01", 1, "Ann", 30, 0, 5000});
    const Value rows = Value::array({good});
    for (const int at : {2, 4, 6}) {
        for (const double figure : {std::nan(""), HUGE_VAL}) {
            // A copy, because set changes the contents that a Value shares, and the good row must
            // stay good.
            const Value row = good.clone();
            // With an id of its own, a row differs from a valid one by its figure alone and cannot
            // pass for a repeat of another. Three indexes with two figures make six such rows, and
            // only the good one may remain.
            row.set(0, concat("p", at, figure));
            row.set(at, figure);
            rows.push(row);
        }
    }
    const CannedReplies server(Value::object({{"user.get_cross_server_pvp_rank_info", rows}}));
    game.tap("battleRankList");
    ASSERT_EQ(game.popUp(), "pvp_rank_list");
    const std::vector<Value> shown = listed("pvp_rank_list");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()["name"], "Ann");
}

// A player's card whose slots a spoilt reply fills with what names no hero of the tables shows those slots empty.
TEST(PeakRanking, ASlotOfACardThatNamesNoHeroOfTheTablesShowsEmpty) {
    PeakJourney game{Player::veteran};
    game.openTab();
    game.tap("battleRankList");
    game.scrollTo("rank11");
    // In turn: a truth value for the key, a key that no table has, an object for the key, a number
    // for the key, a list for the key, and null.
    for (const char* entry : {"[true, 1, 0]", R"(["A_9999_9", 1, 0])", "[{}, 0]", "[7]", "[[], 1, 0]", "[null]"}) {
        // The spoilt slot is followed by a good one, which must still show: one bad slot may not
        // empty the squad.
        const std::string squad = concat("[", entry, R"(, ["A_1001_5", 1, 0]])");
        const CannedReplies server(
            concat(R"({"user.get_server_pvp_userinfo": {"uname": "Ann", "user_lv": 3, "team_list": [)", squad, "]}}"));
        game.tap("rank11");
        ASSERT_EQ(game.popUp(), "panel_pvp15_rank_in") << entry;
        EXPECT_TRUE(game.shows("squad0/slot0/empty")) << entry;
        EXPECT_TRUE(game.shows("squad0/slot1/A_1001_5")) << entry;
        game.closePopUp();
    }
}

// A player's card whose level a spoilt reply leaves out, or gives as no figure, read "Lv.@0" or the spoilt words: it
// shows the level that the player's row showed, and a level of the reply's own where it gives one.
TEST(PeakRanking, ACardWhoseReplyGivesNoLevelShowsTheLevelOfItsRow) {
    PeakJourney game{Player::veteran};
    game.openTab();
    game.tap("battleRankList");
    const Value row = listed("pvp_rank_list")[10];
    ASSERT_FALSE(Rules::isRobotId(row["id"].text()));
    game.scrollTo("rank11");
    // A level as the reply gives it, and the level that the card must then show.
    struct Case {
        Value level, shown;
    };
    // No level falls back to the row's, a proper 3 is shown as it is, and the spoilt figures added
    // below fall back as well.
    std::vector<Case> cases{{Value(), row["lv"]}, {Value(3), Value(3)}};
    for (const Value& spoilt : spoiltFigures()) cases.push_back({spoilt, row["lv"]});
    for (const auto& [level, shown] : cases) {
        const Value card = Json::parse(R"({"uname": "Ann", "team_list": []})");
        // For the case without a level the key is left out altogether, not sent as null.
        if (level.exists()) card.set("user_lv", level);
        const CannedReplies server(Value::object({{"user.get_server_pvp_userinfo", card}}));
        game.tap("rank11");
        ASSERT_EQ(game.popUp(), "panel_pvp15_rank_in") << level;
        EXPECT_EQ(game.textOf("level"), GlobalLanguageStr::getLanguageStr(20017, shown)) << level;
        game.closePopUp();
    }
}

TEST(PeakRanking, BothRewardTablesListTheirRangesInOrderOfPlace) {
    PeakJourney game{Player::veteran};
    // The ranges are given out of order on purpose. Sorted as text they would read 1, 11-50, 2-3,
    // 4-10, so the order expected below shows that they are sorted by their first place as a
    // number.
    $mConfig_ploy_system_simple["server_pvp_rank"].set(
        "lv_range_gift", Json::parse(R"({"11-50": {"gold": 5}, "4-10": {"gold": 4}, "1": {"gold": 1,
            "avatar": {"A_1060_6": 1, "A_1053_6": 1}}, "2-3": {"gold": 2}})"));
    game.openTab();
    game.tap("battleRule");
    ASSERT_EQ(game.popUp(), "pvp_reward_preview_day");
    // Reads the list anew at each call, so it serves both tables as the tabs are switched.
    const auto ranges = [] {
        std::vector<std::string> shown;
        for (const Value& row : listed("pvp_reward_preview_day")) shown.push_back(row["indexID_s"].text());
        return shown;
    };
    EXPECT_THAT(ranges(), testing::ElementsAre("1", "2-3", "4-10", "11-50"));
    EXPECT_TRUE(game.says(96561, $mConfig_ploy_system_simple["server_pvp_rank"]["time"][0]));
    // Two heroes and the gold: three icons, the heroes smaller.
    EXPECT_EQ(SceneSearch::findAll("range1/award_avatar").size(), 2u);
    EXPECT_EQ(SceneSearch::findAll("range1/award_gold").size(), 1u);

    // Switches to the season's rewards, whose table is the config's own, so just its number of
    // ranges is checked. Switching back must bring the day's table again.
    game.tap(game.find("@98052"));
    EXPECT_TRUE(game.says(96569));
    const Value season = $mConfig_ploy_system_simple["server_pvp_rank_cycle"]["lv_range_gift"];
    EXPECT_EQ(ranges().size(), season.size());
    game.tap(game.find("@98051"));
    EXPECT_THAT(ranges(), testing::ElementsAre("1", "2-3", "4-10", "11-50"));
}

TEST(PeakRanking, InTheClosedHoursOnlyTheRewardsAndTheRulesOpen) {
    PeakJourney game{Player::veteran};
    game.openTab();
    // Has to happen while the peak is open, since the closed hours refuse the defence button too.
    game.saveDefence(game.squadHeroes());
    std::string rival;
    // The loop ends with the last row whose flag is 0, and its challenge button is tapped below.
    for (const Value& row : listed(PeakJourney::kTab)) {
        if (row["flag"] == 0) rival = concat("rival", row["rank"]);
    }
    const std::size_t asked = game.server().calls().size();

    // The cycle is set so that its closed hours began a minute ago.
    const Value schedule = $mConfig_simple["cross_pvp"]["cross_server_pvp"];
    // The schedule holds the start of a cycle at 2, its length in days at 3 and its closed hours
    // at 4. With 7 days and 12 hours the closed time begins 604800 - 43200 = 561600 seconds after
    // the start, so a start 561660 seconds ago puts that a minute back. The factor 1000 turns
    // seconds into a date's milliseconds.
    const double cycle = 86400 * schedule[3].number(), closed = 3600 * schedule[4].number();
    schedule.set(2, Value::date((SendAndSelect::$systemTimer_nowSecond - (cycle - closed + 60)) * 1000));
    for (const std::string& control :
         {std::string("battleCD"), std::string("battleRankList"), std::string("own/records"), rival + "/challenge"}) {
        game.tap(control);
        EXPECT_TRUE(game.shows("@98053")) << control;
        game.tapAt({5, 5});
        // The tap closes the message, and no pop-up may have opened behind it.
        EXPECT_EQ(game.popUp(), "") << control;
    }
    EXPECT_EQ(game.server().calls().size(), asked) << "nothing is asked of the server";

    game.tap("battleRule");
    EXPECT_EQ(game.popUp(), "pvp_reward_preview_day");
    game.closePopUp();
    game.tap("battleExplain");
    EXPECT_TRUE(game.shows("@98035")) << "the rules' page";
}
