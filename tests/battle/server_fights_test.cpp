/*
 * Sends fight requests to a running server and checks both the reply and the player record kept
 * afterwards. Requests are built from the team the server has stored for the current player, then
 * sent by method name; tests read either the return code or the reply's data. Accounts, clock and
 * player records live in the server and are changed through it, so the order of edits, clock steps
 * and calls within a test matters.
 */
#include <gmock/gmock.h>

#include "core/clock.h"
#include "core/json.h"
#include "harness/server_process.h"

using testing::ElementsAre;

namespace {

// Several rows of the table of refusals share this code, so it does not tell which check refused a
// request.
constexpr int kBadRequest = 72001;

// Make an account before building a request, because params reads the current player's first team
// from the server.
struct ServerFights : testing::Test {
    /// The first team, spread over the lanes.
    Value params(const char* fields, int lanes) {
        const Value team = Value::array();
        for (const Value& key : server.player()["team"][0].elements()) {
            // The size is read before the push, so it equals the slot number: with two lanes,
            // slots 0 to 4 go to lanes 0, 1, 0, 1, 0. An empty slot is sent as an empty text,
            // which keeps later heroes in their own slots.
            team.push(key ? Value::array({key, team.size() % lanes, 0.3}) : Value(""));
        }
        const Value result = Json::parse(fields);
        // Set after parsing, so these two keys win over the same keys in the given fields.
        result.set("team", team);
        result.set("team_num", 0);
        return result;
    }
    // The lane count only shapes the team and is not sent; the server sees the stage id and the
    // difficulty.
    Value stage(const char* id, int lanes, int diff = 0) {
        const Value result = params("{}", lanes);
        result.set("cid", id);
        result.set("diff", diff);
        return result;
    }
    // Zero means that the request was accepted.
    int codeOf(const char* method, const Value& sent) { return server.call(method, sent)["return_code"].integer(); }

    // GoogleTest builds a new fixture for each test, so each has a server object of its own.
    ServerProcess server;
};

}  // namespace

TEST_F(ServerFights, AFirstWinPaysDoubleAndOpensTheNextStageOnce) {
    server.makeAccount(ServerProcess::Start::named);
    const Value stageRow = server.tables()["combat_main"]["M_001_1"];
    const double gold = server.player()["gold"].number();

    const Value first = server.call("user.pk_combat", stage("M_001_1", 1))["data"];
    EXPECT_EQ(first["next_cid"], Value("M_001_2"));
    // The reply gives the new total, not the gain. With a stage worth 100, the first win adds 200
    // and the second 100, hence three times the stage's gold further down.
    EXPECT_EQ(first["gold"].number(), gold + 2 * stageRow["gold"].number());
    EXPECT_THAT((std::vector{first["lv"].integer(), first["combat_star"].integer(), first["dn_stone"].integer()}),
                ElementsAre(2, 3, 3));
    ASSERT_EQ(first["get_avatars"].size(), 1);
    EXPECT_TRUE(server.player()["avatars"].has(first["get_avatars"].keys()[0]));

    const Value again = server.call("user.pk_combat", stage("M_001_1", 1))["data"];
    EXPECT_FALSE(again["next_cid"]);
    EXPECT_EQ(again["gold"].number(), gold + 3 * stageRow["gold"].number());
    EXPECT_EQ(again["dn_stone"], Value(3));
    EXPECT_EQ(server.player()["records"]["combat_main"]["M_001_1"], Value(2));
}

TEST_F(ServerFights, ANewPlayerGetsThroughTheFirstChaptersWithWhatTheyDrop) {
    server.makeAccount(ServerProcess::Start::named);
    const Value stages = server.tables()["combat_main"];
    // Ids compare as text: "M_002_5" sorts before "M_003", and "M_003_1" after it, so the loop
    // ends at the third chapter's first stage.
    for (int fights = 0; server.player()["cid"].text() < "M_003"; ++fights) {
        const Value player = server.player();
        // Bounds the loop at 16 fights, in case the player's stage stops moving on.
        ASSERT_LT(fights, 16) << "stuck at " << player["cid"];
        std::vector<std::string> heroes = player["avatars"].keys();
        std::erase_if(heroes, [](const std::string& key) { return !key.starts_with("A_1"); });
        // Cuts the list to five or fills it up with empty texts, which params sends as empty
        // slots.
        heroes.resize(5);
        // The team must be stored first, because stage builds its request from the server's copy.
        server.editPlayer(Value::object({{"team", Value::array({Value::arrayOf(heroes)})}}));
        const std::string id = player["cid"].text();
        ASSERT_EQ(codeOf("user.pk_combat", stage(id.c_str(), stages[id]["line"][0].integer())), 0) << id;
    }
}

