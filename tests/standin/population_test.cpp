/*
 * Checks the people with whom a server fills its zones, and how they and the players act on one
 * another. Many tests have someone act by posting to /control/act, whose reply tells who acted,
 * with which code and what data, and /control/acts lists the acts so far. The results are then
 * compared with the records, messages, replays and rankings that players see. server.call and
 * server.player speak for the account made last, so a test that needs two players makes the
 * defender first and reaches him later with callAs.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/strings.h"
#include "harness/server_process.h"

namespace {

// The lane is the position modulo lanes, as size() is read before push adds the entry. Empty
// positions are pushed too and so count: with 3 lanes and position 1 empty, the hero at position 2
// still gets lane 2.
Value lineUp(ServerProcess& server, int lanes) {
    const Value team = Value::array();
    for (const Value& key : server.player()["team"][0].elements()) {
        team.push(key ? Value::array({key, team.size() % lanes, 0.3}) : Value(""));
    }
    return team;
}

// The team sent is the current player's, so the account made last is the attacker.
Value arenaFight(ServerProcess& server, const Value& rival, int rank) {
    return server.call("user.pk_combat_pvp",
                       Value::object({{"uid", rival}, {"rank", rank}, {"team", lineUp(server, 3)}, {"team_num", 0}}));
}

class Population : public ::testing::Test {
protected:
    // No account is made here: a zone has its people without any player, and the tests that need a
    // player make one themselves.
    ServerProcess server;
};

TEST_F(Population, PeopleAreMadeFromTheSeedWithWholeRecords) {
    // Whoever acts is someone of the zone; the record is whole the first time anything reads it.
    for (int i = 0; i < 6; ++i) server.post("/control/act", R"({"act": "rise_in_level", "zone": "1-01"})");
    const ServerProcess::HttpReply listed = server.post("/control/acts", "{}");
    ASSERT_EQ(listed.status, 200);
    const Value acts = Json::parse(listed.body);
    // The list keeps refused acts as well, so six posts give six entries whatever their codes.
    ASSERT_EQ(acts.size(), 6);
    for (const Value& act : acts.elements()) {
        const std::string uid = act["uid"].text();
        EXPECT_GE(uid.size(), 8u);
        EXPECT_LE(uid.size(), 10u);
        EXPECT_EQ(act["act"], "rise_in_level");
        const Value record = server.player(uid);
        EXPECT_EQ(record["zone"], "1-01");
        EXPECT_TRUE(record["name"].truthy());
        // The first place of the first team holds a hero's key, and that key must be found among
        // the record's own avatars.
        const Value leader = record["team"][0][0];
        EXPECT_TRUE(contains(leader.text(), "|"));
        EXPECT_TRUE(record["avatars"].has(leader));
    }
}

TEST_F(Population, TheSameSeedMakesTheSamePeople) {
    // A second server with the same default options. Each is asked for its first act only, since a
    // later choice could depend on what went before.
    ServerProcess other;
    const auto someone = [](ServerProcess& process) {
        return Json::parse(process.post("/control/act", R"({"act": "rise_in_level", "zone": "1-02"})").body)["uid"];
    };
    EXPECT_EQ(someone(server), someone(other));
}

TEST(PopulationInTraditionalCharacters, AServerForTheTraditionalEditionsNamesItsPeopleInThem) {
    ServerProcess server({.traditional = true});
    // Characters of the names' parts, as the two scripts write them.
    const auto holdsAny = [](const std::string& name, const std::vector<std::string>& characters) {
        // Each character is a string because it takes several bytes in UTF-8. A search for the
        // whole sequence cannot match across two neighbouring characters.
        return std::ranges::any_of(characters, [&](const std::string& character) { return contains(name, character); });
    };
    // The two lists run in parallel, and the forms in each pair differ; a character written alike
    // in both scripts would prove nothing.
    const std::vector<std::string> simplified{"风", "银", "鸣", "苍", "铁", "骑", "侠", "贤"};
    const std::vector<std::string> traditional{"風", "銀", "鳴", "蒼", "鐵", "騎", "俠", "賢"};
    int converted = 0;
    for (int i = 0; i < 30; ++i) {
        const Value act = Json::parse(server.post("/control/act", R"({"act": "rise_in_level", "zone": "1-02"})").body);
        const std::string name = server.player(act["uid"].text())["name"].text();
        EXPECT_FALSE(holdsAny(name, simplified)) << name;
        if (holdsAny(name, traditional)) ++converted;
    }
    // A name may hold none of these characters, so at least one converted name must turn up among
    // the 30, or the check for simplified ones could pass without having tested anything.
    EXPECT_GT(converted, 0);
}

TEST_F(Population, SomeoneAsksTheLatestPlayerForFriendship) {
    const auto ann = server.makeAccount(ServerProcess::Start::named);
    const Value act = Json::parse(server.post("/control/act", R"({"act": "ask_friendship", "zone": "1-01"})").body);
    ASSERT_EQ(act["code"], 0) << Json::stringify(act);
    EXPECT_EQ(act["data"]["fid"], ann.uid);
    EXPECT_EQ(server.player(ann.uid)["apply_num"], 1);
    // The act went through the operation, and nobody else became the current player.
    EXPECT_EQ(server.player()["uid"], ann.uid);
}

TEST_F(Population, AnActThatCannotHappenIsListedWithItsRefusal) {
    // In a zone with nobody real, nobody can be asked for friendship.
    const Value act = Json::parse(server.post("/control/act", R"({"act": "ask_friendship", "zone": "999-01"})").body);
    // An act that is refused still answers with a body that carries the operation's code, while an
    // unknown act fails as a request, with status 500.
    EXPECT_EQ(act["code"], 72012);
    EXPECT_EQ(Json::parse(server.post("/control/acts", R"({"zone": "999-01"})").body).size(), 1);
    EXPECT_EQ(server.post("/control/act", R"({"act": "no_such_act"})").status, 500);
}

TEST_F(Population, LoggingInAgainMovesTheLastLogin) {
    server.setClock(server.clockMs() + 3'600'000);
    const Value act = Json::parse(server.post("/control/act", R"({"act": "log_in", "zone": "1-03"})").body);
    ASSERT_EQ(act["code"], 0);
    // Exact to the millisecond, which needs the server's clock to stand still between the act and
    // this read.
    EXPECT_EQ(server.player(act["uid"].text())["login_time"].number(), server.clockMs());
}

TEST_F(Population, OthersActOnTheClockOnlyWhenToldTo) {
    server.makeAccount(ServerProcess::Start::named);
    server.advanceClock(3'600'000);
    server.call("user.get_coin");
    // Both halves of the test take the same steps, an hour's advance and then one request, so the
    // switch is what tells them apart: no acts before it, and one to eight after.
    EXPECT_EQ(Json::parse(server.post("/control/acts", "{}").body).size(), 0);

    server.post("/control/others_act", R"({"on": true})");
    server.advanceClock(3'600'000);
    server.call("user.get_coin");
    const Value acts = Json::parse(server.post("/control/acts", "{}").body);
    // An hour of a zone of thousands brings many acts, but only a few at once.
    EXPECT_GT(acts.size(), 0);
    EXPECT_LE(acts.size(), 8);
}

TEST_F(Population, TheFirstRivalIsTheRobotThatTheClientMakesUp) {
    server.makeAccount(ServerProcess::Start::veteran);
    const Value reply = arenaFight(server, "r999999999_6_0", 0);
    EXPECT_EQ(reply["return_code"], 0) << Json::stringify(reply);
}

TEST_F(Population, AnArenaFightIsKeptForItsReplaysAndTheDefenderIsTold) {
    const auto defender = server.makeAccount(ServerProcess::Start::veteran);
    // After such a first fight a player has a place in the arena; the attacker below goes through
    // the same step before the fight that counts.
    arenaFight(server, "r_8_0", 0);
    server.makeAccount(ServerProcess::Start::veteran);
    arenaFight(server, "r_8_0", 0);
    const Value fight = arenaFight(server, defender.uid, 5000)["data"];
    ASSERT_TRUE(fight["cpb_id"].truthy());
    const Value told = server.callAs(defender, "user.get_msg")["data"];
    // One new message, although the list holds two notes: the defender's own fight, at index 0,
    // does not count as new.
    EXPECT_EQ(told["new_num"], 1);
    // After the note of the defender's own first fight.
    EXPECT_EQ(told["pvp_msg"]["pvp"][1]["data"]["cpb_id"], fight["cpb_id"]);

    const Value replay = server.call("user.get_combat_playback", Value::object({{"cpb_id", fight["cpb_id"]}}))["data"];
    // The replay must bring these members back just as the fight's own reply gave them, or the
    // client would show another fight than the one that took place.
    for (const char* key : {"seed", "sign", "orgin_team_a", "orgin_team_b", "users", "subtime", "def_th"}) {
        EXPECT_EQ(Json::stringify(replay[key]), Json::stringify(fight[key])) << key;
    }
    // With ebi in the request, the fight comes nested under combat instead of at the top of the
    // data.
    const Value bracket =
        server.call("user.get_combat_playback", Value::object({{"cpb_id", fight["cpb_id"]}, {"ebi", 3}}))["data"];
    EXPECT_EQ(bracket["combat"]["seed"], fight["seed"]);
    EXPECT_EQ(server.call("user.get_combat_playback", Value::object({{"cpb_id", "c1"}}))["return_code"], 72315);
}

TEST_F(Population, TheSpendingRankingListsTheZonesBiggestSpendersFromTheLedger) {
    server.makeAccount(ServerProcess::Start::veteran);
    const int coin = server.player()["coin"].integer();
    const Value slots = server.player()["attrs"]["avatar_len"];
    ASSERT_EQ(server.call("user.expand_avatar_len", Value::object({{"avatar_len", slots}}))["return_code"], 0);
    // Taken as a difference, so the test holds whatever the slots cost.
    const int spent = coin - server.player()["coin"].integer();
    ASSERT_GT(spent, 0);

    const Value ranks = server.call("user.get_consume_ranks")["data"];
    EXPECT_EQ(ranks["my_coin_num"], spent);
    // Compared as JSON text, which tells an empty list from null and from an empty object.
    EXPECT_EQ(Json::stringify(ranks["fixed_gift"]), "[]");
    // A zone of thousands, many of whom spent lately: the ranking is full, and nobody is in it twice.
    const Value rows = ranks["rank_list"];
    ASSERT_EQ(rows.size(), 1000);
    std::set<std::string> uids;
    for (const Value& row : rows.elements()) {
        // insert returns false in second for a uid that is already in the set, so a repeated
        // person fails here.
        EXPECT_TRUE(uids.insert(row["uid"].text()).second);
        EXPECT_EQ(row["zone"], "1-01");
        EXPECT_TRUE(row["name"].truthy());
        EXPECT_TRUE(row["lv"].integer() >= 1 && row["vip_lv"].isNumber());
        EXPECT_TRUE(contains(row["avatar"]["aid"].text(), "|")) << Json::stringify(row);
    }
    // The records behind the rows agree with them.
    const Value first = server.player(rows[0]["uid"].text());
    EXPECT_EQ(first["name"], rows[0]["name"]);
    EXPECT_EQ(first["lv"], rows[0]["lv"]);
    EXPECT_EQ(first["team"][0][0], rows[0]["avatar"]["aid"]);
}

TEST_F(Population, TheSpendingRankingIsReadAnewOnceSomeoneSpends) {
    server.makeAccount(ServerProcess::Start::veteran);
    // This first read matters: a ranking worked out now and kept would still say 0 after the
    // purchase below.
    EXPECT_EQ(server.call("user.get_consume_ranks")["data"]["my_coin_num"], 0);
    const Value slots = server.player()["attrs"]["avatar_len"];
    // Refused for want of coin, and so spending nothing, and then bought.
    server.editPlayer(Value::object({{"coin", 0}}));
    ASSERT_NE(server.call("user.expand_avatar_len", Value::object({{"avatar_len", slots}}))["return_code"], 0);
    EXPECT_EQ(server.call("user.get_consume_ranks")["data"]["my_coin_num"], 0);
    server.editPlayer(Value::object({{"coin", 5000}}));
    // The size in slots still holds good, because the refused purchase enlarged nothing.
    ASSERT_EQ(server.call("user.expand_avatar_len", Value::object({{"avatar_len", slots}}))["return_code"], 0);
    const Value ranks = server.call("user.get_consume_ranks")["data"];
    EXPECT_EQ(ranks["my_coin_num"], 5000 - server.player()["coin"].integer());
    EXPECT_GT(ranks["my_coin_num"].number(), 0);
}

TEST_F(Population, SomeoneOfTheArenaAttacksAPlayersPlaceAndTheDefenderIsTold) {
    const auto defender = server.makeAccount(ServerProcess::Start::veteran);
    arenaFight(server, "r_8_0", 0);
    const int rank = server.player()["records"]["current_rank"].integer();
    ASSERT_GT(rank, 0);

    // Whoever acts may hold no place in the arena; someone who does attacks soon.
    Value act;
    // act starts out null, so its code is not 0 and the first try is made. The loop ends at the
    // first success, which leaves the defender exactly one attack to be told of; the refused tries
    // must leave him no message.
    for (int tries = 0; tries < 60 && act["code"] != 0; ++tries)
        act = Json::parse(server.post("/control/act", R"({"act": "attack_arena_place", "zone": "1-01"})").body);
    ASSERT_EQ(act["code"], 0) << Json::stringify(act);
    EXPECT_EQ(act["method"], "user.pk_combat_pvp");
    EXPECT_EQ(act["data"]["uid"], defender.uid);
    EXPECT_EQ(act["data"]["rank"], rank);

    const Value told = server.callAs(defender, "user.get_msg")["data"]["pvp_msg"]["pvp"];
    ASSERT_EQ(told.size(), 2) << "the defender's own first fight, and the attack";
    EXPECT_EQ(told[1]["data"]["cpb_id"], act["data"]["cpb_id"]);
    const Value replay =
        server.callAs(defender, "user.get_combat_playback", Value::object({{"cpb_id", act["data"]["cpb_id"]}}))["data"];
    EXPECT_EQ(replay["sign"], act["data"]["sign"]);
    // user_a is the attacker and user_b the defender, and each entry begins with the uid.
    EXPECT_EQ(replay["users"]["user_a"][0], act["uid"]);
    EXPECT_EQ(replay["users"]["user_b"][0], defender.uid);
    // The attacker's record counts the fight, as a player's own would.
    EXPECT_GE(server.player(act["uid"].text())["attrs"]["pvp_count"].integer(), 2);
}

TEST_F(Population, SpendingAndToppingUpGoThroughTheLedgers) {
    const Value topUp = Json::parse(server.post("/control/act", R"({"act": "top_up", "zone": "1-02"})").body);
    ASSERT_EQ(topUp["code"], 0) << Json::stringify(topUp);
    EXPECT_GT(server.player(topUp["uid"].text())["attrs"]["pay_money"].number(), 0);

    // Someone without coin buys some first.
    const Value spend = Json::parse(server.post("/control/act", R"({"act": "spend_coin", "zone": "1-02"})").body);
    ASSERT_EQ(spend["code"], 0) << Json::stringify(spend);
    const Value spender = server.player(spend["uid"].text());
    // The coin went on an energy refill, so this person's count of refills stands at 1.
    EXPECT_EQ(spender["records"]["energy_times"], 1);
    EXPECT_EQ(spender["coin"], spend["data"]["coin"]);

    // What an act spends is in the ledger that the rankings read.
    const auto ann = server.makeAccount(ServerProcess::Start::veteran);
    // With a uid in the request, that character does the act, here the current player, whose own
    // total the ranking's reply gives. A new account has spent nothing before, so the total equals
    // what this one act spent.
    const Value own = Json::parse(
        server.post("/control/act", Json::stringify(Value::object({{"act", "spend_coin"}, {"uid", ann.uid}}))).body);
    ASSERT_EQ(own["code"], 0) << Json::stringify(own);
    EXPECT_EQ(server.call("user.get_consume_ranks")["data"]["my_coin_num"], own["data"]["spent"]);
}

TEST_F(Population, EveryBoutOfAPeakMatchIsKeptForItsReplaysAndBothSidesKeepTheMatch) {
    // Three squads of five take the keys 0 to 14 in order: slot 4 of squad 2 gets key 2 * 5 + 4 =
    // 14. No hero is used twice, and at() throws if the record has fewer than 15. Within a squad
    // the lanes run 0, 1, 0, 1, 0.
    const auto squadsOf = [](const Value& player) {
        const Value squads = Value::array();
        const std::vector<std::string> keys = player["avatars"].keys();
        for (int squad = 0; squad < 3; ++squad) {
            const Value entries = Value::array();
            for (int slot = 0; slot < 5; ++slot) entries.push(Value::array({keys.at(squad * 5 + slot), slot % 2, 0.3}));
            squads.push(entries);
        }
        return squads;
    };
    const auto defender = server.makeAccount(ServerProcess::Start::veteran);
    // Done while the defender is still the current player; after the next makeAccount the same
    // call would save the attacker's squads.
    const Value saved = server.call("user.set_defensive_squad", Value::object({{"teams", squadsOf(server.player())}}));
    ASSERT_EQ(saved["return_code"], 0);
    // Saved squads hold a place, and an attack names the place that it aims at.
    const Value place = saved["data"]["my_rank"];
    server.makeAccount(ServerProcess::Start::veteran);
    const Value match = server.call(
        "user.pk_combat_cross_server_pvp",
        Value::object(
            {{"uid", defender.uid}, {"zone", defender.zone}, {"rank", place}, {"teams", squadsOf(server.player())}}));
    ASSERT_EQ(match["return_code"], 0) << Json::stringify(match);
    const Value bouts = match["data"]["combat_res"];
    ASSERT_EQ(bouts.size(), 3);

    const Value kept = server.call("user.get_msg")["data"]["pvp_msg"]["server_pvp"];
    ASSERT_EQ(kept.size(), 1);
    const Value record = kept[0]["data"];
    EXPECT_EQ(record["rival_uid"], defender.uid);
    EXPECT_EQ(record["sign"], match["data"]["finally_sign"]);
    // Entry i of cpb_ids and of teams_info belongs to bout i, so the order of the bouts must be
    // kept in the record.
    for (int i = 0; i < bouts.size(); ++i) {
        const Value bout = bouts[i];
        EXPECT_EQ(record["cpb_ids"][i], bout["cpb_id"]);
        EXPECT_EQ(record["teams_info"][i][0], bout["sign"]);
        EXPECT_EQ(record["teams_info"][i][1].size(), 5);
        const Value replay =
            server.call("user.get_combat_playback", Value::object({{"cpb_id", bout["cpb_id"]}}))["data"];
        for (const char* key : {"seed", "sign", "orgin_team_a", "orgin_team_b", "users", "subtime"})
            EXPECT_EQ(Json::stringify(replay[key]), Json::stringify(bout[key])) << key;
        EXPECT_EQ(replay["users"]["user_b"][0], defender.uid);
    }
    // The defender keeps the same match from the other side.
    const Value theirs = server.callAs(defender, "user.get_msg")["data"]["pvp_msg"]["server_pvp"][0]["data"];
    // The sign depends on the side that keeps the record: a match with sign 1 in the attacker's
    // reply must stand as 2 here, and otherwise as 1.
    EXPECT_EQ(theirs["sign"], match["data"]["finally_sign"] == 1 ? 2 : 1);
    EXPECT_EQ(Json::stringify(theirs["cpb_ids"]), Json::stringify(record["cpb_ids"]));
    // Entries 1 and 2 are the two teams of a bout, and they change places between the records:
    // what stands at 1 for the defender stands at 2 for the attacker.
    EXPECT_EQ(Json::stringify(theirs["teams_info"][0][1]), Json::stringify(record["teams_info"][0][2]));
}

}  // namespace
