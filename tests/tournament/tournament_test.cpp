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

using namespace GlobalData;

namespace {

constexpr double kDayMs = 24 * 3600 * 1000.0;

/// The veteran signs up with the first two heroes of the team, one in each lane.
void signUp(Journey& game) {
    const Value team = game.server().player()["team"][0];
    const Value entry = Value::array({Value::array({team[0], 0, 0.3}), Value::array({team[1], 1, 0.1})});
    const Value reply = game.server().call("user.extreme_signup", Value::object({{"team", entry}}));
    ASSERT_FALSE(reply["error"].exists()) << reply.text();
}

/// The world's cycle starts a day before the server's first day; sign-ups last two days, auditions and selection one
/// each, and a round half a day.
double cycleStart(Journey& game) {
    return std::floor(game.server().clockMs() / kDayMs) * kDayMs - kDayMs;
}

void moveTo(Journey& game, double start, double days) {
    game.server().setClock(start + days * kDayMs);
    game.wait(1);
}

/// Plays the replay out and compares its end with the stored fight's.
void expectTheServersEnd(BlindView& view, const Value& fight) {
    ASSERT_TRUE(GameMap::currentMap);
    EXPECT_EQ(startRecords(GameMap::currentMap->field().getTeamList(1)), fight["orgin_team_a"]);
    EXPECT_EQ(startRecords(GameMap::currentMap->field().getTeamList(2)), fight["orgin_team_b"]);
    view.playOut();
    EXPECT_EQ(view.winner, fight["sign"].integer());
    EXPECT_EQ(endRecords(GameMap::currentMap->field().getTeamList(1)), fight["server_team_a"]);
    EXPECT_EQ(endRecords(GameMap::currentMap->field().getTeamList(2)), fight["server_team_b"]);
}

/// Where to let go so that a hero lands in a lane of the line-up; the deepest place is at the top of the map.
Point onLane(int lane, double y) {
    const double width = 540.0 / GameMap::currentMap->gameMapData().line;
    return {50 + width * (lane + 0.5), y};
}

void moveToken(Journey& game, int number, Point to) {
    game.wait(1.5);
    const auto from = SceneSearch::reachablePoint(*game.find(concat("token", number)));
    ASSERT_TRUE(from);
    game.drag(*from, to);
}

/// Taps the award cards away, one after another.
void closeCards(Journey& game) {
    for (int cards = 0; ::game().isPopUp_Open() && cards < 20; ++cards) {
        game.wait(1);
        game.tapAt({320, 900});
    }
}

/// Loads the record as the front page does, which also sets the client's clock to the server's.
void loadRecord(Journey& game) {
    SendServiceAMFFun::send_user_get_my_extreme({}, [](const Value& reply) { $useExtreme = reply["data"]; });
    game.wait(1);
}

/// The row of the bracket's players that holds the player; -1 without one.
int ownRow(Journey& game) {
    const Value users = $useExtreme["battle_info"]["users"];
    for (int row = 0; row < users.size(); ++row) {
        if (users[row][0].text() == game.player()["uid"].text()) return row;
    }
    return -1;
}

/// The bet node of the player's own first match.
std::string ownMatch(Journey& game) {
    const int row = ownRow(game);
    return row < 0 ? std::string() : "bet" + std::to_string(row / 2);
}

/// The player's side of the match sheet, "a" or "b".
std::string ownSide(Journey& game) {
    return $tempExtremeBetTeam[0]["uid"].text() == game.player()["uid"].text() ? "a" : "b";
}

/// Signed up, in round 0, on the sheet of the player's own match, with exactly the coin that a change of team costs.
std::string openOwnMatch(Journey& game, double start) {
    signUp(game);
    moveTo(game, start, 4.1);
    loadRecord(game);
    game.open("center_pvp_elite_group_select");
    const std::string own = ownMatch(game);
    EXPECT_FALSE(own.empty());
    game.tap(own);
    game.server().editPlayer(Json::parse(R"({"coin": 50})"));
    game.player().set("coin", 50);
    return ownSide(game);
}

/// In the line-up that the change of team opened, sends the first team with its first hero in the second lane.
Value changeTheTeam(Journey& game) {
    moveToken(game, 1, onLane(1, 300));
    game.tap("btn_name_changeteam");
    game.tap("ok");
    game.settle();
    const auto changes = game.server().calls("user.extreme_change_team");
    return changes.empty() ? Value() : changes.back().params["team"];
}

/// What the tournament's replies change of the player: purses, VIP, the heroes and pieces that gifts bring, dust.
void expectRecordsAgree(Journey& game) {
    using namespace PlayerRecord;
    const Value client = game.player(), server = game.server().player();
    for (const std::string_view key : {coin, gold, vip_lv, vip_exp, mark, medal, score, energy})
        EXPECT_EQ(client[key], server[key]) << key;
    EXPECT_EQ(client[attrs][dust], server[attrs][dust]);
    // The client adds its own display fields to the heroes it holds.
    for (const std::string_view key : {avatars, my_equips}) EXPECT_EQ(client[key].keys(), server[key].keys()) << key;
}

}  // namespace

