/*
 * Drives a player's operations through a running server and checks the codes of refusals and the
 * record afterwards. The fixture makes a veteran account, whose record server.player() reads and
 * server.editPlayer() changes to set up a case. For teams and equipment, helpers fetch the stored
 * arrangement, let a lambda alter it and send it back, so a test states just the change that it is
 * about. The last two tests use the control interface to take back a draw's cool-down, the dice
 * and the memory of a hero once had.
 */
#include <gmock/gmock.h>

#include "core/clock.h"
#include "core/json.h"
#include "core/strings.h"
#include "harness/server_process.h"
#include "rules/energy.h"

namespace {

constexpr int kBadRequest = 72001, kNotEnoughCoin = 72003, kNotOwned = 72006, kLevelTooLow = 72007;
constexpr int kLimitReached = 72008, kNotOpen = 72009, kAlreadyDone = 72010, kInUse = 72011, kOverLeadership = 72204;

class PlayerOperations : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts from a fresh server and
    // veteran. The member server is constructed before this body runs, although it is declared
    // further down.
    PlayerOperations() { server.makeAccount(ServerProcess::Start::veteran); }

    int codeOf(const char* method, const Value& params = {}) {
        // A reply without an integer code gives -1, which is neither success (0) nor one of the
        // codes above, so it fails whichever of them a test expects.
        return server.call(method, params)["return_code"].integerOr(-1);
    }

    /// Sends the stored arrangement with one change.
    int saveTeams(const std::function<void(const Value& team, const Value& board)>& change) {
        const Value player = server.player();
        // Copies of a Value share their contents, so what the lambda sets in team or board is set
        // in player too and goes out with the request. The record is read anew at each call, so a
        // refused change does not carry over into the next.
        change(player["team"][0], player["attrs"]["dn"]);
        return codeOf("user.fix_team",
                      Value::object({{"team", player["team"]}, {"team_num", 0}, {"dn", player["attrs"]["dn"]}}));
    }
    // The lambda gets all rows of worn pieces, indexed by row and then by slot, and the whole
    // arrangement is sent even if one slot changed.
    int dress(const std::function<void(const Value& rows)>& change) {
        const Value rows = server.player()["as_equips"];
        change(rows);
        return codeOf("user.equip_dress", Value::object({{"data", rows}}));
    }

    ServerProcess server;
};

TEST_F(PlayerOperations, ATeamIsCheckedBeforeItIsKept) {
    const Value before = server.player();
    EXPECT_EQ(saveTeams([](auto team, auto) { team.set(1, "A_1060_6|9999"); }), kNotOwned);
    EXPECT_EQ(saveTeams([](auto team, auto) { team.set(1, team[0]); }), kInUse);
    // A place on the board is a pair of level and hero, so setting index 1 puts the team's first
    // hero there as well.
    EXPECT_EQ(saveTeams([](auto team, auto board) { board[6].set(1, team[0]); }), kInUse);
    EXPECT_EQ(saveTeams([](auto, auto board) { board.set(9, Value::array({1, nullptr})); }), kNotOpen);
    // Accepted and not refused: the server passes over the level that was sent and keeps its own,
    // as the next check shows.
    EXPECT_EQ(saveTeams([](auto, auto board) { board[1].set(0, 99); }), 0);
    EXPECT_EQ(server.player()["attrs"]["dn"], before["attrs"]["dn"]) << "a place's level is not the client's to set";

    server.editPlayer(Json::parse(R"({"lv": 30})"));
    // The hero leaves the board in the same change, since standing in both would break the rule of
    // kInUse too. What remains to refuse at level 30 is the leadership that the team needs.
    const auto bringInTheBest = [](auto team, auto board) {
        team.set(1, board[3][1]);
        board[3].set(1, nullptr);
    };
    EXPECT_EQ(saveTeams(bringInTheBest), kOverLeadership);
    EXPECT_EQ(server.player()["team"], before["team"]);
}

TEST_F(PlayerOperations, APieceIsWornOnceAndInAnOpenSlotOfItsKind) {
    EXPECT_EQ(dress([](auto rows) { rows[4].set(1, rows[0][0]); }), kInUse);
    EXPECT_EQ(dress([](auto rows) { rows[4].set(1, "e9999"); }), kNotOwned);
    const auto wearBootsAsWeapon = [](auto rows) {
        // The boots are taken out of their own slot below, so that they are worn once and only
        // their kind is wrong.
        rows[4].set(1, rows[0][4]);
        rows[0].set(4, nullptr);
    };
    EXPECT_EQ(dress(wearBootsAsWeapon), kBadRequest);
    server.editPlayer(Json::parse(R"({"lv": 14})"));
    // Nothing is changed here: the arrangement that the veteran already wears is refused, because
    // level 14 is too low for a slot that it fills.
    EXPECT_EQ(dress([](auto) {}), kLevelTooLow);
}

