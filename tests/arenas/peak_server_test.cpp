/*
 * Drives the peak arena's calls against a running server and checks the replies and the places
 * that result. A newcomer gets a place by saving defensive squads, and only then can the tests
 * attack the place above. Plain calls speak for the account made last, so the test with two
 * accounts reaches the first one through callAs. The other test moves the server's clock forward,
 * first past the cool-down and then into the closed hours, so its steps depend on their order.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/json.h"
#include "core/strings.h"
#include "harness/server_process.h"
#include "rules/tables.h"

namespace {

// In the order named: the uid does not hold the place given, the attack comes before the cool-down
// has run out, and the call falls into the closed hours.
constexpr int kRankChanged = 72308, kCoolingDown = 72402, kNotOpen = 72009;

/// Three squads of two of the current player's heroes, one on each lane.
Value squadsOf(const Value& player, int offset = 0) {
    // Six heroes in a row are taken from the offset on, so the player needs offset + 6 of them;
    // with fewer, at() throws. Offset 1 gives squads that differ from those of offset 0 though
    // they share five heroes.
    const std::vector<std::string> keys = player["avatars"].keys();
    const Value squads = Value::array();
    for (int squad = 0; squad < 3; ++squad) {
        squads.push(Value::array({Value::array({keys.at(offset + 2 * squad), 0, 0.3}),
                                  Value::array({keys.at(offset + 2 * squad + 1), 1, 0.3}), "", "", ""}));
    }
    return squads;
}

class PeakServer : public ::testing::Test {
protected:
    // 0 stands for a player without a place, as before the first squads are saved.
    int place() { return server.call("user.get_cross_server_rank_list")["data"]["my_rank"].integer(); }

    // Attacks with squads of the account made last, so uid, zone and rank must all come from the
    // same row of the rank list.
    Value attack(const Value& uid, const Value& zone, int rank) {
        return server.call(
            "user.pk_combat_cross_server_pvp",
            Value::object({{"uid", uid}, {"zone", zone}, {"rank", rank}, {"teams", squadsOf(server.player())}}));
    }

    ServerProcess server;
};

}  // namespace

TEST_F(PeakServer, SavedSquadsTakeTheLastRobotsPlaceAndAWinSwapsPlacesWithTheRival) {
    const auto attacker = server.makeAccount(ServerProcess::Start::veteran);
    EXPECT_EQ(place(), 0);
    // Taken now because server.player() is the defender once the second account exists. The same
    // squads serve as the attack and are compared with the server's copy at the end.
    const Value attackSquads = squadsOf(server.player());
    ASSERT_EQ(server.call("user.set_defensive_squad", Value::object({{"teams", attackSquads}}))["return_code"], 0);
    const int attackerPlace = place();
    EXPECT_GT(attackerPlace, 10);
    // Saving again keeps the place.
    server.call("user.set_defensive_squad", Value::object({{"teams", squadsOf(server.player(), 1)}}));
    EXPECT_EQ(place(), attackerPlace);

    // The next newcomer takes the robot's place above.
    const auto defender = server.makeAccount(ServerProcess::Start::veteran);
    const Value defence = squadsOf(server.player());
    server.call("user.set_defensive_squad", Value::object({{"teams", defence}}));
    const int defenderPlace = place();
    // The two places are neighbours, which the rank changes of 1 and -1 in the match records rely
    // on.
    ASSERT_EQ(defenderPlace, attackerPlace - 1);

    const auto as = [&](std::string_view method, const Value& params = Value::object()) {
        return server.callAs(attacker, method, params);
    };
    // Hides the fixture's attack, which would speak for the defender, the account made last.
    const auto attack = [&](const Value& uid, int rank) {
        return as("user.pk_combat_cross_server_pvp",
                  Value::object({{"uid", uid}, {"zone", defender.zone}, {"rank", rank}, {"teams", attackSquads}}));
    };
    const auto ownPlace = [&] { return as("user.get_cross_server_rank_list")["data"]["my_rank"].integer(); };

    // The rival's place is offered, with what it defends with.
    const Value offered = as("user.get_cross_server_rank_list")["data"]["rank_list"];
    bool seen = false;
    // A row holds the place, the zone and the uid, in that order.
    for (const Value& row : offered.elements()) seen = seen || (row[2] == defender.uid && row[0] == defenderPlace);
    EXPECT_TRUE(seen) << Json::stringify(offered);
    const Value place = Value::object({{"uid", defender.uid}, {"zone", defender.zone}, {"rank", defenderPlace}});
    const Value info = as("user.get_cross_server_pvp_info", place);
    ASSERT_EQ(info["return_code"], 0) << Json::stringify(info);
    EXPECT_EQ(info["data"]["team_list"].size(), 3);
    // The server names a hero by the part of its key before the bar, so the key is cut before the
    // two are compared.
    EXPECT_EQ(info["data"]["team_list"][0][0][0].text(), field(defence[0][0][0].text(), "|", 0));
    EXPECT_EQ(info["data"]["team_list"][0][2], "");
    // There is no earlier attack to give back yet; after the match the same call returns its
    // squads.
    EXPECT_FALSE(info["data"]["my_attack_squad"].exists());

    // A place that someone else holds now is refused, and so is a robot's uid for a player's place.
    EXPECT_EQ(attack(defender.uid, defenderPlace - 1)["return_code"], kRankChanged);
    EXPECT_EQ(attack("r_3_0", defenderPlace)["return_code"], kRankChanged);

    const Value match = attack(defender.uid, defenderPlace);
    ASSERT_EQ(match["return_code"], 0) << Json::stringify(match);
    // The fight may end either way, so each expectation from here on has a value for both. With
    // places 50 and 49, a win leaves the attacker on 49 and the defender on 50, and a defeat moves
    // nobody.
    const bool won = match["data"]["finally_sign"] == 1;
    EXPECT_EQ(ownPlace(), won ? defenderPlace : attackerPlace);
    EXPECT_EQ(match["data"]["current_rank"], won ? defenderPlace : attackerPlace);
    EXPECT_EQ(server.call("user.get_cross_server_rank_list")["data"]["my_rank"], won ? attackerPlace : defenderPlace);
    const Value record = as("user.get_msg")["data"]["pvp_msg"]["server_pvp"][0]["data"];
    // The change is counted in places climbed: the winner of a neighbour's place gets 1, the loser
    // -1, and after a failed attack both records hold 0.
    EXPECT_EQ(record["rank"], won ? 1 : 0);
    const Value theirs = server.call("user.get_msg")["data"]["pvp_msg"]["server_pvp"][0]["data"];
    EXPECT_EQ(theirs["rank"], won ? -1 : 0);

    // The attack's squads come back with the next look at a place, and a card counts the wins.
    const Value again = as(
        "user.get_cross_server_pvp_info",
        Value::object({{"uid", defender.uid}, {"zone", defender.zone}, {"rank", won ? attackerPlace : defenderPlace}}));
    EXPECT_EQ(Json::stringify(again["data"]["my_attack_squad"]), Json::stringify(attackSquads));
    // Asked by the defender about the attacker, so the place is the attacker's present one.
    const Value card = server.call(
        "user.get_server_pvp_userinfo",
        Value::object({{"uid", attacker.uid}, {"zone", attacker.zone}, {"rank", won ? defenderPlace : attackerPlace}}));
    ASSERT_EQ(card["return_code"], 0) << Json::stringify(card);
    EXPECT_EQ(card["data"]["server_pvp_win_count"], won ? 1 : 0);
}

TEST_F(PeakServer, TheCoolDownAndTheClosedHoursRefuseAndEveryReplyEchoesItsParameters) {
    server.makeAccount(ServerProcess::Start::veteran);
    server.call("user.set_defensive_squad", Value::object({{"teams", squadsOf(server.player())}}));
    const int own = place();
    // The newcomer's neighbour above is the target, and the whole row is kept because the later
    // calls need its zone and uid as well.
    const Value robotPlace = Value(own - 1);
    const Value offered = server.call("user.get_cross_server_rank_list")["data"]["rank_list"];
    Value robot;
    for (const Value& row : offered.elements()) {
        if (row[0] == robotPlace) robot = row;
    }
    ASSERT_TRUE(robot.exists()) << Json::stringify(offered);

    for (const char* method : {"user.get_cross_server_rank_list", "user.get_cross_server_pvp_rank_info"}) {
        const Value reply = server.call(method, Value::object({{"tag", "echo"}}));
        EXPECT_EQ(reply["params"]["tag"], "echo") << method;
    }
    // The tag means nothing to the methods; it is there to be found again under params in the
    // reply.
    const Value asked = Value::object({{"uid", robot[2]}, {"zone", robot[1]}, {"rank", robot[0]}, {"tag", "echo"}});
    for (const char* method : {"user.get_cross_server_pvp_info", "user.get_server_pvp_userinfo"}) {
        const Value reply = server.call(method, asked);
        EXPECT_EQ(reply["return_code"], 0) << method;
        EXPECT_EQ(reply["params"]["tag"], "echo") << method;
    }

    server.call("user.set_server_pvp_cd");
    EXPECT_EQ(attack(robot[2], robot[1], robot[0].integer())["return_code"], kCoolingDown);
    // One millisecond over five minutes, by which time the cool-down must have ended.
    server.advanceClock(5 * 60 * 1000 + 1);
    const Value match = attack(robot[2], robot[1], robot[0].integer());
    EXPECT_EQ(match["return_code"], 0) << Json::stringify(match);

    // Into the closed hours of the cycle: what attacks, ranks or changes squads is refused.
    const Value schedule = server.tables()["system_simple"]["cross_pvp"]["cross_server_pvp"];
    // The table gives the cycle in days and the closed time in hours, while the server's clock
    // runs in milliseconds.
    const double cycleMs = 86400'000.0 * schedule[3].number(), closedMs = 3600'000.0 * schedule[4].number();
    const double anchorMs = Rules::secondsOf(schedule[2]) * 1000;
    const double intoCycle = std::fmod(server.clockMs() - anchorMs, cycleMs);
    // Lands one minute after closing. With a cycle of 7 days and 2 closed hours, closing comes
    // 597600000 ms into the cycle; from 100000000 ms in, the clock moves on by 497660000.
    server.advanceClock(cycleMs - closedMs - intoCycle + 60'000);
    // The same parameters were answered with 0 above, before the clock moved.
    EXPECT_EQ(server.call("user.get_cross_server_pvp_info", asked)["return_code"], kNotOpen);
    EXPECT_EQ(server.call("user.get_cross_server_pvp_rank_info")["return_code"], kNotOpen);
    EXPECT_EQ(
        server.call("user.set_defensive_squad", Value::object({{"teams", squadsOf(server.player())}}))["return_code"],
        kNotOpen);
    EXPECT_EQ(server.call("user.get_cross_server_rank_list")["return_code"], 0) << "the tab still lists";
}
