// Journeys of the tournament: the bracket and its bet nodes, flowers and moods, the rounds' replays, audition reports
// and why they are missing, gifts by account, other people's acts and the match sheet.

#include "rules/tournament.h"

#include "battle/fight_journey.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/player.h"
#include "game/global/quit_game.h"
#include "game/global/selections.h"
#include "game/ui/game.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "screens/tournament/tournament_view.h"
#include "support/canned_replies.h"
#include "support/journey.h"
#include "tournament/tournament_journey.h"

using namespace GlobalData;
using namespace TournamentJourney;

TEST(Tournament, TheBracketShowsTheThirtyTwoWithTheOwnGroupAndBetNodesThatOpenMatches) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    inRoundZero(game, start);
    ASSERT_EQ($useExtreme["phase"].text(), "battle");
    ASSERT_EQ($useExtreme["battle_info"]["users"].size(), 32);
    game.open("center_pvp_elite_group_select");
    // Nodes 1 to 4 are open bets, the later ones wait for their entrants.
    const int group = $extreme_groupIndex;
    EXPECT_TRUE(game.shows(std::string("bet") + std::to_string(4 * group)));
    EXPECT_FALSE(game.shows(std::string("replay") + std::to_string(4 * group)));
    game.tap("bet" + std::to_string(4 * group));
    EXPECT_EQ($tempExtremeBetLevel, 0);
    EXPECT_EQ($tempExtremeBetTeam.size(), 2);
    game.tap("beta");
    const double gold = game.player()["gold"].number();
    game.tap("bet1_btn");
    game.tap("ok");
    game.wait(1);
    EXPECT_EQ(game.player()["gold"].number(), gold - 10000);
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]);
    EXPECT_TRUE($useExtreme["gamble"].isArray());
    game.tapAt({5, 5});
    game.tap("flwa");
    EXPECT_EQ(game.textOf("pack2/count"), "×20");
    EXPECT_EQ(game.textOf("pack0/buy"), "20000金币");
    game.tap("pack0/buy");
    EXPECT_TRUE(contains(join(game.texts(), ""), "20000金币。")) << join(game.texts(), "\n");
    game.tap("no");
    game.closeTopScreen();
    game.closeTopScreen();

    // Flowers for the player's own side, whose power is small enough to show in full: its moods and power rise.
    game.tap(ownMatch(game));
    const std::string side = ownSide(game), box = side == "a" ? "sideA" : "sideB";
    const auto figureOf = [&game](const std::string& label) {
        const std::vector<std::string> parts = split(game.textOf(label), "：");
        return parts.size() == 2 ? std::stod(parts[1]) : -1.0;
    };
    const double power = figureOf(box + "/power");
    EXPECT_EQ(figureOf(box + "/moods"), 0);
    game.tap("flw" + side);
    game.tap("pack0/buy");
    game.tap("ok");
    game.wait(1);
    closeCards(game);
    game.closeTopScreen();
    ASSERT_EQ(game.popUp(), "center_pvp_elite_bet");
    // Ten flowers in round 0: the larger of 10 / 10 and 2 times the root of 10, rounded up.
    EXPECT_EQ(figureOf(box + "/moods"), 7);
    EXPECT_EQ(figureOf(box + "/flowers"), 10);
    EXPECT_GT(figureOf(box + "/power"), power);
    expectRecordsAgree(game);
}

