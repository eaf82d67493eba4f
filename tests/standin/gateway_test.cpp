#include <gmock/gmock.h>

#include <chrono>
#include <future>

#include "core/amf.h"
#include "core/clock.h"
#include "core/strings.h"
#include "harness/server_process.h"
#include "server/refusal.h"

namespace {

namespace Code = standin::Code;
using Start = ServerProcess::Start;

/// Buying friend slots stands for any operation that costs something.
constexpr const char* kPurchase = "user.expand_friend_len";

class Gateway : public testing::Test {
protected:
    Gateway() { server.editPlayer(Value::object({{"coin", 10'000}})); }

    Value purchase(const char* actionId) {
        return Value::object({{"friend_len", server.player(ann.uid)["attrs"]["friend_len"]}, {"actionID", actionId}});
    }

    Value send(const Value& envelope) {
        const auto reply =
            server.post("/gateway/?v=9.0.0", Amf::encodePacket({{"http_api", "/1", Value::array({envelope})}}));
        return Amf::decodePacket(reply.body).at(0).body;
    }

    ServerProcess server;
    ServerProcess::Account ann = server.makeAccount(Start::named, "Ann");
};

TEST_F(Gateway, ARepeatedActionGetsItsFirstReplyAndChangesNothing) {
    const Value params = purchase("a1");
    const Value first = server.call(kPurchase, params);
    EXPECT_EQ(first["return_code"], 0);
    EXPECT_EQ(first["params"], params);
    EXPECT_EQ(first["server_now"], Value::date(server.clockMs()));
    const Value afterOne = server.player();
    EXPECT_LT(afterOne["coin"].number(), 10'000);

    EXPECT_EQ(server.call(kPurchase, params), first);
    EXPECT_EQ(server.player(), afterOne);
}

// A client that lost the reply sends the action again later. It records what the server did by the reply's instant,
// as the fund does its day's claim, so the instant too is the first one.
TEST_F(Gateway, ARepeatedActionGetsTheInstantOfItsFirstReply) {
    const Value params = purchase("a1");
    const Value first = server.call(kPurchase, params);
    server.advanceClock(1500);
    EXPECT_EQ(server.call(kPurchase, params)["server_now"], first["server_now"]);

    // A new action is answered at the time that it is carried out.
    EXPECT_EQ(server.call(kPurchase, purchase("a2"))["server_now"], Value::date(server.clockMs()));
}

TEST_F(Gateway, AKillBeforeTheReplyNeitherLosesNorDoublesTheOperation) {
    const Value params = purchase("a1");
    server.holdNext(kPurchase);
    auto cutOff = std::async(std::launch::async, [&] { return server.callAs(ann, kPurchase, params); });
    while (server.heldCount() == 0) continue;
    const Value bought = server.player();
    server.kill();
    EXPECT_THROW(cutOff.get(), std::runtime_error);

    server.restart();
    EXPECT_EQ(server.call(kPurchase, params)["return_code"], 0);
    EXPECT_EQ(server.player(), bought);
    EXPECT_LT(bought["coin"].number(), 10'000);
}

TEST_F(Gateway, TheCallsTellWhichOfThemChangedWhatTheServerKeeps) {
    server.holdNext(kPurchase);
    auto cutOff = std::async(std::launch::async, [&] { return server.callAs(ann, kPurchase, purchase("a1")); });
    while (server.heldCount() == 0) continue;
    const std::vector<ServerProcess::Call> beforeTheKill = server.calls();
    server.kill();
    EXPECT_THROW(cutOff.get(), std::runtime_error);
    server.restart();
    server.call(kPurchase, purchase("a1"));
    server.refuseNext(kPurchase, Code::kNotEnoughCoin);
    server.call(kPurchase, purchase("a2"));
    server.call("user.get_friends");

    ASSERT_EQ(beforeTheKill.size(), 1u);
    EXPECT_TRUE(beforeTheKill[0].carriedOut) << "its reply was lost, not its changes";
    std::vector<std::pair<std::string, bool>> afterwards;
    for (const ServerProcess::Call& call : server.calls())
        afterwards.emplace_back(call.params["actionID"].text(), call.carriedOut);
    // The repeat is answered with the first reply, the refusal keeps nothing, and a look changes nothing.
    EXPECT_THAT(afterwards, testing::ElementsAre(testing::Pair("a1", false), testing::Pair("a2", false),
                                                 testing::Pair(testing::StartsWith("direct"), false)));
}

// What is read of a frozen server, its calls and its records, is what it keeps at the kill that follows, though a
// purchase arrives in the meantime.
TEST_F(Gateway, AFrozenServerChangesNothingUntilItIsKilled) {
    const Value before = server.player();
    const Value params = purchase("a1");
    server.freeze();
    auto frozenOut = std::async(std::launch::async, [&] { return server.callAs(ann, kPurchase, params); });
    while (server.heldCount() == 0) continue;
    EXPECT_EQ(server.player(), before);
    EXPECT_TRUE(server.calls().empty());
    server.kill();
    EXPECT_THROW(frozenOut.get(), std::runtime_error);

    server.restart();
    EXPECT_EQ(server.player(), before);
    EXPECT_EQ(server.call(kPurchase, params)["return_code"], 0);
    EXPECT_TRUE(server.calls().at(0).carriedOut) << "it was never carried out before";
}

TEST_F(Gateway, AKillInMidOperationKeepsNoneOfItAndAllThatWasAnswered) {
    ASSERT_EQ(server.call(kPurchase, purchase("a1"))["return_code"], 0);
    const Value answered = server.player();
    const Value params = purchase("a2");
    server.stallNext(kPurchase);
    auto cutOff = std::async(std::launch::async, [&] { return server.callAs(ann, kPurchase, params); });
    while (server.heldCount() == 0) continue;
    server.kill();
    EXPECT_THROW(cutOff.get(), std::runtime_error);

    server.restart();
    EXPECT_EQ(server.player(), answered);
    // Its reply was written too. Had that been kept, the repeat would be answered without being carried out.
    EXPECT_EQ(server.call(kPurchase, params)["return_code"], 0);
    EXPECT_LT(server.player()["coin"].number(), answered["coin"].number());
}

// A kill may land on whichever call the server is in the middle of. The calls that come meanwhile wait for it, and what
// is read of the server is what it has committed, which is what it comes back with.
TEST_F(Gateway, ACallStalledBeforeItsCommitHoldsTheOthersBackAndIsKeptOnlyOnceSentAgain) {
    ASSERT_EQ(server.call(kPurchase, purchase("a1"))["return_code"], 0);
    const Value answered = server.player();
    const Value params = purchase("a2");
    const Value later = purchase("a3");
    server.stallNext("");
    auto cutOff = std::async(std::launch::async, [&] { return server.callAs(ann, kPurchase, params); });
    while (server.heldCount() == 0) continue;
    EXPECT_EQ(server.player(), answered);
    auto waiting = std::async(std::launch::async, [&] { return server.callAs(ann, kPurchase, later); });
    // It counts among those held back, as the client's driver waits for the others.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.heldCount() < 2 && std::chrono::steady_clock::now() < patience) continue;
    EXPECT_EQ(server.heldCount(), 2);
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    server.kill();
    EXPECT_THROW(cutOff.get(), std::runtime_error);
    EXPECT_THROW(waiting.get(), std::runtime_error);

    server.restart();
    EXPECT_EQ(server.player(), answered);
    ASSERT_EQ(server.call(kPurchase, params)["return_code"], 0);
    const Value bought = server.player();
    EXPECT_LT(bought["coin"].number(), answered["coin"].number());
    EXPECT_EQ(server.call(kPurchase, params)["return_code"], 0);
    EXPECT_EQ(server.player(), bought);
}

TEST_F(Gateway, ARefusalHasATextAndKeepsNothing) {
    server.editPlayer(Value::object({{"coin", 0}, {"records", Value::object({{"energy_times", 2}})}}));
    const Value before = server.player();
    // The new day's reset runs first, and must be undone with the rest.
    server.advanceClock(Clock::kDayMs);
    const Value reply = server.call(kPurchase, purchase("a1"));
    EXPECT_EQ(reply["return_code"], Code::kNotEnoughCoin);
    EXPECT_TRUE(reply["data"]["msg"]);
    EXPECT_EQ(server.player(), before);

    server.editPlayer(Value::object({{"coin", 10'000}}));
    server.call(kPurchase, purchase("a2"));
    EXPECT_EQ(server.player()["records"]["energy_times"], 0);
}

TEST_F(Gateway, OnlyAPlayersOwnLatestSessionCounts) {
    const Value params = purchase("a1");
    ASSERT_EQ(server.callAs(ann, kPurchase, params)["return_code"], 0);

    const ServerProcess::Account bob = server.makeAccount(Start::named, "Bob");
    for (const std::string& session : {bob.sessionId, std::string()}) {
        EXPECT_EQ(server.callAs({.uid = ann.uid, .sessionId = session}, kPurchase, params)["return_code"],
                  Code::kSessionExpired);
    }
    server.call(
        "user.login",
        Value::object({{"session_key", ann.name}, {"sessionid", ann.password}, {"pf", "local"}, {"zone", ann.zone}}));
    EXPECT_EQ(server.callAs(ann, kPurchase, purchase("a2"))["return_code"], Code::kSessionExpired);
    EXPECT_EQ(server.call(kPurchase, purchase("a2"))["return_code"], 0);
}

TEST_F(Gateway, OutdatedClientsAreToldAndCurrentOnesSparedTheTables) {
    const auto call = [this](const char* method, const char* config, const char* app = "9.0.0") {
        return send(Value::object({{"method", method},
                                   {"params", purchase("a1")},
                                   {"uid", ann.uid},
                                   {"sessionid", ann.sessionId},
                                   {"app_version", app},
                                   {"cfg_version", config}}));
    };
    server.setConfigVersion("2");
    EXPECT_TRUE(call("sys.get_config", "1")["data"]["cfg"].has("zone_config"));
    EXPECT_EQ(call("sys.get_config", "2")["data"], Value::object({{"cfg_version", "2"}}));
    EXPECT_EQ(call(kPurchase, "1")["return_code"], Code::kConfigChanged);
    EXPECT_EQ(call(kPurchase, "2", "1.0.0")["return_code"], Code::kClientTooOld);
    EXPECT_EQ(call(kPurchase, "2")["return_code"], 0);
}

TEST_F(Gateway, DamagedPacketsGet400AndUnknownOperationsAFault) {
    const std::string sound =
        Amf::encodePacket({{"http_api", "/1", Value::array({Value::object({{"params", Value::object()}})})}});
    for (const std::string& packet : {std::string("hello"), Amf::encodePacket({}), sound.substr(0, sound.size() - 1),
                                      Amf::encodePacket({{"http_api", "/1", Value::array({7})}})}) {
        EXPECT_EQ(server.post("/gateway/", packet).status, 400);
    }
    EXPECT_EQ(server.call("user.no_such_thing")["level"], "error");
}

TEST_F(Gateway, ADelayedReplyWaitsForTheServersClock) {
    server.delayNext(kPurchase, 5000);
    auto reply = std::async(std::launch::async, [&] { return server.callAs(ann, kPurchase, purchase("a1")); });
    while (server.heldCount() == 0) continue;
    server.advanceClock(4999);
    EXPECT_EQ(server.heldCount(), 1);
    server.advanceClock(1);
    EXPECT_EQ(reply.get()["return_code"], 0);
}

// Every call is troubled: an action sent again fails again, up to twice, and is then answered; a resend is never
// refused, as its first sending was carried out.
TEST_F(Gateway, AResendFailsAgainAtMostTwiceAndIsNeverRefused) {
    constexpr int kSendings = 5;
    constexpr double kPastEveryDelayMs = 70'000;
    server.setRandomMishaps({.seed = 4, .troubled = 1});
    for (const char* action : {"a1", "a2", "a3", "a4", "a5", "a6"}) {
        const Value params = purchase(action);
        std::vector<bool> troubled;
        for (int sending = 1; sending <= kSendings; ++sending) {
            const auto calls = server.calls(kPurchase).size();
            auto reply = std::async(std::launch::async, [&] { return server.callAs(ann, kPurchase, params); });
            bool held = false;
            while (reply.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
                if (server.heldCount() == 0) continue;
                held = true;
                server.advanceClock(kPastEveryDelayMs);
            }
            int code = -1;
            try {
                code = reply.get()["return_code"].integerOr(-1);
            } catch (const std::runtime_error&) {
            }
            ASSERT_EQ(server.calls(kPurchase).size(), calls + 1);
            if (sending > 1) {
                EXPECT_LE(server.calls(kPurchase).back().code, 0) << action << " sent " << sending;
            }
            troubled.push_back(held || code != 0);
        }
        EXPECT_EQ(troubled, (std::vector<bool>{true, true, true, false, false})) << action;
    }
}

// A client that waits in vain for a held reply sends the call again. Its first sending was carried out, though the
// mishap that held it was one asked for, so the unreliable server may fail the resend only as it fails any resend.
TEST_F(Gateway, AResendOfACallHeldAsAskedIsNeverRefused) {
    constexpr double kPastEveryDelayMs = 70'000;
    server.setRandomMishaps({.seed = 4, .troubled = 1});
    for (const char* action : {"b1", "b2", "b3", "b4", "b5", "b6"}) {
        const Value params = purchase(action);
        server.holdNext(kPurchase);
        auto first = std::async(std::launch::async, [&] { return server.callAs(ann, kPurchase, params); });
        while (server.heldCount() == 0) continue;
        auto again = std::async(std::launch::async, [&] { return server.callAs(ann, kPurchase, params); });
        while (again.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
            server.advanceClock(kPastEveryDelayMs);
        }
        try {
            again.get();
        } catch (const std::runtime_error&) {
        }
        EXPECT_LE(server.calls(kPurchase).back().code, 0) << action;
        server.release();
        EXPECT_EQ(first.get()["return_code"], 0) << action;
    }
}

TEST(VeteranStart, ALoginMakesANamedCharacterOfHighLevel) {
    ServerProcess server({.veteran = true});
    const Value login = server.call("user.default_register", Value::object({{"pf", "local"}}))["data"];
    login.set("pf", "local");
    login.set("zone", "1-01");
    const Value record = server.call("user.login", login)["data"];
    EXPECT_TRUE(record["name"]);
    EXPECT_GT(record["lv"].number(), 1);
}

}  // namespace
