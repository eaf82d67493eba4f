#include "drive/shake.h"

#include <sstream>

#include "core/log.h"
#include "net/request_layer.h"
#include "platform/scene/quad.h"
#include "support/journey.h"

// The shake's own checks fail on the faults that they are there for.

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// A client's process of the kill shake with no kills: it comes back into the game and plays `taps` acts.
void playAsKilledClient(Journey& game, int taps) {
    std::istringstream in("\n");
    std::ostringstream out;
    Shake::asKilledClient(game, {.seed = 2, .taps = taps}, in, out);
}

// A client's process of the kill shake compares the records every few acts, as the plain shake does, and not only
// after a kill.
TEST(Shake, AKilledClientsProcessReportsRecordsThatDifferBetweenTheKills) {
    Journey game{Player::veteran};
    int replies = 0;
    SendAndSelect::hooks.beforeReply = [&](std::string_view) {
        if (++replies == 3) game.player().set("planted", 1);
    };
    EXPECT_THAT([&] { playAsKilledClient(game, 200); },
                ThrowsMessage<std::runtime_error>(HasSubstr("The records differ\n  planted: 1 here")));
}

// What the process before left may make a fault as the game comes back: it fails the run and is not cleared unread.
TEST(Shake, AFaultLoggedWhileAKilledClientComesBackFailsTheRun) {
    Journey game{Player::veteran};
    Log::fault("a planted fault");
    EXPECT_THAT([&] { playAsKilledClient(game, 20); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Coming back from a kill of the client: a planted fault")));
}

TEST(Shake, AFaultLoggedWhileRepliesAreMangledFailsTheRun) {
    Journey game{Player::veteran};
    Log::fault("a planted fault");
    EXPECT_THAT([&] { Shake::withMangledReplies(game, 1, 20); },
                ThrowsMessage<std::runtime_error>(HasSubstr("At act 1: a planted fault")));
}

TEST(Shake, AFaultLoggedWhileAScreenOpensFailsTheSweepAndNamesTheScreen) {
    Journey game{Player::veteran};
    Log::fault("a planted fault");
    EXPECT_THAT(
        [&] { Shake::throughEveryScreen(game, 1, 1); },
        ThrowsMessage<std::runtime_error>(testing::ContainsRegex("At act [0-9]+: Opening [^ ]+: a planted fault")));
}

TEST(Shake, TheMonkeyReportsDeadEnds) {
    Journey game{Player::beginner};
    Quad* cover = game.host().stage()->add<Quad>(2000, 2000, 0x000000);
    EXPECT_THAT([&] { game.monkey(1, 20); }, ThrowsMessage<std::runtime_error>(HasSubstr("Nothing can be touched")));
    cover->onTouchEnded(cover, [] {});
    EXPECT_THAT([&] { game.monkey(1, 2000); }, ThrowsMessage<std::runtime_error>(HasSubstr("No touch leads")));
}

}  // namespace
