/*
 * Counts the visible dialog buttons: a call with one callback must show one button, a call with no
 * callback two.
 */
#include "game/global/system_alert.h"

#include "support/journey.h"

namespace {

using namespace GlobalFunction;

TEST(SystemMessages, OnlyALoneFirstCallbackGivesASingleButton) {
    Journey game{Player::beginner};
    const auto buttons = [&] { return game.shows("dialog/ok") + game.shows("dialog/no"); };
    tipsOS_ios("", "news", "OK", [] {});
    EXPECT_EQ(buttons(), 1);
    tipsOS_ios("", "news");
    EXPECT_EQ(buttons(), 2);
}

}  // namespace
