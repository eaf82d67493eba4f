/*
 * Checks the spending event from both ends: coin spent on the roulette opens milestones and the
 * ranking, and the server refuses claims that are unearned, repeated or late. Journeys that need a
 * sum first spend it through the roulette tab, then open the "spend_rank" tab, which holds the sum
 * in `SpendRank::$mCoinNum`. The tests of the ranking's window skip the server and write
 * `SpendRank::$rank_list` before they show the panel. That list is static, so a test has to set it
 * before the panel reads it.
 */
#include "screens/events/spend_rank.h"
#include <cmath>

#include "core/strings.h"
#include "events/events_journey.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/ui/router.h"
#include "platform/controls/list.h"
#include "support/canned_replies.h"

namespace {

void drawTen(EventsJourney& game) {
    game.tap("btn_name_ten");
    // Only the first paid draw asks for a confirmation, so later calls find no such button.
    if (game.shows("ok")) game.tap("ok");
    game.wait(7);
    game.settle();
    game.closePopUps();
}

/// 2,000 gems of ten-draws on the roulette reach the largest milestone, which opens the ranking.
void spendToTheLargestMilestone(EventsJourney& game) {
    game.openTab("roulette");
    // The free draw brings up the ten-draw button and adds nothing to the sum spent.
    game.tap("btn_name_one");
    game.wait(4);
    game.settle();
    // Ten draws at 200 each come to 2,000, exactly the largest milestone.
    for (int i = 0; i < 10; ++i) drawTen(game);
}

TEST(SpendRank, CoinSpentOnTheRouletteTakesAMilestoneAndOpensTheRanking) {
    EventsJourney game{Player::veteran};
    spendToTheLargestMilestone(game);
    game.expectSameRecord();

    game.openTab("spend_rank");
    EXPECT_EQ(SpendRank::$mCoinNum, 2000);
    EXPECT_EQ(SpendRank::check_listHadMe(), 1);
    game.tap("milestone_100");
    game.tap("award_button");
    game.settle();
    game.closePopUps();
    // `fixed_gift` lists the milestones taken, as numbers, although the request names them by
    // text.
    EXPECT_EQ(game.server().player()["attrs"]["spend_rank"]["fixed_gift"], Value::array({100}));
    game.expectSameRecord();
    // Taken once: a second touch says so.
    game.tap("milestone_100");
    EXPECT_FALSE(game.shows("award_button"));
    // The count is still one after the second touch, so the refusal came from the game itself and
    // not from the server.
    EXPECT_EQ(game.sent("get_spend_fixed_gift"), 1);
    game.tapAt({5, 5});
    game.settle();

    game.tap("btn_name_info");
    game.settle();
    EXPECT_TRUE(game.shows("rows"));
    // The pop-up's own name starts the path, so that its close button is meant and not one of the
    // tab behind it.
    game.tap(concat(game.popUp(), "/close"));
    game.settle();
    game.tap("btn_name_rank");
    game.settle();
    EXPECT_TRUE(game.shows("own"));
}

TEST(SpendRank, TheRankingButtonWaitsForTheLargestMilestone) {
    EventsJourney game{Player::veteran};
    game.openTab("spend_rank");
    game.tap("btn_name_rank");
    EXPECT_NE(game.popUp(), GlobalConstUIName::CENTER_SPEND_RANK_LIST);
    // The refusal names the sum that is needed: 2,000 is filled into the text.
    EXPECT_TRUE(game.shows(GlobalLanguageStr::getLanguageStr(90274, 2000)));
}

// Replies spoilt in a dozen ways, the sum spent among them, open the tab on a sum that is a number.
TEST(SpendRank, ASpoiltSumSpentOpensTheTabOnNothingSpent) {
    EventsJourney game{Player::veteran};
    for (int seed = 0; seed < 12; ++seed) {
        // The seed picks the way in which the reply is spoilt. It has to be set before the tab
        // opens, because opening is what asks for the ranks.
        game.server().mangleNext("user.get_consume_ranks", seed);
        game.openTab("spend_rank");
        // `isfinite` turns down NaN as well as the infinities, either of which could come out of a
        // sum that was no number.
        EXPECT_TRUE(std::isfinite(SpendRank::$mCoinNum)) << "seed " << seed;
        game.closePopUps();
    }
}

/// Twenty players, the player's own entry at `own` (1-based; 0 for none).
Value rankingOf(int own) {
    const Value list = Value::array();
    for (int place = 1; place <= 20; ++place) {
        // Places start at 1, so an `own` of 0 matches none and the player is left out of the list.
        const bool mine = place == own;
        // Strangers get made-up ids, "90001" to "900020"; the entry with the player's real id is
        // the one that the panel can recognise.
        list.push(Value::object({{"uid", mine ? GlobalData::$userData()["uid"] : Value(concat("9000", place))},
                                 {"zone", GlobalData::$mServiceID},
                                 {"name", concat("P", place)},
                                 {"vip_lv", 1},
                                 {"lv", 10},
                                 {"avatar", Value::object({{"aid", "A_1060_5"}, {"lv", 1}, {"phase", 0}})}}));
    }
    return list;
}

// The window is the player's place with three on either side, cut off at the ends of the list:
// place 5 gives 2 to 8, place 1 gives 1 to 4 and place 20 gives 17 to 20.
TEST(SpendRank, TheRankingShowsTheWindowAroundThePlayer) {
    EventsJourney game{Player::veteran};
    struct Case {
        int own, first, last;
    };
    // The table shows three above the player and three below; without the player, the last three.
    for (const Case& c : {Case{1, 1, 4}, Case{5, 2, 8}, Case{20, 17, 20}, Case{0, 18, 20}}) {
        SpendRank::$rank_list = rankingOf(c.own);
        router()->showPanel(GlobalConstUIName::CENTER_SPEND_RANK_LIST, false, true);
        game.settle();
        auto* rows = dynamic_cast<List*>(game.find("rows"));
        // The cast gives null when the part found is not a `List`, and the test must stop before
        // it reads the rows.
        ASSERT_TRUE(rows);
        std::vector<int> places;
        for (const Value& row : rows->items()) places.push_back(row["indexID_s"].integer());
        std::vector<int> expected;
        for (int place = c.first; place <= c.last; ++place) expected.push_back(place);
        EXPECT_EQ(places, expected) << "own " << c.own;
        // The panel is closed so that the next case opens it anew on its own list.
        game.tap(concat(game.popUp(), "/close"));
        game.settle();
    }
}

TEST(SpendRank, AnEmptyRankingSaysThatNobodyIsRankedYet) {
    EventsJourney game{Player::veteran};
    SpendRank::$rank_list = Value::array();
    router()->showPanel(GlobalConstUIName::CENTER_SPEND_RANK_LIST, false, true);
    game.settle();
    EXPECT_TRUE(game.says(90138)) << game.tree();
    EXPECT_TRUE(game.says(20472));
}

// Milestones whose replies are spoilt: what the gift changed keeps the record's where the reply gives it as another
// kind or leaves it out, and the milestone is taken.
TEST(SpendRank, SpoiltRepliesOfAMilestoneLeaveTheRecordOfItsKinds) {
    EventsJourney game{Player::veteran};
    spendToTheLargestMilestone(game);
    game.openTab("spend_rank");
    // One reply for each milestone, because a milestone can be taken just once. The 2,000 spent
    // reach all four, and the last reply is not even an object.
    const std::pair<const char*, const char*> spoilt[] = {
        {"100", R"({"gold": "<b>&x", "medal": {"x": 1}, "energy": [], "avatars": 7, "attr_energy_extra": "x"})"},
        {"500", R"({"gold": [null, 7, "x"], "culture_book": "<b>&x", "sp": 7, "dust": "", "avatar_soul": 7})"},
        {"1000", R"({"gold": null, "medal": null, "my_equips": "<b>&x", "equip_soul": 7})"},
        {"2000", R"([null, 7, "x"])"},
    };
    for (const auto& [milestone, data] : spoilt) {
        SCOPED_TRACE(data);
        const CannedReplies server(concat(R"({"user.get_spend_fixed_gift": )", data, "}"));
        game.tap(concat("milestone_", milestone));
        game.tap("award_button");
        game.settle();
        game.host().render();
        game.closePopUps();
        const Value player = game.player();
        for (const char* field : {"gold", "medal"}) EXPECT_TRUE(player[field].isNumber()) << field << player[field];
        for (const char* field : {"avatars", "my_equips", "avatar_soul", "equip_soul"}) {
            EXPECT_TRUE(player[field].isObject()) << field << player[field];
        }
        for (const char* field : {"culture_book", "energy_extra"}) {
            // Both counters may be missing from a record; what they may not be is a value of
            // another kind.
            const Value count = player["attrs"][field];
            EXPECT_TRUE(count.isAbsent() || count.isNumber()) << field << count;
        }
        EXPECT_TRUE(player["energy"].isDate() || player["energy"].isNumber()) << player["energy"];
    }
    // None of the canned replies mentions `fixed_gift`, so the game itself noted the four as
    // taken, in the order of the claims.
    EXPECT_EQ(game.player()["attrs"]["spend_rank"]["fixed_gift"], Value::array({100, 500, 1000, 2000}));
}

}  // namespace

