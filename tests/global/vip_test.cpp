#include "game/global/vip.h"

#include "support/journey.h"

namespace {

using namespace GlobalFunction;
using testing::HasSubstr;

TEST(Vip, ALevelListsOnlyThePrivilegesItHasAndThenItsGifts) {
    Journey game{Player::beginner};
    EXPECT_THAT(getVIPgiftInfo(1),
                testing::AllOf(HasSubstr("3.英雄背包"), HasSubstr("4.VIP每日礼包"), HasSubstr("金币 2000")));
    EXPECT_THAT(getVIPgiftInfo(3), testing::AllOf(HasSubstr("6.开启全部战斗速度"), HasSubstr("9.VIP每日礼包")));
}

}  // namespace