TEST_F(PlayerOperations, RefillsRunOutAndReturnTheNextDay) {
    // The energy is stored as a moment rather than a number. Setting it four minutes before the
    // server's clock leaves little built up, so a refill has something to do.
    const auto drain = [&] {
        server.editPlayer(Value::object({{"energy", Value::date(server.clockMs() - 4 * Clock::kMinuteMs)}}));
    };
    server.editPlayer(Json::parse(R"({"coin": 69, "records": {"energy_times": 5}})"));
    drain();
    EXPECT_EQ(codeOf("user.full_energy"), kNotEnoughCoin);
    // With five refills made, 69 coin was too little, so the sixth costs at least 70. The next
    // day's refill is paid from what is left of these 90, at most 20, and takes it to 0: the price
    // starts again along with the count.
    server.editPlayer(Json::parse(R"({"coin": 90})"));
    EXPECT_EQ(codeOf("user.full_energy"), 0);
    // clockMs counts milliseconds and campaignEnergy takes seconds, hence the division.
    EXPECT_EQ(Rules::campaignEnergy(server.tables(), server.player(), server.clockMs() / 1000).energy, 91);
    EXPECT_EQ(codeOf("user.full_energy"), kLimitReached);

    server.advanceClock(Clock::kDayMs);
    EXPECT_EQ(codeOf("user.full_energy"), 0);
    EXPECT_EQ(server.player()["coin"], 0);
}

TEST_F(PlayerOperations, SlotsAndTheReviewGiftCannotBeTakenTwice) {
    // The request names the size to expand from. Once the first has gone through, 20 is out of
    // date, so the same request sent again buys nothing more.
    const Value size = Value::object({{"friend_len", 20}});
    EXPECT_EQ(codeOf("user.expand_friend_len", size.clone()), 0);
    EXPECT_EQ(codeOf("user.expand_friend_len", size.clone()), kBadRequest);

    const int coin = server.player()["coin"].integer();
    // The reply's data is the new total of coin, not the size of the gift.
    EXPECT_EQ(server.call("user.comment_gift")["data"], coin + 50);
    EXPECT_EQ(codeOf("user.comment_gift"), kAlreadyDone);
}

/// The templates of what a draw gave, the heroes' keys without their instance.
std::string templatesDrawn(const Value& reply) {
    // The kind goes in before each template and the reply's order is kept, so two draws compare
    // equal only if they gave the same things in the same order. An avatar keyed A_1074_6|12 adds
    // "avatar A_1074_6 ".
    std::string drawn;
    for (const char* kind : {"avatar", "avatar_soul"}) {
        for (const Value& element : reply["data"]["avatars"][kind].elements())
            drawn += concat(kind, ' ', field(element.keys().at(0), "|", 0), ' ');
    }
    return drawn;
}

TEST_F(PlayerOperations, TheControlInterfaceForgetsATimedFreeDrawAndSetsTheDiceBackToDrawItAgain) {
    const auto drawFree = [&] {
        return server.call("user.get_lottery_activity",
                           Json::parse(R"({"flag": 0, "hit": 1, "free": 1, "activity": 1})"));
    };
    const std::string dice = server.dice();
    const Value first = drawFree();
    ASSERT_EQ(first["return_code"], 0);
    const std::string afterFirst = server.dice();
    EXPECT_EQ(drawFree()["return_code"], kNotOpen) << "within the cool-down";
    server.forget("timed_free_draw");
    EXPECT_TRUE(server.call("user.get_activity_cd")["data"]["time"].isNull()) << "the page shows no cool-down";
    // Set back last, right before the draw, so that no call in between can move the dice.
    server.setDice(dice);
    const Value again = drawFree();
    ASSERT_EQ(again["return_code"], 0);
    EXPECT_EQ(server.dice(), afterFirst);
    EXPECT_EQ(templatesDrawn(again), templatesDrawn(first));
    // Two empty results would be equal as well, so the comparison above means something only if
    // the draw gave something.
    EXPECT_FALSE(templatesDrawn(first).empty());
    EXPECT_EQ(drawFree()["return_code"], kNotOpen) << "that draw's cool-down counts as any other's";
    EXPECT_THROW(server.forget("timed_paid_draw"), std::runtime_error);
}

TEST_F(PlayerOperations, TheControlInterfaceForgetsThatAHeroWasOnceHad) {
    const auto handbook = [&] { return server.call("user.get_avatar_store")["data"]["avatars"]; };
    ASSERT_FALSE(handbook().has("A_1074_6"));
    server.editPlayer(Json::parse(R"({"attrs": {"activity_score": 1200}})"));
    const Value bought =
        server.call("user.exchange_activity_avatar", Json::parse(R"({"aid": "A_1074_6", "score": 1200})"))["data"];
    ASSERT_EQ(bought["avatar"].size(), 1);
    // editPlayer takes a partial record, and a null member removes what it names. The hero goes,
    // but the handbook keeps his template with 0, whereas a template never had is absent.
    server.editPlayer(Value::object({{"avatars", Value::object({{bought["avatar"].keys()[0], nullptr}})}}));
    EXPECT_EQ(handbook()["A_1074_6"], 0) << "once had";
    server.forget("collected", Value::array({"A_1074_6"}));
    EXPECT_FALSE(handbook().has("A_1074_6"));
}

}  // namespace
