#include <gmock/gmock.h>

#include <set>

#include "core/json.h"
#include "core/strings.h"
#include "harness/server_process.h"

namespace {

Value lineUp(ServerProcess& server, int lanes) {
    const Value team = Value::array();
    for (const Value& key : server.player()["team"][0].elements()) {
        team.push(key ? Value::array({key, team.size() % lanes, 0.3}) : Value(""));
    }
    return team;
}

Value arenaFight(ServerProcess& server, const Value& rival, int rank) {
    return server.call("user.pk_combat_pvp",
                       Value::object({{"uid", rival}, {"rank", rank}, {"team", lineUp(server, 3)}, {"team_num", 0}}));
}

class Population : public ::testing::Test {
protected:
    ServerProcess server;
};

TEST_F(Population, PeopleAreMadeFromTheSeedWithWholeRecords) {
    // Whoever acts is someone of the zone; the record is whole the first time anything reads it.
    for (int i = 0; i < 6; ++i) server.post("/control/act", R"({"act": "rise_in_level", "zone": "1-01"})");
    const ServerProcess::HttpReply listed = server.post("/control/acts", "{}");
    ASSERT_EQ(listed.status, 200);
    const Value acts = Json::parse(listed.body);
    ASSERT_EQ(acts.size(), 6);
    for (const Value& act : acts.elements()) {
        const std::string uid = act["uid"].text();
        EXPECT_GE(uid.size(), 8u);
        EXPECT_LE(uid.size(), 10u);
        EXPECT_EQ(act["act"], "rise_in_level");
        const Value record = server.player(uid);
        EXPECT_EQ(record["zone"], "1-01");
        EXPECT_TRUE(record["name"].truthy());
        const Value leader = record["team"][0][0];
        EXPECT_TRUE(contains(leader.text(), "|"));
        EXPECT_TRUE(record["avatars"].has(leader));
    }
}

TEST_F(Population, TheSameSeedMakesTheSamePeople) {
    ServerProcess other;
    const auto someone = [](ServerProcess& process) {
        return Json::parse(process.post("/control/act", R"({"act": "rise_in_level", "zone": "1-02"})").body)["uid"];
    };
    EXPECT_EQ(someone(server), someone(other));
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
    EXPECT_EQ(act["code"], 72012);
    EXPECT_EQ(Json::parse(server.post("/control/acts", R"({"zone": "999-01"})").body).size(), 1);
    EXPECT_EQ(server.post("/control/act", R"({"act": "no_such_act"})").status, 500);
}

TEST_F(Population, LoggingInAgainMovesTheLastLogin) {
    server.setClock(server.clockMs() + 3'600'000);
    const Value act = Json::parse(server.post("/control/act", R"({"act": "log_in", "zone": "1-03"})").body);
    ASSERT_EQ(act["code"], 0);
    EXPECT_EQ(server.player(act["uid"].text())["login_time"].number(), server.clockMs());
}

TEST_F(Population, OthersActOnTheClockOnlyWhenToldTo) {
    server.makeAccount(ServerProcess::Start::named);
    server.advanceClock(3'600'000);
    server.call("user.get_coin");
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
    arenaFight(server, "r_8_0", 0);
    server.makeAccount(ServerProcess::Start::veteran);
    arenaFight(server, "r_8_0", 0);
    const Value fight = arenaFight(server, defender.uid, 5000)["data"];
    ASSERT_TRUE(fight["cpb_id"].truthy());
    const Value told = server.callAs(defender, "user.get_msg")["data"];
    EXPECT_EQ(told["new_num"], 1);
    EXPECT_EQ(told["pvp_msg"]["pvp"][0]["data"]["cpb_id"], fight["cpb_id"]);

    const Value replay = server.call("user.get_combat_playback", Value::object({{"cpb_id", fight["cpb_id"]}}))["data"];
    for (const char* key : {"seed", "sign", "orgin_team_a", "orgin_team_b", "users", "subtime", "def_th"}) {
        EXPECT_EQ(Json::stringify(replay[key]), Json::stringify(fight[key])) << key;
    }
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
    const int spent = coin - server.player()["coin"].integer();
    ASSERT_GT(spent, 0);

    const Value ranks = server.call("user.get_consume_ranks")["data"];
    EXPECT_EQ(ranks["my_coin_num"], spent);
    EXPECT_EQ(Json::stringify(ranks["fixed_gift"]), "[]");
    // A zone of thousands, many of whom spent lately: the ranking is full, and nobody is in it twice.
    const Value rows = ranks["rank_list"];
    ASSERT_EQ(rows.size(), 1000);
    std::set<std::string> uids;
    for (const Value& row : rows.elements()) {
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

}  // namespace
