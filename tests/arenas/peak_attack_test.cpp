/*
 * Plays the peak's attack through the client: a challenge from the tab, three teams picked, the
 * bouts watched, the cool-down, a second attack with the kept teams and a replay. A second test
 * answers the attack with spoilt matches. The tests share global state with the client:
 * $gameEndAwardObj, whose filling marks the end of a match, the fight's speed level, and
 * PanelPVP15::isCanCd, which tells whether a challenge is allowed. A defence has to be saved
 * before the first challenge, since it gives the player a place and so a rival above it.
 */
#include "arenas/peak_journey.h"
#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "core/json.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/selections.h"
#include "game/ui/router.h"
#include "net/server_clock.h"
#include "screens/arenas/peak/panel_pvp15.h"
#include "support/canned_replies.h"

using namespace GlobalData;

namespace {

/// The rival just above the own place.
std::string rivalAbove(PeakJourney& game) {
    // A smaller number is a better place, so from place 12 this gives "rival11". The place is
    // asked of the server each time because a won match changes it.
    const int own = game.server().call("user.get_cross_server_rank_list")["data"]["my_rank"].integer();
    return concat("rival", own - 1);
}

constexpr char kNextBout[] = "@98014", kToResults[] = "@20212";

/// Waits out a match to its results, and gives what each bout's end asked the player to tap for.
std::vector<std::string> watchTheBouts(PeakJourney& game) {
    // What an earlier match left here would end the loop below before its first bout.
    $gameEndAwardObj = Value();
    GameMapLayer::fpsLv = GameMapLayer::kTopSpeedLevel;
    std::vector<std::string> prompts;
    // Gives an empty string while neither prompt shows, so *prompt() is true just when there is
    // something to tap for.
    const auto prompt = [&game] {
        return game.shows(kNextBout) ? kNextBout : game.shows(kToResults) ? kToResults : "";
    };
    while (!$gameEndAwardObj.exists()) {
        game.waitUntil([&] { return $gameEndAwardObj.exists() || *prompt(); }, 300);
        // Tests the prompt and not the results, because both may be there at once and the last
        // prompt still has to be recorded.
        if (!*prompt()) break;
        prompts.emplace_back(prompt());
        // Nothing taps here; the prompt goes away by itself. Without this wait the next turn of
        // the loop would record the same prompt again.
        game.waitUntil([&] { return !*prompt(); }, 30);
    }
    return prompts;
}

// Goes back to a newly opened tab first, so that the rows fit the place that rivalAbove asks for.
void challenge(PeakJourney& game) {
    game.closeTopScreen();
    game.openTab();
    game.tap(rivalAbove(game) + "/challenge");
}

}  // namespace

