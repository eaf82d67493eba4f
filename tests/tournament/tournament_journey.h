#pragma once

// What the tournament's journeys share: a veteran signed up and moved through the cycle, the bracket's own row and
// match, the line-up of a change of team, replays played out, and the record that client and server must agree on.

#include <cmath>
#include <string>
#include <string_view>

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
#include "rules/tournament.h"
#include "screens/tournament/tournament_view.h"
#include "support/canned_replies.h"
#include "support/journey.h"

namespace TournamentJourney {

using namespace GlobalData;

inline constexpr double kDayMs = 24 * 3600 * 1000.0;

/// The veteran signs up with the first two heroes of the team, one in each lane.
inline void signUp(Journey& game) {
    const Value team = game.server().player()["team"][0];
    const Value entry = Value::array({Value::array({team[0], 0, 0.3}), Value::array({team[1], 1, 0.1})});
    const Value reply = game.server().call("user.extreme_signup", Value::object({{"team", entry}}));
    ASSERT_FALSE(reply["error"].exists()) << reply.text();
}

/// The world's cycle starts a day before the server's first day; sign-ups last two days, auditions and selection one
/// each, and a round half a day.
inline double cycleStart(Journey& game) {
    return std::floor(game.server().clockMs() / kDayMs) * kDayMs - kDayMs;
}

inline void moveTo(Journey& game, double start, double days) {
    game.server().setClock(start + days * kDayMs);
    game.wait(1);
}

/// Plays the replay out and compares its end with the stored fight's.
inline void expectTheServersEnd(BlindView& view, const Value& fight) {
    ASSERT_TRUE(GameMap::currentMap);
    EXPECT_EQ(startRecords(GameMap::currentMap->field().getTeamList(1)), fight["orgin_team_a"]);
    EXPECT_EQ(startRecords(GameMap::currentMap->field().getTeamList(2)), fight["orgin_team_b"]);
    view.playOut();
    EXPECT_EQ(view.winner, fight["sign"].integer());
    EXPECT_EQ(endRecords(GameMap::currentMap->field().getTeamList(1)), fight["server_team_a"]);
    EXPECT_EQ(endRecords(GameMap::currentMap->field().getTeamList(2)), fight["server_team_b"]);
}

/// Where to let go so that a hero lands in a lane of the line-up; the deepest place is at the top of the map.
inline Point onLane(int lane, double y) {
    const double width = 540.0 / GameMap::currentMap->gameMapData().line;
    return {50 + width * (lane + 0.5), y};
}

inline void moveToken(Journey& game, int number, Point to) {
    game.wait(1.5);
    const auto from = SceneSearch::reachablePoint(*game.find(concat("token", number)));
    ASSERT_TRUE(from);
    game.drag(*from, to);
}

/// Taps the award cards away, one after another.
inline void closeCards(Journey& game) {
    for (int cards = 0; ::game().isPopUp_Open() && cards < 20; ++cards) {
        game.wait(1);
        game.tapAt({320, 900});
    }
}

/// Loads the record as the front page does, which also sets the client's clock to the server's.
inline void loadRecord(Journey& game) {
    SendServiceAMFFun::send_user_get_my_extreme({}, [](const Value& reply) { $useExtreme = reply["data"]; });
    game.wait(1);
}

/// The row of the bracket's players that holds the player; -1 without one.
inline int ownRow(Journey& game) {
    const Value users = $useExtreme["battle_info"]["users"];
    for (int row = 0; row < users.size(); ++row) {
        if (users[row][0].text() == game.player()["uid"].text()) return row;
    }
    return -1;
}

/// The bet node of the player's own first match.
inline std::string ownMatch(Journey& game) {
    const int row = ownRow(game);
    return row < 0 ? std::string() : "bet" + std::to_string(row / 2);
}

/// The player's side of the match sheet, "a" or "b".
inline std::string ownSide(Journey& game) {
    return $tempExtremeBetTeam[0]["uid"].text() == game.player()["uid"].text() ? "a" : "b";
}

/// Signed up, and in round 0 of the knockout with the record loaded as the front page loads it.
inline void inRoundZero(Journey& game, double start) {
    signUp(game);
    moveTo(game, start, 4.1);
    loadRecord(game);
}

/// In round 0, a bet of the first amount on one side ("beta" or "betb") of the first match of the player's group, said
/// yes to and its reply taken; the match sheet stays open.
inline void betOnTheGroupsFirstMatch(Journey& game, std::string_view side) {
    game.open("center_pvp_elite_group_select");
    game.tap("bet" + std::to_string(4 * GlobalData::$extreme_groupIndex));
    game.tap(side);
    game.tap("bet1_btn");
    game.tap("ok");
    game.wait(1);
    game.tapAt({5, 5});
}

/// Signed up, in round 0, on the sheet of the player's own match, with exactly the coin that a change of team costs.
inline std::string openOwnMatch(Journey& game, double start) {
    inRoundZero(game, start);
    game.open("center_pvp_elite_group_select");
    const std::string own = ownMatch(game);
    EXPECT_FALSE(own.empty());
    game.tap(own);
    game.server().editPlayer(Json::parse(R"({"coin": 50})"));
    game.player().set("coin", 50);
    return ownSide(game);
}

/// In the line-up that the change of team opened, sends the first team with its first hero in the second lane.
inline Value changeTheTeam(Journey& game) {
    moveToken(game, 1, onLane(1, 300));
    game.tap("btn_name_changeteam");
    game.tap("ok");
    game.settle();
    const auto changes = game.server().calls("user.extreme_change_team");
    return changes.empty() ? Value() : changes.back().params["team"];
}

/// What the tournament's replies change of the player: purses, VIP, the heroes and pieces that gifts bring, dust.
inline void expectRecordsAgree(Journey& game) {
    using namespace PlayerRecord;
    const Value client = game.player(), server = game.server().player();
    for (const std::string_view key : {coin, gold, vip_lv, vip_exp, mark, medal, score, energy})
        EXPECT_EQ(client[key], server[key]) << key;
    EXPECT_EQ(client[attrs][dust], server[attrs][dust]);
    // The client adds its own display fields to the heroes it holds.
    for (const std::string_view key : {avatars, my_equips}) EXPECT_EQ(client[key].keys(), server[key].keys()) << key;
}

}  // namespace TournamentJourney
