#include <csignal>
#include <thread>

#include "drive/client_process.h"
#include "drive/shake.h"
#include "rules/player_record.h"
#include "support/journey.h"

// A process that is killed has no chance to tidy up. What either side had answered must still be there when it starts
// again, and what the client sends again must not be carried out twice. tools/shake kill does this at random moments.

namespace {

constexpr char kTopUp[] = "user.local_pay_test";
constexpr char kPackage[] = "coin6";

/// The player's top-ups, as the server counts them.
double paid(Journey& game) {
    return game.server().player()[PlayerRecord::attrs][PlayerRecord::pay_money].number();
}

class Kills : public testing::Test {
protected:
    Kills() {
        game.open("center_pvp_pay");
        coinsBefore = game.player()[PlayerRecord::coin].number();
        paidBefore = paid(game);
        price = game.server().tables()["pay_config"][kPackage][0].number();
        // Its reply is held back once it is carried out and stored.
        game.server().holdNext(kTopUp);
        game.tap(std::string(kPackage) + "/buy");
        EXPECT_EQ(game.server().heldCount(), 1);
    }

    void expectBoughtOnce() {
        EXPECT_EQ(paid(game), paidBefore + price);
        EXPECT_GT(game.player()[PlayerRecord::coin].number(), coinsBefore);
        EXPECT_EQ(Shake::recordDrift(game), "");
    }

    Journey game{Player::veteran};
    double coinsBefore = 0;
    double paidBefore = 0;
    double price = 0;
};

TEST_F(Kills, AServerKilledBeforeItsReplyKeepsTheTopUpAndAnswersItsRepeatOnce) {
    game.server().kill();
    game.server().restart();
    // The player tries again when the client asks him to.
    game.waitUntil([&] { return game.shows("dialog") || game.player()[PlayerRecord::coin].number() > coinsBefore; },
                   120);
    if (game.shows("dialog")) game.tap("重试");
    game.settle();
    const std::vector<ServerProcess::Call> repeats = game.server().calls(kTopUp);
    ASSERT_EQ(repeats.size(), 1u);
    EXPECT_EQ(repeats[0].code, 0);
    expectBoughtOnce();
}

TEST_F(Kills, AClientKilledBeforeTheReplyFindsTheTopUpWhenItStartsAgain) {
    game.restartClient();
    game.server().release();
    game.finishLoading();
    game.logInAgain();
    EXPECT_EQ(game.server().calls(kTopUp).size(), 1u);
    expectBoughtOnce();
}

TEST(KilledClients, ATopUpWhoseReplyWasLostIsKeptOnceThoughTheKilledClientNeverSentItAgain) {
    Journey game{Player::veteran};
    game.open("center_pvp_pay");
    const double paidBefore = paid(game);
    const double price = game.server().tables()["pay_config"][kPackage][0].number();
    game.server().dropNext(kTopUp);
    game.tap(std::string(kPackage) + "/buy");
    game.waitUntil([&] { return game.shows("dialog"); });
    // Killed before the player could try again: the only call of the top-up has no answer, and it was carried out.
    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    const std::vector<ServerProcess::Call> calls = game.server().calls(kTopUp);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].code, 0);
    EXPECT_TRUE(calls[0].carriedOut);
    EXPECT_EQ(paid(game), paidBefore + price);
    EXPECT_EQ(Shake::recordDrift(game), "");
}

TEST(KilledClients, AClientProcessKilledWhileItsTopUpIsHeldFindsItPaidOnceWhenItStartsAgain) {
    Journey game{Player::veteran};
    const double coinsBefore = game.player()[PlayerRecord::coin].number();
    const double paidBefore = paid(game);
    const double price = game.server().tables()["pay_config"][kPackage][0].number();
    game.server().holdNext(kTopUp);
    {
        ClientProcess client(game, {});
        for (const std::string& line : std::vector<std::string>{"login", "open center_pvp_pay",
                                                                "tap " + std::string(kPackage) + "/buy", "wait 600"})
            client.send(line);
        // Real time: the other process plays at its own pace.
        for (int waited = 0; game.server().heldCount() == 0; ++waited) {
            ASSERT_LT(waited, 6000) << "The top-up never reached the server";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(client.kill(), -SIGKILL);
    }
    game.server().release();
    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    EXPECT_EQ(game.server().calls(kTopUp).size(), 1u);
    EXPECT_EQ(paid(game), paidBefore + price);
    EXPECT_GT(game.player()[PlayerRecord::coin].number(), coinsBefore);
    EXPECT_EQ(Shake::recordDrift(game), "");
}

}  // namespace
