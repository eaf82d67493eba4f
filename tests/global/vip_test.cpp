#include "game/global/vip.h"

#include "platform/scene/image.h"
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

// A spoilt reply may give a level that the tables lack; its badge is the nearest that they hold.
TEST(Vip, ABadgeOfALevelThatTheTablesLackIsTheNearestTheyHold) {
    Journey game{Player::beginner};
    const int top = geVipMaxLv();
    ASSERT_GT(top, 1);
    const auto badge = [](int level) { return getVipImg(level, "1")->texture(); };
    EXPECT_TRUE(badge(top + 1) == badge(top));
    EXPECT_TRUE(badge(294'957'296) == badge(top));
    EXPECT_TRUE(getVipImgTxt(top + 7)->texture() == getVipImgTxt(top)->texture());
    EXPECT_FALSE(badge(1) == badge(top));
}

}  // namespace