TEST(PeakAttack, ThreeTeamsFightTheCoolDownWaitsTheLastSquadsComeBackWithKeepAndABoutReplays) {
    PeakJourney game{Player::veteran};
    // A cool-down in the client's record would refuse the first challenge.
    game.player()["attrs"].erase("server_pvp_cd");
    game.openTab();
    // At least six heroes are needed, two for each squad; with fewer, at() throws.
    const std::vector<std::string> heroes = game.squadHeroes();
    game.saveDefence(heroes);
    const int placeBefore = game.server().call("user.get_cross_server_rank_list")["data"]["my_rank"].integer();

    game.tap(rivalAbove(game) + "/challenge");
    ASSERT_EQ(game.popUp(), "pvp_defense_team");
    EXPECT_FALSE(game.shows("keep")) << "nothing to keep before a first attack";
    const Value asked = game.lastSent("get_cross_server_pvp_info");
    EXPECT_EQ(asked["rank"], placeBefore - 1);
    // The teams take heroes 0 and 1, 2 and 3, 4 and 5. The first two confirms lead on to the next
    // team, and the third sends the attack, hence the single call.
    for (int team = 0; team < 3; ++team) game.pickAndConfirm({heroes.at(2 * team), heroes.at(2 * team + 1)}, "confirm");
    ASSERT_EQ(game.sent("pk_combat_cross_server_pvp"), 1);
    const Value sent = game.lastSent("pk_combat_cross_server_pvp");
    EXPECT_EQ(sent["rank"], placeBefore - 1);
    // Without an earlier attack there are no old teams to name.
    EXPECT_TRUE(sent["oldteams"].isNull());
    // Third team, second slot, hero key: index 2 * 2 + 1 = 5. The slot after it stays empty and is
    // sent as "".
    EXPECT_EQ(sent["teams"][2][1][0], heroes[5]);
    EXPECT_EQ(sent["teams"][2][2], "");

    const std::vector<std::string> prompts = watchTheBouts(game);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), testing::IsEmpty()) << "every bout ends as fought";
    EXPECT_THAT(prompts, testing::ElementsAre(kNextBout, kNextBout, kToResults)) << "no bout follows the third";
    EXPECT_EQ(game.player()["records"]["server_pvp_num"], game.server().player()["records"]["server_pvp_num"]);
    // The test does not fix who wins. A win takes the rival's place, one up, and a defeat leaves
    // the own place as it was.
    const bool won = $m15v15FightData["data"]["finally_sign"] == 1;
    const int placeAfter = game.server().call("user.get_cross_server_rank_list")["data"]["my_rank"].integer();
    EXPECT_EQ(placeAfter, won ? placeBefore - 1 : placeBefore);
    // The cool-down reaches the client's record some time after the results, and the refusal below
    // depends on it.
    game.waitUntil([&game] { return game.player()["attrs"]["server_pvp_cd"].exists(); });

    // The cool-down refuses a challenge until its countdown has run out.
    challenge(game);
    EXPECT_TRUE(game.shows("@98020"));
    game.tapAt({5, 5});
    // Counted after the refusal, so that the one request more further down belongs to the
    // challenge that is let through.
    const int asks = game.sent("get_cross_server_pvp_info");
    game.wait(301);
    EXPECT_TRUE(PanelPVP15::isCanCd);
    challenge(game);
    ASSERT_EQ(game.sent("get_cross_server_pvp_info"), asks + 1);
    ASSERT_EQ(game.popUp(), "pvp_defense_team");

    // The last attack's teams are there again, and three presses of keep send them unchanged.
    const Value last = game.server().player()["attrs"]["peak_attack"];
    // One press for each of the three teams, the last of which sends the attack.
    for (int press = 0; press < 3; ++press) game.tap("keep");
    ASSERT_EQ(game.sent("pk_combat_cross_server_pvp"), 2);
    const Value again = game.lastSent("pk_combat_cross_server_pvp");
    EXPECT_EQ(Json::stringify(again["teams"]), Json::stringify(sent["teams"]));
    EXPECT_FALSE(last.exists()) << "what the server keeps of the attack stays with the server";
    watchTheBouts(game);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), testing::IsEmpty());
    EXPECT_EQ($gameEndAwardObj["data"]["Screenings"], 3);
    // The client reports its cool-down once per attack. The records are compared after the second
    // report, as they could still differ before it.
    game.waitUntil([&game] { return game.sent("set_server_pvp_cd") == 2; });
    game.settle();
    const Value mine = game.player(), theirs = game.server().player();
    for (const char* key : {"gold", "mark"}) EXPECT_EQ(mine[key], theirs[key]) << key;
    for (const char* key : {"fragment_energy", "server_pvp_cd", "defensive_squad"})
        EXPECT_EQ(Json::stringify(mine["attrs"][key]), Json::stringify(theirs["attrs"][key])) << key;
    EXPECT_EQ(mine["records"]["server_pvp_num"], 2);

    // A bout of the match replays from the records as the server fought it.
    game.closeTopScreen();
    game.openTab();
    game.tap("own/records");
    ASSERT_EQ(game.popUp(), "panel_pvp15_record");
    game.tap("records/details");
    ASSERT_EQ(game.popUp(), "panel_pvp15_record_fight");
    // The map of the last match may still be the current one, so the wait below looks for a
    // different one. The pointer is only compared, never followed.
    const GameMap* before = GameMap::currentMap.get();
    game.tap("bout2/replay");
    game.waitUntil([before] { return GameMap::currentMap && GameMap::currentMap.get() != before; });
    // Bouts count from 1 here, as in the name of the button that was tapped.
    EXPECT_EQ(GameMap::currentMap->re()["data"]["Screenings"], 2);
    EXPECT_NE(GameMap::currentMap->getName().find('2'), std::string::npos) << GameMap::currentMap->getName();
    GameMapLayer::fpsLv = GameMapLayer::kTopSpeedLevel;
    game.waitFor("endVeil", 600);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), testing::IsEmpty());
    // Leaving the replay comes back to the records.
    game.wait(2);
    game.tapAt({320, 480});
    game.waitFor("records");
    EXPECT_EQ(game.popUp(), "panel_pvp15_record");
}

// A match whose reply a spoilt one gives without bouts to play goes back to the peak's records, where the match that
// the server fought shows, rather than standing on an empty stage.
TEST(PeakAttack, AMatchOfNoBoutsLeavesTheStageForTheRecords) {
    PeakJourney game{Player::veteran};
    game.player()["attrs"].erase("server_pvp_cd");
    game.openTab();
    const std::vector<std::string> heroes = game.squadHeroes();
    game.saveDefence(heroes);
    // In turn: a match that is no object, one without bouts, an empty list, a number for the list,
    // a list of things that are no bouts, and an object for the list.
    for (const char* match : {"7", "{}", R"({"combat_res": []})", R"({"combat_res": 7})", R"({"combat_res": [7, "x"]})",
                              R"({"combat_res": {"a": 1}})"}) {
        // Each round ends an attack, so both marks of the cool-down are cleared, or the next
        // challenge would be refused.
        PanelPVP15::isCanCd = true;
        game.player()["attrs"].erase("server_pvp_cd");
        challenge(game);
        ASSERT_EQ(game.popUp(), "pvp_defense_team") << match;
        for (int team = 0; team < 2; ++team)
            game.pickAndConfirm({heroes.at(2 * team), heroes.at(2 * team + 1)}, "confirm");
        {
            // The third confirm is the one that sends the attack, so the canned reply lives just
            // for this block, and the team picker before it works with the server's own replies.
            const CannedReplies server(concat(R"({"user.pk_combat_cross_server_pvp": )", match, "}"));
            game.pickAndConfirm({heroes.at(4), heroes.at(5)}, "confirm");
            game.settle();
        }
        game.waitFor("records");
        // A map left behind would be the empty stage itself.
        EXPECT_EQ(GameMap::currentMap, nullptr) << match;
        EXPECT_EQ(game.popUp(), "panel_pvp15_record") << match;
    }
}