TEST(Tournament, FlowersRaiseMoodsAndAfterTheRoundTheWinnersRoadsAndReplaysShowInEnglish) {
    Journey game{Player::veteran, {.english = true}};
    const double start = cycleStart(game);
    inRoundZero(game, start);
    game.open("center_pvp_elite_group_select");
    const int group = $extreme_groupIndex;
    game.tap("bet" + std::to_string(4 * group));
    game.tap("betb");
    game.tap("bet2_btn");
    game.tap("ok");
    game.wait(1);
    game.tapAt({5, 5});
    // The second stake is three times the first.
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]);
    game.tap("flwb");
    EXPECT_EQ(game.textOf("pack0/buy"), "20k Gold");
    game.tap("pack0/buy");
    EXPECT_TRUE(contains(join(game.texts(), " "), "It costs 20000 Gold.")) << join(game.texts(), "\n");
    game.tap("ok");
    game.wait(3);
    // The award card goes with a tap.
    for (int i = 0; i < 5 && game.shows("@90375"); ++i) {
        game.tapAt({320, 480});
        game.wait(1);
    }
    EXPECT_FALSE(game.shows("@90375"));
    // The flowers took their gold and brought their dust, as on the server.
    expectRecordsAgree(game);
    game.closeTopScreen();
    // Ten flowers in round 0 give the larger of 10 / 10 and 2 times the root of 10, rounded up: 7.
    EXPECT_EQ(game.textOf("sideB/moods"), "Moods: 7");
    EXPECT_EQ(game.textOf("sideB/flowers"), "Flowers: 10");
    // The giver is among the player's fans.
    game.tap("fansb");
    EXPECT_TRUE(game.shows("own"));
    EXPECT_EQ(game.textOf("ownRank"), "My rank: 1");
    game.tap("tab1");
    EXPECT_FALSE(game.shows("ownRank"));
    game.closeTopScreen();
    game.closeTopScreen();

    moveTo(game, start, 4.6);  // round 1: round 0 has been fought
    loadRecord(game);
    ASSERT_EQ($useExtreme["battle_info"]["battles"].size(), 16)
        << Json::stringify(game.server().call("user.my_extreme")).substr(0, 400);
    $mEventDispatcher->dispatch("update_timer");
    game.wait(1);
    ASSERT_TRUE(game.shows("replay" + std::to_string(4 * group)));
    game.tap("replay" + std::to_string(4 * group));
    EXPECT_TRUE(game.shows("winner"));
    const Value match = $useExtreme["battle_info"]["battles"][4 * group];
    BlindView view;
    game.tap("replay");
    game.wait(2);
    expectTheServersEnd(view,
                        game.server().call("user.get_combat_playback", Value::object({{"cpb_id", match[3]}}))["data"]);
    // The gift ledger holds the settled bet under its key.
    const Value gifts = game.server().call("user.extreme_gifts")["data"];
    ASSERT_EQ(gifts["gamble"].size(), 1);
    EXPECT_TRUE(gifts["gamble"].keys()[0].starts_with("0|3|"));
    expectRecordsAgree(game);
}

TEST(Tournament, ABetNodeTappedTwiceKeepsOneMatch) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    inRoundZero(game, start);
    game.open("center_pvp_elite_group_select");
    const std::string own = ownMatch(game);
    ASSERT_FALSE(own.empty());
    // The round stays over a logout and so over an earlier game of this process: start from none chosen.
    $tempExtremeBetLevel = -1;
    // The node leaves its round and players only with the reply, all three together, so that a tap dropped as a
    // repeat cannot pair one match's players with another's round.
    game.server().holdNext("user.get_battle_users");
    game.tap(own);
    EXPECT_EQ($tempExtremeBetLevel, -1);
    EXPECT_EQ($tempExtremeBetUser.size(), 0);
    game.server().release();
    game.wait(1);
    const int slot = ownRow(game) / 2;
    const Value users = $useExtreme["battle_info"]["users"];
    for (const int side : {0, 1}) {
        EXPECT_EQ($tempExtremeBetUser[side][0].text(), users[2 * slot + side][0].text());
        EXPECT_EQ($tempExtremeBetTeam[side]["uid"].text(), users[2 * slot + side][0].text());
    }
    EXPECT_EQ($tempExtremeBetLevel, 0);
    EXPECT_EQ(game.popUp(), "center_pvp_elite_bet");
    expectRecordsAgree(game);
}

TEST(Tournament, AuditionReportsComeNewestFirstAndReplayTheirFights) {
    Journey game{Player::veteran, {.english = true}};
    const double start = cycleStart(game);
    signUp(game);
    // A second player, so that the auditions have someone to fight.
    const auto rival = game.server().makeAccount(ServerProcess::Start::veteran, "Rival");
    const Value team = game.server().player(rival.uid)["team"][0];
    game.server().callAs(
        rival, "user.extreme_signup",
        Value::object({{"team", Value::array({Value::array({team[0], 0, 0.3}), Value::array({team[1], 1, 0.1})})}}));
    moveTo(game, start, 2.5);  // halfway through the auditions
    loadRecord(game);
    game.open("center_pvp_elite_select");
    // Turns every four hours, counted back from the end of the auditions: three so far, the next in four hours.
    EXPECT_EQ(game.textOf("countdown"), "The next audition turn is in 239 min");
    // The rival logged in last, so the player's reports are asked for by the player's account.
    EXPECT_EQ(game.server().callAs(rival, "user.extreme_reports")["data"].size(), 3);
    ASSERT_TRUE(game.shows("turn1"));
    EXPECT_LT(game.find("turn3")->bounds().y, game.find("turn1")->bounds().y);
    ASSERT_TRUE(game.shows("turn3/replay"));
    BlindView view;
    game.tap("turn3/replay");
    game.wait(2);
    EXPECT_EQ(game.server().calls("user.get_combat_playback").size(), 1u);
    // The replay ends as the server's fight did.
    const Value asked = game.server().calls("user.get_combat_playback").at(0).params["cpb_id"];
    expectTheServersEnd(view,
                        game.server().call("user.get_combat_playback", Value::object({{"cpb_id", asked}}))["data"]);
    expectRecordsAgree(game);
}