TEST(Tournament, TheBracketShowsTheThirtyTwoWithTheOwnGroupAndBetNodesThatOpenMatches) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    signUp(game);
    moveTo(game, start, 4.1);  // round 0
    loadRecord(game);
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
    signUp(game);
    moveTo(game, start, 4.1);
    loadRecord(game);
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
    signUp(game);
    moveTo(game, start, 4.1);
    loadRecord(game);
    game.open("center_pvp_elite_group_select");
    const std::string own = ownMatch(game);
    ASSERT_FALSE(own.empty());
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

TEST(Tournament, TheTeamChangedBeforeTheDeadlineIsTheOneThatFightsTheRoundAndItsReplayEndsAsTheServersFight) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    // Exactly the cost is enough for a change of team.
    const std::string side = openOwnMatch(game, start);
    game.tap("change_team" + side);
    game.tap("ok");
    ASSERT_EQ(game.popUp(), "center_pvp_elite_battle");

    // The line-up offers the first team, which replaces the two heroes entered; its first hero goes to the second
    // lane, and the change goes out so.
    const Value team = game.server().player()["team"][0];
    const Value sent = changeTheTeam(game);
    ASSERT_GT(sent.size(), 2) << sent;
    EXPECT_EQ(sent[0][0], team[0]) << sent;
    EXPECT_EQ(sent[0][1], 1) << sent;

    // The server takes exactly the cost, the line-up closes over the match sheet, and the match shows the new team.
    EXPECT_EQ(game.server().player()["coin"], 0);
    EXPECT_EQ(game.player()["coin"], 0);
    EXPECT_EQ(game.popUp(), "center_pvp_elite_bet");
    const Value shown = $tempExtremeBetTeam[side == "a" ? 0 : 1]["data"];
    ASSERT_EQ(shown.size(), sent.size()) << shown;
    for (int hero = 0; hero < sent.size(); ++hero) EXPECT_EQ(shown[hero][0], sent[hero][0]);
    game.tap("center_pvp_elite_bet/close");

    // The round turns: the winner's road turns yellow, the loser's stays grey.
    moveTo(game, start, 4.6);
    loadRecord(game);
    $mEventDispatcher->dispatch("update_timer");
    game.wait(1);
    const int row = ownRow(game);
    const int slot = row / 2;
    const Value match = $useExtreme["battle_info"]["battles"][slot];
    ASSERT_TRUE(match.isArray());
    const bool ownIsA = row % 2 == 0;
    const bool ownWon = (match[2] == 1) == ownIsA;
    EXPECT_TRUE(game.shows(concat("road", ownWon ? row : row ^ 1, "/yellow")));
    EXPECT_FALSE(game.shows(concat("road", ownWon ? row ^ 1 : row, "/yellow")));

    // The fight was fought by the changed team, hero by hero in its lanes.
    const Value fight = game.server().call("user.get_combat_playback", Value::object({{"cpb_id", match[3]}}))["data"];
    const Value fought = fight[ownIsA ? "orgin_team_a" : "orgin_team_b"];
    std::vector<Value> entered;
    for (const Value& entry : sent.elements()) {
        if (entry.isArray()) entered.push_back(entry);
    }
    ASSERT_EQ(fought.size(), static_cast<int>(entered.size())) << fought;
    for (int hero = 0; hero < fought.size(); ++hero) {
        EXPECT_EQ(fought[hero]["aid"].text(), split(entered[hero][0].text(), "|").at(0));
        EXPECT_EQ(fought[hero]["line"], entered[hero][1]);
    }

    // The result, and its replay to the server's end.
    game.tap(concat("replay", slot));
    EXPECT_TRUE(game.shows("winner"));
    BlindView view;
    game.tap("replay");
    game.wait(2);
    expectTheServersEnd(view, fight);
    expectRecordsAgree(game);
}

