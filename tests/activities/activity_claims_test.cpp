// Claims of the task list while other requests are under way.

#include "activities/hub_steps.h"
#include "core/clock.h"
#include "editions/global_pay.h"
#include "game/global/global_data.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace HubSteps;
using JourneySteps::dismissAwardCards;

namespace {

constexpr char kGift[] = "user.get_pay_gift";
constexpr char kTask[] = "user.task_done";
constexpr char kVipGift[] = "user.vip_gift";

/// Puts a finger on a row's claim, whether or not the screens take it.
void press(Journey& game, const std::string& row) {
    const DisplayObject* button = game.find("task_" + row + "/claim");
    if (!button) throw std::runtime_error("No claim for " + row + ". Shown:\n" + game.tree());
    const Rect box = button->boundsIn(nullptr);
    game.tapAt({box.x + box.width / 2, box.y + box.height / 2});
}

}  // namespace

// The hub asks whether the group buy has ended as the task list comes. Had the list's reply given the screens back
// while that question was out, the first top-up's gift could be claimed then, and once the question's reply had come,
// the top-up task too, beside it: the gift's reply, which gives the record's gold whole and came last, would write
// its older gold over the task's.
TEST(ActivityClaims, AClaimWaitsUntilNoRequestIsOutSoThatTheLaterClaimsGoldStays) {
    Journey game{Player::veteran};
    // Once the group buy is over, the hub tells the server so.
    game.skipTime(7 * Clock::kDayMs);
    GlobalPay::pay("coin6", GlobalData::$mConfig_pay["coin6"]);
    game.settle();
    dismissAwardCards(game);

    game.server().delayNext("user.groupon_close", 1000);
    openHub(game);
    ASSERT_EQ(game.server().calls("user.groupon_close").size(), 1u);
    game.server().delayNext(kGift, 3000);
    press(game, "_$paygift$_");
    EXPECT_TRUE(game.server().calls(kGift).empty()) << "claimed while the hub's question was out";
    game.wait(1);
    press(game, "pay");
    game.wait(3);
    dismissAwardCards(game);
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]);

    // Now the gift goes, and the VIP's daily gift claimed while it is out waits for its reply.
    press(game, "_$paygift$_");
    press(game, "_$vip$_0");
    EXPECT_EQ(game.server().calls(kGift).size(), 1u);
    EXPECT_TRUE(game.server().calls(kVipGift).empty());
    game.wait(3);
    dismissAwardCards(game);
    press(game, "_$vip$_0");
    dismissAwardCards(game);
    EXPECT_EQ(game.server().calls(kVipGift).size(), 1u);
    EXPECT_EQ(game.server().calls(kTask).size(), 1u);
    expectSameRecord(game);
}
