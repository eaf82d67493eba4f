#include "drive/kill_checks.h"

#include <gmock/gmock.h>

#include <array>

#include "core/sqlite.h"
#include "core/strings.h"
#include "game/global/local_store.h"
#include "harness/server_process.h"
#include "rules/player_record.h"
#include "support/journey.h"

// The kill run's own checks, each shown failing on the fault that it is there to catch.

namespace {

using testing::HasSubstr;
using Start = ServerProcess::Start;

constexpr char kTopUp[] = "user.local_pay_test";
constexpr char kPackage[] = "coin6";

struct Planted {
    const char* name;
    /// Run on the stopped server's database before it starts again, with the player's uid and his record before the
    /// change that the server answered; none plants nothing.
    const char* statement;
    /// What the check names, after the uid; empty when it must pass.
    const char* caught;
};

class RestartsThatLose : public testing::TestWithParam<Planted> {};

TEST_P(RestartsThatLose, AreCaught) {
    ServerProcess server;
    const ServerProcess::Account ann = server.makeAccount(Start::named, "Ann");
    const std::string database = server.folder() + "/server.db";
    const std::string before =
        Sqlite(database).run("SELECT content FROM characters WHERE uid = ?", {ann.uid}).at(0).at(0);
    ASSERT_EQ(server.callAs(ann, kTopUp, Value::object({{"pid", kPackage}}))["return_code"], 0);
    server.freeze();
    const Shake::ServerAtKill atKill = Shake::readBeforeKill(server);
    server.kill();
    if (const char* statement = GetParam().statement) Sqlite(database).run(statement, {before, ann.uid});
    server.restart();
    const std::string lost = Shake::lostAtRestart(server, atKill);
    if (*GetParam().caught == 0) {
        EXPECT_EQ(lost, "");
    } else {
        EXPECT_THAT(lost, HasSubstr(ann.uid + ":"));
        EXPECT_THAT(lost, HasSubstr(GetParam().caught));
    }
}

INSTANTIATE_TEST_SUITE_P(
    KillChecks, RestartsThatLose,
    testing::Values(Planted{"Nothing", nullptr, ""},
                    Planted{"ACommittedTopUp", "UPDATE characters SET content = ?1 WHERE uid = ?2", " attrs"},
                    Planted{"TheWholeRecord", "DELETE FROM characters WHERE uid = ?2", "the whole record"}),
    [](const auto& info) { return std::string(info.param.name); });

double paid(ServerProcess& server, const std::string& uid) {
    return server.player(uid)[PlayerRecord::attrs][PlayerRecord::pay_money].number();
}

// A top-up that one touch sent is paid once: the count fails on one paid twice, and on one lost.
TEST(KillChecks, TopUpsPaidOtherwiseThanMeantAreCaught) {
    for (const double share : {0.0, 1.0, -1.0}) {
        SCOPED_TRACE(share);
        ServerProcess server;
        const ServerProcess::Account ann = server.makeAccount(Start::named, "Ann");
        const double price = server.tables()["pay_config"][kPackage][0].number();
        ASSERT_GT(price, 0);
        const double planted = share * price;
        const double paidBefore = paid(server, ann.uid);
        Shake::TopUps topUps(server, ann.uid);
        const std::string action = "t1";
        ASSERT_EQ(server.callAs(ann, kTopUp, Value::object({{"pid", kPackage}, {"actionID", action}}))["return_code"],
                  0);
        // Sent again under the same id, it is answered from the first.
        ASSERT_EQ(server.callAs(ann, kTopUp, Value::object({{"pid", kPackage}, {"actionID", action}}))["return_code"],
                  0);
        ASSERT_EQ(paid(server, ann.uid), paidBefore + price);
        server.editPlayer(Value::object({{"attrs", Value::object({{"pay_money", paidBefore + price + planted}})}}),
                          ann.uid);
        topUps.note(server, server.calls(), {{action, "the touch 1"}});
        if (share == 0) {
            EXPECT_EQ(topUps.shortfall(server), "");
        } else {
            EXPECT_THAT(topUps.shortfall(server), HasSubstr(ann.uid + " paid "));
        }
    }
}

/// Sales of the store that touches of the run's client processes asked for, and which process redeems each receipt.
struct Sales {
    const char* name;
    /// Each sale's receipt number, the process whose touch asked for it, and that touch.
    std::vector<std::array<int, 3>> asked;
    /// The process that redeems each receipt, in their order; a later process than the asking one, once it was killed.
    std::vector<int> redeemedBy;
    /// What the check names; empty when it must pass.
    const char* caught;
};

class StoreSalesAcrossProcesses : public testing::TestWithParam<Sales> {};

// A store's sale is the purchase of the touch that asked for it, in whichever client's process its receipt is
// redeemed: counted once, told apart from a touch of the same number in another process, and caught when one touch
// brought two receipts.
TEST_P(StoreSalesAcrossProcesses, CountAsTheTouchThatAskedForThem) {
    ServerProcess server;
    const ServerProcess::Account ann = server.makeAccount(Start::named, "Ann");
    const double price = server.tables()["pay_config"][kPackage][0].number();
    Shake::TopUps topUps(server, ann.uid);
    Shake::Meant meant;
    for (const auto& [receipt, process, touch] : GetParam().asked) {
        Shake::noteMeant(meant, Shake::meantLine(concat("paid/", kPackage, '/', receipt), touch), process);
    }
    for (std::size_t i = 0; i < GetParam().redeemedBy.size(); ++i) {
        const Value params = Value::object({{"pid", kPackage},
                                            {"receipt", concat("paid/", kPackage, '/', GetParam().asked[i][0])},
                                            {"actionID", concat(GetParam().redeemedBy[i], ":a", i)}});
        ASSERT_EQ(server.callAs(ann, "user.appstore_pay", params)["return_code"], 0);
    }
    topUps.note(server, server.calls(), meant);
    const std::string twice = Shake::purchasedTwice(server.calls(), meant);
    EXPECT_EQ(paid(server, ann.uid), price * double(GetParam().redeemedBy.size()));
    if (*GetParam().caught == 0) {
        EXPECT_EQ(twice, "");
        EXPECT_EQ(topUps.shortfall(server), "");
    } else {
        EXPECT_THAT(twice, HasSubstr(GetParam().caught));
        EXPECT_THAT(topUps.shortfall(server), HasSubstr(ann.uid + " paid "));
    }
}

INSTANTIATE_TEST_SUITE_P(KillChecks, StoreSalesAcrossProcesses,
                         testing::Values(Sales{"RedeemedByTheNextProcess", {{1, 1, 4}}, {2}, ""},
                                         Sales{
                                             "OfLikeNumberedTouchesOfTwoProcesses", {{1, 1, 4}, {2, 2, 4}}, {2, 3}, ""},
                                         Sales{"TwoForOneTouchOneRedeemedLater",
                                               {{1, 1, 4}, {2, 1, 4}},
                                               {1, 2},
                                               "the touch 1:4, again by user.appstore_pay 2:a1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the device held before its client was killed is still there afterwards, or the check names what went.
TEST(KillChecks, ADeviceThatLostWhatItHeldIsCaught) {
    Journey game{Player::veteran};
    const std::set<std::string> kept = Shake::possessions();
    ASSERT_TRUE(kept.contains("the zone"));
    EXPECT_EQ(Shake::lostPossessions(kept), "");
    GlobalLocalStore::setServiceId("");
    EXPECT_THAT(Shake::lostPossessions(kept), HasSubstr("lost the zone"));
}

// A client's process may be killed in the middle of a touch, once its request has gone out: the run has heard of the
// touch before the server could receive the request, or it would take the top-up for one that nobody meant.
TEST(KillChecks, ATouchIsToldOfBeforeItsRequestReachesTheServer) {
    Journey game{Player::veteran};
    game.open("center_pvp_pay");
    std::vector<std::string> toldFirst;
    game.onTouchOfRequest([&](const std::string& action, int) {
        if (game.server().calls(kTopUp).empty()) toldFirst.push_back(action);
    });
    game.tap(std::string(kPackage) + "/buy");
    game.settle();
    game.onTouchOfRequest(nullptr);
    const std::vector<ServerProcess::Call> calls = game.server().calls(kTopUp);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(toldFirst, std::vector<std::string>{calls[0].params["actionID"].text()});
}

}  // namespace
