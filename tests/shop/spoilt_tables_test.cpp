// The shop's screens with tables that came spoilt.

#include <algorithm>

#include "core/json.h"
#include "game/global/config_tables.h"
#include "net/server_clock.h"
#include "screens/shop/draw_notices.h"
#include "screens/shop/shop_rows.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using namespace JourneySteps;

namespace {

// Spoilt tables may give a package without a price: the top-up leaves it out, and shows the others.
TEST(ShopHub, APackageWithoutAPriceIsNotSold) {
    Journey game{Player::veteran};
    $mConfig_pay["coin6"].set(0, "<b>&x");
    game.open("center_pvp_pay");
    game.host().render();
    EXPECT_FALSE(listed(game, "coin6"));
    EXPECT_TRUE(listed(game, "coin30"));
}

// Spoilt tables may give the draws' cycle a start or a length that is no number: the notices then name no cycle.
TEST(ShopHub, ADrawCycleOfNoNumbersNamesNoCycle) {
    Journey game{Player::veteran};
    const double now = SendAndSelect::$systemTimer_nowSecond;
    const Value cycle = $mConfig_ploy_cycle.clone();
    $mConfig_ploy_cycle = Value::object();
    const std::string withoutCycle = DrawNotices::festivalDraws(now);
    for (const char* field : {"start_time", "cycle_days"}) {
        $mConfig_ploy_cycle = cycle.clone();
        $mConfig_ploy_cycle.set(field, "<b>&x");
        EXPECT_EQ(DrawNotices::festivalDraws(now), withoutCycle) << field;
    }
    $mConfig_ploy_cycle = cycle;
}

// Spoilt tables may leave a VIP level's row as something else: the list of levels leaves it out, without a fault.
TEST(ShopHub, AVipLevelOfAnotherKindIsNotOffered) {
    Journey game{Player::veteran};
    const std::vector<std::string> levels = $mConfig_vip.keys();
    ASSERT_GE(levels.size(), 3u);
    const std::string spoilt = levels.back();
    $mConfig_vip.set(spoilt, 7);
    const std::vector<Value> items = ShopRows::vipLevelItems();
    EXPECT_FALSE(items.empty());
    EXPECT_TRUE(std::ranges::none_of(items, [&](const Value& item) { return item["id"].text() == spoilt; }));
}

}  // namespace
