/*
 * Checks the rules that turn a package's price into the gems shown and a player's record into the
 * VIP packs on offer, with no game or server running. The first test feeds prices and rates
 * straight in. The second builds small tables and players whose lists name the levels already
 * bought, then compares whole lists, so the order of the offers counts as much as their content.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "rules/shop_offers.h"

namespace {

using Rules::VipPackKind;
using Rules::VipPackOffer;

/// Ten levels, the highest reachable; every level has its gift, coin packs from level 2.
Rules::Tables vipTables(int lookAhead) {
    Value config = Json::parse(R"({"system_simple": {"vip_config": [30, 1, 10, 10, 2, 60]}, "vip": {}})");
    config["system_simple"].set("vip_gift_diff", lookAhead);
    for (int level = 1; level <= 10; ++level) {
        Value row = Json::parse(R"({"gift_buy": {"pay": [80], "data": {"gold": 1}}})");
        if (level >= 2) row.set("gift_coin_buy", Json::parse(R"({"pay": [300, 120, 3], "data": {"gold": 2}})"));
        config["vip"].set(std::to_string(level), row);
    }
    return Rules::Tables(config);
}

// The lists come as JSON text, so a test can pass "null" for a record that holds no list at all.
Value playerAt(int vip, const char* gifts, const char* coinPacks) {
    Value player = Json::parse(R"({"attrs": {}})");
    player.set("vip_lv", vip);
    player["attrs"].set("vip_gift_buy", Json::parse(gifts));
    player["attrs"].set("vip_gift_buy2", Json::parse(coinPacks));
    return player;
}

}  // namespace

// A real fraction still goes up: 3 × 10 × 1.25 is 37.5 and shows as 38.
TEST(ShopOffers, APackagesGemsAreRoundedUpOnlyPastTheNoiseOfTheRate) {
    struct Case {
        double price;
        double rate;
        double coins;
    };
    // 5 × 10 × 1.1 is 55.000000000000007 in doubles, which a plain ceiling shows as 56.
    const Case cases[] = {{6, 1, 60},    {3, 1.25, 38}, {5, 1.1, 55},     {7, 1.1, 77},
                          {0.99, 1, 10}, {1, 1.15, 12}, {648, 1.3, 8424}, {0, 2, 0}};
    for (const auto& [price, rate, coins] : cases) {
        EXPECT_EQ(Rules::displayedCoins(price, rate), coins) << price << " at " << rate;
    }
    // A missing, zero or unusable rate counts as 1.
    for (const char* rate : {"{}", R"({"task_money_rate": 0})", R"({"task_money_rate": "x"})"}) {
        Value config = Json::parse(R"({"system_simple": {}})");
        config.set("system_simple", Json::parse(rate));
        // At rate 1 the price gives 3 × 10 gems and the second number is added as it is: 30 + 5 =
        // 35.
        EXPECT_EQ(Rules::packageCoins(Rules::Tables(config), Json::parse("[3, 5]")), 35) << rate;
    }
}

TEST(ShopOffers, TheShopListsEachLevelsGiftBeforeItsCoinPackUpToTheLookAheadAndTheCoinShopGiftsHighestFirst) {
    const Rules::Tables tables = vipTables(2);
    EXPECT_EQ(Rules::firstCoinPackLevel(tables), 2);
    const Value player = playerAt(3, "[1, 2]", "[1]");
    // Levels 1 and 2 have had their gifts, and level 1 has no coin pack in these tables, so the
    // list starts at level 2's coin pack. It ends at 3 + 2 = 5.
    const std::vector<VipPackOffer> shop{{2, VipPackKind::coin}, {3, VipPackKind::gift}, {3, VipPackKind::coin},
                                         {4, VipPackKind::gift}, {4, VipPackKind::coin}, {5, VipPackKind::gift},
                                         {5, VipPackKind::coin}};
    EXPECT_EQ(Rules::shopVipPacks(tables, player), shop);
    const std::vector<VipPackOffer> coinShop{{5, VipPackKind::gift}, {4, VipPackKind::gift}, {3, VipPackKind::gift}};
    EXPECT_EQ(Rules::coinShopVipPacks(tables, player), coinShop);

    // Nothing beyond the highest reachable level; a record without the lists has had nothing.
    const std::vector<VipPackOffer> top = Rules::shopVipPacks(tables, playerAt(9, "null", "null"));
    // Level 9 + 2 would reach 11, but the list stops at 10: ten gifts and the nine coin packs of
    // levels 2 to 10 make 19.
    ASSERT_EQ(top.size(), 19u);
    EXPECT_EQ(top.back(), (VipPackOffer{10, VipPackKind::coin}));
    // Level 0 with a look-ahead of 2 reaches level 2, and level 1 brings only its gift.
    EXPECT_EQ(Rules::shopVipPacks(vipTables(2), playerAt(0, "[]", "[]")),
              (std::vector<VipPackOffer>{{1, VipPackKind::gift}, {2, VipPackKind::gift}, {2, VipPackKind::coin}}));
}
