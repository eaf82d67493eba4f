// A change of the tournament team before the round's deadline: the team that fights, its replay, and where the change
// ends.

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