TEST(Tournament, AChangeOfTeamEndsWhereverItEndsAndTheGuildWarsLineUpThenEntersATeam) {
    Journey game{Player::veteran};
    const std::string side = openOwnMatch(game, cycleStart(game));
    const auto ask = [&game, &side] { game.tap("change_team" + side); };
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"declined", [&] { ask(), game.tap("no"); }},
        {"line-up closed", [&] { ask(), game.tap("ok"), game.tap("center_pvp_elite_battle/close"); }},
        {"sent", [&] { ask(), game.tap("ok"), changeTheTeam(game); }},
        {"too little coin",
         [&] {
             ask();
             game.shows("no") ? game.tap("no") : game.tapAt({5, 5});
         }},
    };
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        end();
        ASSERT_EQ(game.popUp(), "center_pvp_elite_bet");
        // The war's line-up, opened from the guild screen, offers an entry and not another change of team.
        game.player().set("isGuildWarSaiCheng", true);
        $userGuild = Value::object({{"guildFightGuidenew", true}});
        game.open("center_pvp_elite_battle");
        EXPECT_TRUE(game.shows("btn_name_apply"));
        EXPECT_FALSE(game.shows("btn_name_changeteam"));
        game.tap("center_pvp_elite_battle/close");
        game.player().set("isGuildWarSaiCheng", false);
    }
    EXPECT_EQ(game.server().calls("user.extreme_change_team").size(), 1u);
    EXPECT_EQ(game.server().player()["coin"], 0);
}

TEST(Tournament, TheBetReplyClosesOnlyTheBetPopUpAndAClaimOfTheRewardsRefreshesTheCoin) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    signUp(game);
    moveTo(game, start, 4.1);
    loadRecord(game);
    game.open("center_pvp_elite_group_select");
    game.tap("bet" + std::to_string(4 * $extreme_groupIndex));
    game.tap("beta");
    game.server().holdNext("user.extreme_gamble");
    game.tap("bet1_btn");
    game.tap("ok");
    game.closeTopScreen();
    EXPECT_EQ(game.popUp(), "center_pvp_elite_bet");
    game.server().release();
    game.wait(1);
    game.tapAt({5, 5});
    // The match sheet is still there, now offering flowers.
    EXPECT_EQ(game.popUp(), "center_pvp_elite_bet");
    EXPECT_TRUE(game.shows("flwa"));
    game.closeTopScreen();
    game.closeTopScreen();

    // At the grant every round has been fought and the ledger holds the player's gifts.
    moveTo(game, start, 6.6);
    loadRecord(game);
    EXPECT_EQ($useExtreme["battle_info"]["battles"].size(), 31);
    EXPECT_EQ($useExtreme["grant_data"].size(), 4);
    const int gifts = $useExtreme["gifts_count"].integer();
    EXPECT_GT(gifts, 0);
    game.open("center_pvp_elite_group_select");
    EXPECT_TRUE(game.shows("fans"));
    EXPECT_FALSE(game.shows("refresh"));
    game.tap("prize");
    game.tap("close");
    game.tap("fans");
    game.closeTopScreen();
    game.tap("replay30");
    game.closeTopScreen();
    game.closeTopScreen();
    game.open("center_pvp_elite_select");
    EXPECT_TRUE(game.shows("turn1"));
    game.closeTopScreen();

    game.open("center_pvp_elite_award");
    const Value ledger = game.server().call("user.extreme_gifts")["data"];
    const std::pair<const char*, int> tabs[] = {{"battle", 0}, {"gamble", 1}, {"fans", 1}, {"audition", 2}};
    int claimed = 0;
    for (const auto& [type, tab] : tabs) {
        game.tap("tab" + std::to_string(tab));
        for (const auto& [key, state] : ledger[type].members()) {
            if (!state.looseEquals(0)) continue;
            game.tap(std::string(type) + "_" + key + "/claim");
            game.wait(1);
            closeCards(game);
            ++claimed;
            EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
            EXPECT_EQ(game.textOf("coin"), game.player()["coin"].text());
        }
    }
    EXPECT_EQ(claimed, gifts);
    EXPECT_EQ($useExtreme["gifts_count"].integer(), 0);
    for (const char* badge : {"badge0", "badge1", "badge2"}) EXPECT_FALSE(game.shows(badge));
    // The placings brought marks, dust, a piece and a hero; the fans coin; the bets gold.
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
    signUp(game);
    moveTo(game, start, 4.1);
    loadRecord(game);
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