TEST(Tournament, AnEmptyListOfAuditionReportsSaysWhy) {
    struct Case {
        bool signsUp;
        const char* shown;
    };
    for (const Case& c : {Case{false, "You have not signed up for this tournament: no auditions to report"},
                          Case{true, "No audition has been fought yet"}}) {
        SCOPED_TRACE(c.shown);
        Journey game{Player::veteran, {.english = true}};
        const double start = cycleStart(game);
        if (c.signsUp) signUp(game);
        // At the very start of the auditions, before their first turn.
        moveTo(game, start, 2);
        loadRecord(game);
        game.open("center_pvp_elite_select");
        EXPECT_FALSE(game.shows("turn1"));
        EXPECT_EQ(game.textOf("empty"), c.shown);
    }
}

TEST(Tournament, AnotherAccountNeverSeesTheGiftsOfTheOneBefore) {
    Journey game{Player::veteran, {.english = true}};
    const double start = cycleStart(game);
    signUp(game);
    moveTo(game, start, 4.1);
    const Value self = game.server().player();
    game.server().call("user.extreme_gamble",
                       Value::object({{"uid", self["uid"]}, {"zone", self["zone"]}, {"level", 1}}));
    moveTo(game, start, 6.6);
    loadRecord(game);
    game.open("panel_pvpwingift");
    game.tap("close");
    game.open("center_pvp_elite_award");
    game.tap("tab1");
    ASSERT_TRUE(game.shows("claim"));
    game.closeTopScreen();

    GlobalFunction::quitGame();
    game.settle();
    game.logIn(game.server().makeAccount(ServerProcess::Start::veteran, "Other"));
    game.server().refuseNext("user.extreme_gifts", 72001);
    game.open("center_pvp_elite_award");
    game.tapAt({5, 5});
    game.tap("tab1");
    EXPECT_FALSE(game.shows("claim"));
}

TEST(Tournament, OtherPeopleSignUpBetAndGiveFlowersThroughTheOperationsOfPlayers) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    inRoundZero(game, start);
    // The strongest people fill the bracket; one of them bets and gives flowers on a match of round 0.
    const Value someone = $useExtreme["battle_info"]["users"][0];
    const auto act = [&game](const char* name, const Value& uid) {
        return Json::parse(
            game.server().post("/control/act", Json::stringify(Value::object({{"act", name}, {"uid", uid}}))).body);
    };
    const Value bet = act("extreme_gamble", someone[0]);
    EXPECT_EQ(bet["code"], 0) << Json::stringify(bet);
    const Value flowers = act("extreme_flower", someone[0]);
    ASSERT_EQ(flowers["code"], 0) << Json::stringify(flowers);
    const Value target = flowers["data"];
    const Value details = game.server().call(
        "user.get_battle_users",
        Value::object({{"users", Value::array({Value::array({target["uid"], target["zone"]})})}}))["data"];
    EXPECT_EQ(details[0]["score"], 10);
    const Value fans = game.server().call("user.extreme_get_fans",
                                          Value::object({{"uid", target["uid"]}, {"zone", target["zone"]}}))["data"];
    EXPECT_EQ(fans[0][0][0].text(), someone[0].text());
}

TEST(Tournament, TheMatchSheetAlsoOpensAsACentreScreenInASlotOfItsOwn) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    inRoundZero(game, start);
    game.open("center_pvp_elite_group_select");
    game.tap("bet" + std::to_string(4 * $extreme_groupIndex));
    ASSERT_EQ(game.popUp(), "center_pvp_elite_bet");
    const std::string rival = game.textOf("center_pvp_elite_bet/sideB/name");

    game.open("center_pvp_elitebet");
    EXPECT_EQ(game.screen(), "center_pvp_elitebet");
    EXPECT_EQ(game.textOf("center_pvp_elitebet/sideB/name"), rival);
    EXPECT_TRUE(game.shows("center_pvp_elite_bet/sideB")) << "opening the centre one leaves the pop-up's sheet";
}

TEST(Tournament, TheMatchSheetAndViewOpenedBeforeAnyMatchIsChosenSaySoInPlaceOfNamelessSides) {
    struct Case {
        const char* screen;
        const char* hint;
        const char* side;
    };
    for (const Case& c :
         {Case{"center_pvp_elitebet", "@98161", "sideA"}, Case{"center_pvp_elite_bet", "@98161", "sideA"},
          Case{"center_pvp_elite_view", "@98162", "nameA"}}) {
        SCOPED_TRACE(c.screen);
        Journey game{Player::veteran};
        game.open(c.screen);
        EXPECT_TRUE(game.shows(c.hint));
        EXPECT_FALSE(game.shows(std::string(c.screen) + "/" + c.side));
        EXPECT_FALSE(game.shows(std::string(c.screen) + "/replay"));
    }
}
