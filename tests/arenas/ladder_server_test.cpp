// The server's ladder, its battle messages and the holders of fragments, without the client.

#include <gmock/gmock.h>

#include "core/json.h"
#include "core/strings.h"
#include "harness/server_process.h"

using testing::Lt;

namespace {

// Places in the data of a get_rank_list reply. A row of rivals, attackers or losers holds in turn
// the rank, the uid or robot id, the name, the team and the level.
constexpr int kOwnRank = 0, kRivals = 1, kAttackers = 2, kWinners = 3, kLosers = 4, kMarks = 5;

// Builds the line-up that a fight sends from the account's first stored team. An empty slot
// becomes "" instead of being left out, so the team's size is the slot's index: slots 0 to 5 get
// 0, 1, 2, 0, 1, 2 as their second entry.
Value teamOf(ServerProcess& server, const ServerProcess::Account& account) {
    const Value team = Value::array();
    for (const Value& key : server.player(account.uid)["team"][0].elements())
        team.push(key ? Value::array({key, team.size() % 3, 0.3}) : Value(""));
    return team;
}

/// By default far stronger than any robot or veteran.
void train(ServerProcess& server, const ServerProcess::Account& account, int hp = 9'000'000, int attack = 90'000) {
    // A const Value still lets its contents change, so heroes can be filled here. The first team's
    // heroes are the ones named, and empty slots are skipped because they have no key.
    const Value heroes = Value::object();
    for (const Value& key : server.player(account.uid)["team"][0].elements()) {
        if (key) heroes.set(key, Value::object({{"hp", hp}, {"ap", attack}}));
    }
    server.editPlayer(Value::object({{"avatars", heroes}}), account.uid);
}

// Sends one fight and returns the whole reply, so callers read "data" themselves. The team is read
// from the server anew at each call. The tests take a "sign" of 1 as a win for the one who
// attacks.
Value attack(ServerProcess& server, const ServerProcess::Account& who, const Value& uid, const Value& rank) {
    return server.callAs(who, "user.pk_combat_pvp",
                         Value::object({{"uid", uid}, {"rank", rank}, {"team", teamOf(server, who)}, {"team_num", 0}}));
}

std::vector<int> ranksOf(const Value& rows) {
    std::vector<int> ranks;
    for (const Value& row : rows.elements()) ranks.push_back(row[0].integer());
    return ranks;
}

}  // namespace

TEST(LadderServer, AnUnrankedPlayerSeesTheLaddersEndAndItsRobotsWithTheirTiers) {
    ServerProcess server;
    const ServerProcess::Account player = server.makeAccount(ServerProcess::Start::veteran);
    const Value reply = server.callAs(player, "user.get_rank_list", Value::object({{"note", "kept"}}));
    ASSERT_EQ(reply["return_code"], 0) << reply;
    EXPECT_EQ(reply["params"]["note"], "kept") << "every reply echoes what was sent";

    const Value ladder = reply["data"];
    EXPECT_EQ(ladder[kOwnRank], 99999);
    // Rank 99999 stands for having no place, not for a place so far down.
    EXPECT_EQ(server.player(player.uid)["attrs"]["pvp_count"], 0) << "a new character has not fought yet";
    // The nearest three, then farther apart.
    EXPECT_EQ(ranksOf(ladder[kRivals]), (std::vector<int>{5000, 4999, 4998, 4898, 4798, 4698, 4598, 4498}));
    // Rank 5000 is in the last tier; its robots turn through the tier's list by rank.
    EXPECT_EQ(ladder[kRivals][0][1], "r_8_0");
    EXPECT_EQ(ladder[kRivals][1][1], "r_8_1");
    EXPECT_EQ(ladder[kRivals][0][4], 13);
    EXPECT_TRUE(ladder[kAttackers].empty());
    EXPECT_EQ(ranksOf(ladder[kWinners]), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ladder[kLosers].empty()) << "nobody stands below one who has no rank";
    EXPECT_EQ(ladder[kMarks], server.player(player.uid)["mark"]);
}