TEST(Tournament, TheConfirmationsOfABetAndOfFlowersShowTheChosenNameAsWrittenBesideTheOwnZone) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    signUp(game);
    moveTo(game, start, 4.1);
    loadRecord(game);
    game.open("center_pvp_elite_group_select");
    game.tap("bet" + std::to_string(4 * $extreme_groupIndex));
    // The player speaks for his own zone, whichever zone the chosen player is of.
    const std::string ownZone = "代表" + TournamentView::zoneName(game.player()["zone"]);
    std::string otherZone;
    for (const std::string& zone : $mConfig_zones.keys()) {
        if (zone != game.player()["zone"].text()) otherZone = zone;
    }
    ASSERT_FALSE(otherZone.empty());

    // Names of other players as they may be written: brackets, tags, placeholders, entities.
    const char* names[] = {"[GM]Rook", "<b>Bold</b>", "<font color=red>Red", "Ace@1", "@0@1@2", "&amp;Amp"};
    const auto confirmationOf = [&game, &otherZone](const std::string& name, const char* opener, const char* button) {
        game.tap(opener);
        // The sheet's own entry stays as it is.
        $tempExtremeBetTeamDate = $tempExtremeBetTeamDate.clone();
        $tempExtremeBetTeamDate.set("name", name);
        $tempExtremeBetTeamDate.set("zone", otherZone);
        game.tap(button);
        const std::string shown = join(game.texts(), "\n");
        game.tap("no");
        game.closeTopScreen();
        return shown;
    };
    for (const char* name : names) {
        const std::string bet = confirmationOf(name, "beta", "bet1_btn");
        EXPECT_TRUE(contains(bet, name)) << name << " in\n" << bet;
        EXPECT_TRUE(contains(bet, ownZone)) << bet;
    }

    // Flowers are offered once the player has bet.
    game.tap("beta");
    game.tap("bet1_btn");
    game.tap("ok");
    game.wait(1);
    game.tapAt({5, 5});
    ASSERT_TRUE(game.shows("flwa"));
    for (const char* name : names) {
        const std::string flowers = confirmationOf(name, "flwa", "pack0/buy");
        EXPECT_TRUE(contains(flowers, name)) << name << " in\n" << flowers;
        EXPECT_TRUE(contains(flowers, ownZone)) << flowers;
    }
}

TEST(Tournament, TheMatchSheetAlsoOpensAsACentreScreenInASlotOfItsOwn) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    signUp(game);
    moveTo(game, start, 4.1);
    loadRecord(game);
    game.open("center_pvp_elite_group_select");
    game.tap("bet" + std::to_string(4 * $extreme_groupIndex));
    ASSERT_EQ(game.popUp(), "center_pvp_elite_bet");
    const std::string rival = game.textOf("center_pvp_elite_bet/sideB/name");

    game.open("center_pvp_elitebet");
    EXPECT_EQ(game.screen(), "center_pvp_elitebet");
    EXPECT_EQ(game.textOf("center_pvp_elitebet/sideB/name"), rival);
    EXPECT_TRUE(game.shows("center_pvp_elite_bet/sideB")) << "opening the centre one leaves the pop-up's sheet";
}

TEST(Tournament, ABetRowNamesItsRoundAndPlayerAndReadsAsLostOnlyForANoughtWhileOnlyAOnePaysTheWonFactor) {
    Journey game{Player::veteran};
    const Value zone = game.player()["zone"];
    $useExtreme = Value::object(
        {{"battle_info",
          Value::object({{"users", Value::array({Value::array({"77", zone, "Rook", Value::array()})})}})}});
    const std::string onRook = concat("|77|", zone.text());
    Value gamble = Value::object();
    for (const char* result : {"1", "0", "2"}) gamble.set(concat("2|2|", result, onRook), 0);
    gamble.set(concat("4|1|1", onRook), 1);
    gamble.set(concat("0|1|0", onRook), 0);
    {
        const CannedReplies server(Json::stringify(
            Value::object({{"user.extreme_gifts", Value::object({{"gamble", gamble}, {"fans", Value::object()}})}})));
        game.open("center_pvp_elite_award");
        game.tap("tab1");
        ASSERT_THAT(server.methods, testing::ElementsAre("user.extreme_gifts"));
    }
    const std::string shownZone = TournamentView::zoneName(zone);
    const auto textOfBet = [&](const std::string& key) { return game.textOf(concat("gamble_", key, onRook, "/info")); };
    // The quarter-finals are the round of 8 to 4, the zone in its own colour; a result of 2 is named a win, though paid
    // as a loss.
    EXPECT_EQ(textOfBet("2|2|1"), concat("押注8进4的", shownZone, "Rook获胜"));
    EXPECT_EQ(textOfBet("2|2|0"), concat("押注8进4的", shownZone, "Rook失败"));
    EXPECT_EQ(textOfBet("2|2|2"), concat("押注8进4的", shownZone, "Rook获胜"));
    EXPECT_EQ(textOfBet("0|1|0"), concat("押注32进16的", shownZone, "Rook失败"));
    // Unclaimed bets first, the later rounds first; then the claimed one.
    const auto top = [&](const std::string& key) { return game.find(concat("gamble_", key, onRook))->bounds().y; };
    EXPECT_LT(top("2|2|2"), top("0|1|0"));
    EXPECT_LT(top("0|1|0"), top("4|1|1"));
    const Rules::TournamentConfig config($mConfig_simple["extreme"]);
    const Rules::BetKey oddResult = Rules::parseBetKey(concat("2|2|2", onRook));
    EXPECT_EQ(config.payoutOf(oddResult.round, oddResult.multiple, oddResult.won), config.payoutOf(2, 2, false));
}
