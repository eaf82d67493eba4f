#include "arenas/peak_journey.h"
#include "core/json.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/number_texts.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "net/server_clock.h"
#include "screens/arenas/peak/panel_pvp15.h"
#include "screens/line_up/peak_squads.h"
#include "support/canned_replies.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

bool defenceGlows(PeakJourney& game) {
    return static_cast<QOZ_ButtonBase*>(game.find("battleCD"))->isGlowing();
}

/// The rival nearest the own row, which the list scrolls to.
std::string nearestRival() {
    std::string last;
    for (const Value& row : openPanel<PanelPVP15>(PeakJourney::kTab)->mList->items()) {
        if (row["flag"] == 0) last = concat("rival", row["rank"]);
    }
    return last;
}

}  // namespace

TEST(PeakTab, WithoutAPlaceARivalPointsToTheDefenceAndThreeSavedSquadsGiveTheOwnRowAPlace) {
    PeakJourney game{Player::veteran};
    game.openTab();
    EXPECT_EQ(game.textOf("own/rank"), getLanguageStr(98021));
    EXPECT_FALSE(game.shows("own/records"));
    EXPECT_TRUE(defenceGlows(game));
    const std::vector<Value> rows = openPanel<PanelPVP15>(PeakJourney::kTab)->mList->items();
    EXPECT_EQ(rows.back()["flag"], -1) << "the own row sorts last";
    // A robot shows its table's level raised by the peak's.
    const Value robot = rows.front();
    ASSERT_TRUE(robot["id"].text().find('r') != std::string::npos) << Json::stringify(robot);
    const Value entry =
        $mConfig_pvp_robot[field(robot["id"].text(), "_", 1)]["robot"][field(robot["id"].text(), "_", 2)];
    EXPECT_EQ(robot["lv"], entry[0].integer() + $mConfig_simple["cross_pvp"]["robot_lv"].integer());
    EXPECT_EQ(robot["aid"], entry[1][0]);

    game.tap(nearestRival() + "/challenge");
    EXPECT_TRUE(game.shows("@98032"));
    game.tapAt({5, 5});
    EXPECT_EQ(game.popUp(), "pvp_battle-of-the-peak");
    EXPECT_EQ(game.sent("get_cross_server_pvp_info"), 0);
    game.closeTopScreen();

    const std::vector<std::string> heroes = game.squadHeroes();
    game.saveDefence(heroes);
    EXPECT_EQ(game.popUp(), "");
    const Value saved = game.server().player()["attrs"]["defensive_squad"];
    ASSERT_EQ(saved.size(), 3);
    for (int squad = 0; squad < 3; ++squad) {
        EXPECT_EQ(saved[squad][0][0], heroes[2 * squad]);
        EXPECT_EQ(saved[squad][1][0], heroes[2 * squad + 1]);
        EXPECT_EQ(saved[squad][4], "");
    }
    // The record keeps the five slots as sent, so that the editor reopens every hero in its slot.
    EXPECT_EQ(Json::stringify(game.player()["attrs"]["defensive_squad"]), Json::stringify(saved));
    EXPECT_FALSE(PeakSquads::keptLineUps());

    // The list came again: the own row holds the place that the server gave, and the glow has gone.
    const Value own = game.server().call("user.get_cross_server_rank_list")["data"]["my_rank"];
    ASSERT_GT(own.integer(), 0);
    EXPECT_TRUE(game.shows("own/records"));
    EXPECT_FALSE(defenceGlows(game));
    for (const Value& row : openPanel<PanelPVP15>(PeakJourney::kTab)->mList->items()) {
        EXPECT_EQ(row[row["flag"] == 0 ? "myRank" : "rank"], own);
    }
}

TEST(PeakTab, NoCoolDownInstantMeansNoCoolDownAndARunningOneEndsWithItsCountdown) {
    PeakJourney game{Player::veteran};
    PanelPVP15::isCanCd = false;
    game.player()["attrs"].erase("server_pvp_cd");
    game.openTab();
    EXPECT_TRUE(PanelPVP15::isCanCd) << "a player who never challenged may challenge";
    EXPECT_FALSE(game.shows("cool_down"));

    const double now = SendAndSelect::$systemTimer_nowSecond;
    game.player()["attrs"].set("server_pvp_cd", Value::date(now * 1000 + 60'000));
    game.closeTopScreen();
    game.openTab();
    EXPECT_FALSE(PanelPVP15::isCanCd);
    EXPECT_TRUE(game.shows("cool_down"));
    const double listTop = game.find("rivals")->y();
    game.wait(61);
    EXPECT_TRUE(PanelPVP15::isCanCd);
    EXPECT_FALSE(game.shows("cool_down"));
    EXPECT_LT(game.find("rivals")->y(), listTop) << "the list moves up into the countdown's line";

    // An instant that is now is over.
    game.player()["attrs"].set("server_pvp_cd", Value::date(SendAndSelect::$systemTimer_nowSecond * 1000));
    PanelPVP15::isCanCd = false;
    game.closeTopScreen();
    game.openTab();
    EXPECT_TRUE(PanelPVP15::isCanCd);
}

TEST(PeakTab, TheClosingCountdownEndsOnItsOwnMessageFilledWithTenSeconds) {
    // Seconds left until the closed hours when the tab opens; none left is still open.
    for (const double left : {0.0, 3.0}) {
        PeakJourney game{Player::veteran};
        const std::string ended = getLanguageStr(96568, Tools::timeFormatAll(10));
        const Value schedule = $mConfig_simple["cross_pvp"]["cross_server_pvp"];
        const double cycle = 86400 * schedule[3].number(), closed = 3600 * schedule[4].number();
        schedule.set(2, Value::date((SendAndSelect::$systemTimer_nowSecond - (cycle - closed - left)) * 1000));
        game.openTab();
        if (left > 0) {
            EXPECT_NE(game.textOf("closing"), ended) << left;
        }
        game.wait(left + 1);
        EXPECT_EQ(game.textOf("closing"), ended) << left;
    }
}

// Rivals whose hero a spoilt ranking names as none of the tables', or whose player id reads as a robot's that the
// robots' table lacks, are listed without a portrait; a rival of a known hero keeps his.
TEST(PeakTab, ARivalOfNoHeroOfTheTablesIsListedWithoutAPortrait) {
    PeakJourney game{Player::veteran};
    const CannedReplies server(R"({"user.get_cross_server_rank_list": {"my_rank": 0, "rank_list": [
        [1, 1, "u1", "Ann", 30, 0, "", 0], [2, 1, "u2", "Bo", 30, 0, "A_9999_9", 0], [3, 1, "u3", "Cy", 30, 0, 7, 0],
        [4, 1, true, "Di", 30, 0, "A_1001_5", 0], [5, 1, "r_99_99", "Ed", 30, 0, "A_1001_5", 0],
        [6, 1, "u6", "Fy", 30, 0, "A_1001_5", 0]]}})");
    game.openTab();
    for (int rank = 1; rank <= 5; ++rank) {
        game.scrollTo(concat("rival", rank));
        ASSERT_TRUE(game.shows(concat("rival", rank))) << rank;
        EXPECT_FALSE(game.shows(concat("rival", rank, "/portrait"))) << rank;
    }
    game.scrollTo("rival6");
    EXPECT_TRUE(game.shows("rival6/portrait"));
}