// Both players first win a place of their own, then the lower one beats the upper one. The ranks
// must change hands, and both records must tell of the same fight.
TEST(LadderServer, AWinTakesTheRankAndBothSidesKeepADatedMessageWithAPlaybackAndTheLoserSeesHisAttacker) {
    ServerProcess server;
    const ServerProcess::Account defender = server.makeAccount(ServerProcess::Start::veteran, "Dora");
    const ServerProcess::Account attacker = server.makeAccount(ServerProcess::Start::veteran, "Abe");
    train(server, attacker);
    train(server, defender);
    // Each earns a place with a first fight at the lowest rank that a robot holds.
    ASSERT_EQ(attack(server, attacker, "r999999999_6_0", 0)["data"]["sign"], 1);
    // The order decides who stands higher: once the attacker holds the lowest place, the lowest
    // one left to a robot is farther up, and the defender gets that one.
    ASSERT_EQ(attack(server, defender, "r999999999_6_0", 0)["data"]["sign"], 1);
    // Weakened only now, because the defender needed his strength to win a place. With 1 hp and 1
    // attack he loses the fight below.
    train(server, defender, 1, 1);
    const Value defenderRank = server.player(defender.uid)["records"]["current_rank"];
    const Value attackerRank = server.player(attacker.uid)["records"]["current_rank"];
    // The attacker must stand below, or beating the defender would give him nothing to climb to.
    ASSERT_LT(defenderRank.integer(), attackerRank.integer());

    const Value before = server.callAs(attacker, "user.get_rank_list")["data"];
    // Stays empty when no rival has the defender's uid, which the assertion after the loop
    // catches.
    Value offered;
    for (const Value& row : before[kRivals].elements()) {
        if (row[1].text() == defender.uid) offered = row;
    }
    ASSERT_TRUE(offered) << "the player just above is among the rivals";
    EXPECT_EQ(offered[2], "Dora");
    EXPECT_FALSE(offered[3].empty()) << "the team";

    // A minute passes between the fights, so the date checked below cannot be that of the first
    // one.
    server.advanceClock(60'000);
    const Value fight = attack(server, attacker, defender.uid, defenderRank)["data"];
    ASSERT_EQ(fight["sign"], 1);
    // Winner and loser swap places, and nobody else moves.
    EXPECT_EQ(server.player(attacker.uid)["records"]["current_rank"], defenderRank);
    EXPECT_EQ(server.player(defender.uid)["records"]["current_rank"], attackerRank);

    // Messages stand oldest first, so own[1] is the fight just won.
    const Value own = server.callAs(attacker, "user.get_msg")["data"]["pvp_msg"]["pvp"];
    ASSERT_EQ(own.size(), 2) << "the first fight and this one";
    EXPECT_EQ(own[1]["mtype"], 72318);
    EXPECT_EQ(own[1]["data"]["name"], "Dora");
    EXPECT_EQ(own[1]["data"]["rank"], defenderRank);
    EXPECT_EQ(own[1]["time"], Value::date(server.clockMs()));
    const Value playback =
        server.callAs(attacker, "user.get_combat_playback", Value::object({{"cpb_id", own[1]["data"]["cpb_id"]}}));
    // The message's cpb_id leads to the stored fight, and an equal seed shows that it is the same
    // one.
    EXPECT_EQ(playback["data"]["seed"], fight["seed"]);

    // The defender has two fights behind him, the one he started and the one he suffered, and just
    // the second counts as new.
    const Value told = server.callAs(defender, "user.get_msg")["data"];
    EXPECT_EQ(told["new_num"], 1) << "the own fights are no news";
    const Value after = server.callAs(defender, "user.get_rank_list")["data"];
    ASSERT_EQ(after[kAttackers].size(), 1);
    // The team is copied from the row itself, so what this compares is the rank, uid, name and
    // level. The attacker is listed at the rank he took.
    EXPECT_EQ(after[kAttackers][0], Value::array({defenderRank, attacker.uid, "Abe", after[kAttackers][0][3],
                                                  server.player(attacker.uid)["lv"]}));
    // Seen from the winner, the beaten player now stands below, at the rank that the winner left.
    const Value losers = server.callAs(attacker, "user.get_rank_list")["data"][kLosers];
    ASSERT_FALSE(losers.empty());
    EXPECT_EQ(losers[0],
              Value::array({attackerRank, defender.uid, "Dora", losers[0][3], server.player(defender.uid)["lv"]}));
}

TEST(LadderServer, FragmentHoldersArePlayersWithPartsAndRobotsNearTheLevel) {
    ServerProcess server;
    const ServerProcess::Account holder = server.makeAccount(ServerProcess::Start::veteran, "Hal");
    // One count above zero among the four is enough to make this player a holder.
    server.editPlayer(Json::parse(R"({"fragment": {"equips": {"E_6003_4": [0, 2, 0, 0]}}})"), holder.uid);
    const ServerProcess::Account empty = server.makeAccount(ServerProcess::Start::veteran, "Empty");
    // A record whose equips are null counts as holding nothing, and must not break the search
    // either.
    server.editPlayer(Json::parse(R"({"fragment": {"equips": null}})"), empty.uid);
    const ServerProcess::Account player = server.makeAccount(ServerProcess::Start::veteran);
    server.editPlayer(Value::object({{"lv", 20}}), player.uid);

    const Value candidates = server.callAs(player, "user.get_fragment_users")["data"];
    // The player with parts, and the two robots of the last tier; the others are too strong.
    ASSERT_EQ(candidates.size(), 3) << candidates;
    EXPECT_EQ(candidates[0][0], holder.uid) << "only those who hold a part";
    EXPECT_EQ(candidates[0][1], "Hal");
    // Starts at 1 because the holder comes first and the robots follow. With the player at level
    // 20, a robot of level 23 passes and one of 24 fails.
    for (int i = 1; i < candidates.size(); ++i) {
        EXPECT_TRUE(candidates[i][0].text().starts_with("b_")) << candidates[i];
        EXPECT_THAT(candidates[i][2].integer(), Lt(20 + 4)) << "no robot far above the player";
    }
}
