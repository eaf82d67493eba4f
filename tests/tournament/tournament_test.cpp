#include "core/clock.h"
#include "core/json.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "net/operations.h"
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

/// The world's cycle starts a day before the server's day; sign-ups last two days, auditions and selection one each,
/// and a round half a day. From the server's first instant, `days` further on.
void moveTo(Journey& game, double days) {
    const double start = std::floor(game.server().clockMs() / kDayMs) * kDayMs - kDayMs;
    game.server().setClock(start + days * kDayMs);
    game.wait(1);
}

/// Loads the record as the front page does, which also sets the client's clock to the server's.
void loadRecord(Journey& game) {
    SendServiceAMFFun::send_user_get_my_extreme({}, [](const Value& reply) { $useExtreme = reply["data"]; });
    game.wait(1);
}

}  // namespace

TEST(Tournament, TheBracketShowsTheThirtyTwoWithTheOwnGroupAndBetNodesThatOpenMatches) {
    Journey game{Player::veteran};
    signUp(game);
    moveTo(game, 4.1);  // round 0
    loadRecord(game);
    ASSERT_EQ($useExtreme["phase"].text(), "battle");
    ASSERT_EQ($useExtreme["battle_info"]["users"].size(), 32);
    game.open("center_pvp_elite_group_select");
    game.shot("/tmp/tourn_bracket.png");
    // Nodes 1 to 4 are open bets, the later ones wait for their entrants.
    const int group = $extreme_groupIndex;
    EXPECT_TRUE(game.shows(std::string("bet") + std::to_string(4 * group)));
    EXPECT_FALSE(game.shows(std::string("replay") + std::to_string(4 * group)));
    game.tap("bet" + std::to_string(4 * group));
    EXPECT_EQ($tempExtremeBetLevel, 0);
    EXPECT_EQ($tempExtremeBetTeam.size(), 2);
    game.shot("/tmp/tourn_sheet.png");
    game.tap("beta");
    game.shot("/tmp/tourn_bet.png");
    const double gold = game.player()["gold"].number();
    game.tap("bet1_btn");
    game.shot("/tmp/tourn_bet_confirm.png");
    game.tap("ok");
    game.wait(1);
    game.shot("/tmp/tourn_bet_done.png");
    EXPECT_EQ(game.player()["gold"].number(), gold - 10000);
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]);
    EXPECT_TRUE($useExtreme["gamble"].isArray());
}
