/*
 * Sends hero requests straight to a server process, without the client in between, to show that
 * the server keeps the rules by itself. The fixture gives each test a new veteran account with
 * heroes prepared for the single cases. The tests then check reply codes, experience gained and
 * fostered values.
 */
#include <gmock/gmock.h>

#include <set>

#include "core/json.h"
#include "core/strings.h"
#include "harness/server_process.h"

namespace {

struct HeroServer : testing::Test {
    HeroServer() {
        server.makeAccount(ServerProcess::Start::veteran);
        // Hero 904 has a fostering to decide and 906 a drawn talent. The draw names A_1060_5|906
        // while the hero is A_1060_6|906, so a comparison of whole keys would miss that it belongs
        // to him.
        server.editPlayer(Json::parse(R"({"avatars": {
            "A_1035_3|901": {"lv": 30, "slv": 1, "exp": 0}, "A_1029_4|902": {"lv": 1, "slv": 1, "exp": 0},
            "A_1029_4|903": {"lv": 1, "slv": 1, "exp": 0, "phase": 1}, "A_1095_5|904": {"lv": 1, "slv": 1},
            "A_3001_1|905": {"lv": 1, "slv": 1}, "A_1060_6|906": {"lv": 1, "slv": 1}, "A_1060_5|907": {"lv": 1, "slv": 1}},
            "attrs": {"avatar_culture": {"eqid": "A_1095_5|904"}, "avatar_talent": "A_1060_5|906`T_1010_2"}})"));
    }

    ServerProcess server;
};

TEST_F(HeroServer, RefusesWhatTheClientWouldNotSendAndChangesNothing) {
    const Value before = server.player();
    const std::string leader = before["team"][0][0].text();
    const std::string onBoard = before["attrs"]["dn"]["1"][1].text();
    // The first sale puts the leader behind a hero that later cases use again. If the server sold
    // them one by one, A_3001_1|905 would be gone before the leader is refused.
    const struct {
        const char* method;
        std::string params;
        int code;
    } cases[] = {
        {"user.sell_avatars", concat(R"({"aids": ["A_3001_1|905", ")", leader, "\"]}"), 72601},
        {"user.sell_avatars", concat(R"({"aids": [")", onBoard, "\"]}"), 72601},
        {"user.sell_avatars", R"({"aids": ["A_1095_5|904"]})", 72601},
        {"user.sell_avatars", R"({"aids": ["A_1060_6|906"]})", 72601},
        {"user.sell_avatars", R"({"aids": ["A_3001_1|905", "A_3001_1|905"]})", 72001},
        {"user.sell_avatars", R"({"aids": ["A_3001_3|905"]})", 72006},
        {"user.swallow_avatar", R"({"aid": "A_1029_4|902", "aids": ["A_3001_1|905"], "gold": 1})", 72001},
        {"user.swallow_avatar", R"({"aid": "A_1029_4|902", "aids": ["A_1029_4|902"], "gold": 800})", 72001},
        {"user.swallow_avatar", R"({"aid": "A_1095_5|904", "aids": ["A_3001_1|905"], "gold": 1})", 72604},
        {"user.star_up", R"({"aid": "A_1029_4|902", "aids": []})", 72603},
        {"user.star_up", R"({"aid": "A_1029_4|903", "aids": []})", 72007},
        {"user.star_up", R"({"aid": "A_1035_3|901", "aids": ["A_3001_1|905"]})", 72602},
        {"user.phase_up", R"({"aid": "A_1029_4|902", "aids": ["A_1029_4|903"]})", 72602},
        {"user.avatar_culture", R"({"aid": "A_1029_4|902", "type": "coin", "num": "1"})", 72604},
        {"user.avatar_culture", R"({"aid": "A_1029_4|902", "type": "gold", "num": "1"})", 72001},
        {"user.avatar_culture", R"({"aid": "A_1035_3|901", "type": "coin", "num": "1"})", 72603},
        {"user.get_avatar_talent", R"({"aid": "A_1060_5|907", "sp_index": 0})", 72604},
        {"user.get_avatar_talent", R"({"aid": "A_1029_4|902", "sp_index": 0})", 72603},
    };
    for (const auto& [method, params, code] : cases) {
        server.call(method, Json::parse(params));
        EXPECT_EQ(server.calls().back().code, code) << method << params;
    }
    // One comparison after the loop is enough: the account is not reset between the cases, so a
    // change made by one of them would still show.
    EXPECT_EQ(server.player(), before);
}

TEST_F(HeroServer, FeedingNowAndThenDoublesOrTriplesTheExperience) {
    std::set<int> gains;
    // The factor is left to chance, so the meal is repeated until three different gains have been
    // seen, but at most 200 times.
    for (int meal = 0; meal < 200 && gains.size() < 3; ++meal) {
        // Each round puts the experience back to 0 and brings back the hero that was eaten.
        // Without the reset, two plain meals of 300 would add up to 600 and look like a doubled
        // one.
        server.editPlayer(
            Json::parse(R"({"avatars": {"A_1029_4|902": {"lv": 39, "exp": 0}, "A_1035_3|910": {"lv": 1}}})"));
        const Value reply = server.call(
            "user.swallow_avatar", Json::parse(R"({"aid": "A_1029_4|902", "aids": ["A_1035_3|910"], "gold": 300})"));
        gains.insert(reply["data"]["avatar"]["exp"].integer());
    }
    EXPECT_THAT(gains, testing::ElementsAre(300, 600, 900));
}

TEST_F(HeroServer, FosteringStaysBetweenNothingAndTheCap) {
    // The fixture leaves a fostering of another hero undecided, which has to be cleared before a
    // new one can begin.
    server.call("user.avatar_culture_cancel");
    for (int round = 0; round < 10; ++round) {
        server.call("user.avatar_culture", Json::parse(R"({"aid": "A_1029_4|902", "type": "coin", "num": "10"})"));
        // Saving settles the round and keeps its result, so the ten rounds build on each other and
        // press against the cap.
        const Value hero = server.call("user.avatar_culture_save")["data"];
        int sum = 0;
        for (const char* stat : {"hp", "ap", "de_ph", "de_ma"}) {
            EXPECT_GE(hero[stat].number(), 0);
            sum += hero[stat].integer();
        }
        // The cap holds for the four values together: 5 in each makes 20 and passes, while 6 in
        // one of them would already be too much.
        EXPECT_LE(sum, 20);
    }
}

}  // namespace