TEST_F(ServerFights, ABadRequestIsRefusedAndCostsNothing) {
    server.makeAccount(ServerProcess::Start::veteran);
    server.editPlayer(Json::parse(R"({"records": {"combat_main_hard": {"M_001_2": 5}}})"));
    const Value before = server.player();
    // Spoils one slot of a request laid out for two lanes. For example, {"1": 2} moves the first
    // hero to lane 2, where just 0 and 1 exist.
    const auto changed = [&](int slot, const char* entry) {
        const Value sent = stage("M_002_1", 2);
        for (const auto& [position, value] : Json::parse(entry).members())
            sent["team"].ensureArray(slot).set(position, value);
        return sent;
    };
    const std::pair<Value, int> cases[] = {
        {stage("M_009_1", 1), kBadRequest},
        {stage("M_006_2", 1), 72305},
        {stage("M_002_2", 2, 1), 72305},
        {stage("M_001_2", 1, 1), 72306},
        {stage("M_002_1", 1), 72301},
        {changed(0, R"({"0": "A_1060_6|999"})"), 72302},
        {changed(0, R"({"1": 2})"), kBadRequest},
        {changed(0, R"({"2": 0.9})"), kBadRequest},
        {changed(5, R"({"0": "x", "1": 0, "2": 0, "3": "bot_1", "4": 0})"), kBadRequest},
    };
    for (const auto& [sent, code] : cases) EXPECT_EQ(codeOf("user.pk_combat", sent), code) << sent;
    // Compares the whole record once after all the refusals, so a charge made by one of them shows
    // here.
    EXPECT_EQ(server.player(), before);

    // Energy is stored as the moment at which it was empty, so the current time means none is
    // left.
    server.editPlayer(Value::object({{"energy", Value::date(server.clockMs())}}));
    EXPECT_EQ(codeOf("user.pk_combat", stage("M_001_1", 1)), 72004);
    server.advanceClock(Clock::kDayMs);
    EXPECT_EQ(codeOf("user.pk_combat", stage("M_001_2", 1, 1)), 0) << "tries and energy come back";
}

TEST_F(ServerFights, EventsAndChaptersOpenOnlyInTheirWindowsAndAtTheirLevels) {
    constexpr int kLevelTooLow = 72007, kNotOpen = 72009;
    server.makeAccount(ServerProcess::Start::veteran);
    // This event is closed for one hour in four.
    std::vector<int> codes;
    // The clock moves on after each request, giving four samples an hour apart. Which of them
    // meets the closed hour depends on the starting time, so the order is left open.
    for (int hour = 0; hour < 4; ++hour, server.advanceClock(Clock::kHourMs))
        codes.push_back(codeOf("user.pk_combat", stage("P_002_1", 3)));
    EXPECT_THAT(codes, testing::UnorderedElementsAre(0, 0, 0, kNotOpen));

    server.editPlayer(Json::parse(R"({"lv": 4})"));
    for (const Value& sent : {stage("P_001_1", 2), stage("M_001_1", 1, 1), stage("M_003_1", 2)})
        EXPECT_EQ(codeOf("user.pk_combat", sent), kLevelTooLow) << sent;
}

TEST_F(ServerFights, APlayersHeroHelpsWithItsEquipmentAndThenRests) {
    const auto lender = server.makeAccount(ServerProcess::Start::veteran);
    // The account made last is the one that later calls act for; the lender is reached by uid.
    server.makeAccount(ServerProcess::Start::veteran);
    const Value sent = stage("M_001_5", 2);
    // Slot 5 follows the five own heroes. The reply must name the lender's first hero, not the id
    // written here.
    sent["team"].set(5, Value::array({"ignored", 0, 0.1, lender.uid, 0}));
    const double score = server.player()["score"].number();

    const Value data = server.call("user.pk_combat", sent)["data"];
    EXPECT_EQ(data["friend_avatar"]["aid"], server.player(lender.uid)["team"][0][0]);
    EXPECT_TRUE(data["orgin_team_a"][5]["book_skill"]);
    EXPECT_EQ(data["score"].number(), score + 10);
    EXPECT_EQ(codeOf("user.pk_combat", sent), 72304);
}

TEST_F(ServerFights, AnArenaWinTakesTheRivalsRank) {
    const auto loser = server.makeAccount(ServerProcess::Start::veteran);
    EXPECT_EQ(server.call("user.pk_combat_pvp",
                          params(R"({"uid": "r_8_0", "rank": 0})", 3))["data"]["records"]["current_rank"],
              Value(5000));
    const Value climbed = server.call("user.pk_combat_pvp", params(R"({"uid": "r_7_0", "rank": 1500})", 3))["data"];
    EXPECT_EQ(climbed["records"]["current_rank"], Value(1500));
    EXPECT_EQ(codeOf("user.pk_combat_pvp", params(R"({"uid": "r_8_0", "rank": 3})", 3)), 72308);

    // Leaves the first account a single defender for the next one to beat.
    server.editPlayer(Value::object({{"team", Value::array({Value::array({server.player()["team"][0][4]})})}}));
    server.makeAccount(ServerProcess::Start::veteran);
    // The challenger earns a rank of its own before it goes for the first account's.
    server.call("user.pk_combat_pvp", params(R"({"uid": "r_8_0", "rank": 0})", 3));
    const Value challenge = params(R"({"rank": 1500})", 3);
    challenge.set("uid", loser.uid);
    EXPECT_EQ(server.call("user.pk_combat_pvp", challenge)["data"]["records"]["current_rank"], Value(1500));
    EXPECT_EQ(server.player(loser.uid)["records"]["current_rank"], Value(5000));
}

TEST_F(ServerFights, ASnatchedFragmentChangesHands) {
    const auto holder = server.makeAccount(ServerProcess::Start::named);
    // One count per fragment: the holder has a single piece, at index 1, so asking for index 3 is
    // refused.
    server.editPlayer(Json::parse(R"({"fragment": {"equips": {"E_3003_4": [0, 1, 0, 0]}}})"));
    server.makeAccount(ServerProcess::Start::veteran);
    const Value sent = params(R"({"eid": "E_3003_4", "fragment_index": 3})", 1);
    sent.set("uid", holder.uid);
    EXPECT_EQ(codeOf("user.pk_combat_fragment", sent), 72309);
    sent.set("fragment_index", 1);
    EXPECT_EQ(server.call("user.pk_combat_fragment", sent)["data"]["the_fragment"], Value::array({1, 1, 2, 0}));
    EXPECT_EQ(server.player(holder.uid)["fragment"]["equips"]["E_3003_4"][1], Value(0));
}