namespace {

TEST(SpendRankServer, AMilestoneNeedsItsSpendingTheRunningPeriodAndIsTakenOnce) {
    EventsJourney game{Player::veteran};
    ServerProcess& server = game.server();
    // Gives the server's return code, where 0 means that the gift was handed out.
    const auto take = [&](const char* key) {
        return server.call("user.get_spend_fixed_gift", Value::object({{"key", key}}))["return_code"].integer();
    };
    EXPECT_NE(take("100"), 0) << "nothing spent yet";
    // The first draw of the day is free; six more cost 120 gems.
    for (int i = 0; i < 7; ++i) server.call("user.roulette", Value::object({{"num", 1}}));
    EXPECT_EQ(take("100"), 0);
    EXPECT_NE(take("100"), 0) << "taken";
    // Six paid draws at 20 make 120, which covers 100 but not 500.
    EXPECT_NE(take("500"), 0) << "120 gems spent";
    EXPECT_NE(take("42"), 0) << "no such milestone";
    const Value event = GlobalData::$mConfig_ploy_system_simple["spend_rank"];
    // Two ten-draws add 400 to the 120. The spending comes before the clock is moved, so the
    // period is the one reason left for refusing 500.
    for (int i = 0; i < 2; ++i) server.call("user.roulette", Value::object({{"num", 10}}));
    // The start is in milliseconds and the duration in minutes, hence the factor of 60,000. The
    // clock lands exactly on the end, which already counts as over.
    server.setClock(event["start_time"].number() + event["duration"].number() * 60'000);
    EXPECT_NE(take("500"), 0) << "520 gems spent, but the ranking period is over";
}

}  // namespace
