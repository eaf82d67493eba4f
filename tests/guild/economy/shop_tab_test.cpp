#include <cmath>

#include "core/json.h"
#include "game/global/app_state.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/text_markup.h"
#include "support/journey.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr double kHourMs = 3'600'000;

void closeMessage(Journey& game) {
    game.tapAt({5, 5});
    game.settle();
}

/// A member of guild 3, which is of level 7, on the shop tab.
void openShop(Journey& game, int guildCoins) {
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.server().editPlayer(Value::object({{"attrs", Value::object({{"association_gold", guildCoins}})}}));
    game.tap("center_guild");
    closeMessage(game);
    game.tap("tabBar/tab3");
}

}  // namespace

TEST(GuildShop, RestockingByHandCostsMoreEachTimeUntilTheCoinsRunOut) {
    Journey game{Player::veteran};
    openShop(game, 50);
    ASSERT_TRUE(game.shows("shop_list"));
    // 20, then 30: 50 coins buy two restocks, and the third is refused before anything is sent.
    for (const int left : {30, 0}) {
        game.tap("restock");
        game.tap("@20021");
        EXPECT_EQ(game.player()["attrs"]["association_gold"], left);
        EXPECT_TRUE(game.shows("guild_coins/" + std::to_string(left))) << left;
    }
    EXPECT_EQ(game.server().player()["attrs"]["association_gold"], 0);
    game.tap("restock");
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97920))));
    EXPECT_EQ(game.server().calls("user.assocication_sever_shop_refresh").size(), 2u);
    EXPECT_EQ(game.server().call("user.assocication_sever_shop_info")["data"]["guild_shop_refresh_count"], 2);
}

TEST(GuildShop, ARefusedRestockLeavesTheBalanceAndALateReplyDrawsNoShopOverAnotherTab) {
    Journey game{Player::veteran};
    openShop(game, 20);
    // The server has the coins spent meanwhile: it refuses, and the reply names no balance.
    game.server().editPlayer(Json::parse(R"({"attrs": {"association_gold": 0}})"));
    game.tap("restock");
    game.tap("@20021");
    EXPECT_EQ(game.player()["attrs"]["association_gold"], 20);

    // The guild screen turns to its home tab while the shop's reply is on its way.
    game.server().holdNext("user.assocication_sever_shop_info");
    game.quickTap("radioBar/tab1");
    $mEventDispatcher->dispatch(MainEvent::UPDATE_GUILD_MEMBER_LIST, Value::object({{"flag", 10}}));
    game.server().release();
    game.settle();
    EXPECT_TRUE(game.shows("guild_home"));
    EXPECT_FALSE(game.shows("shop_list"));
}

TEST(GuildShop, TheRealmShopRestocksOnWholeIntervalsFromMidnightUtc) {
    Journey game{Player::veteran};
    const double midnight = std::floor(game.server().clockMs() / (24 * kHourMs)) * 24 * kHourMs;
    game.server().setClock(midnight + 6 * kHourMs - 30'000);
    openShop(game, 0);
    EXPECT_NE(game.textOf("restock_countdown").find("00:00:"), std::string::npos) << game.textOf("restock_countdown");
    // The guild shop of a level 7 guild shows every group up to its shop level 4; nothing is bought yet.
    game.tap("radioBar/tab1");
    for (const char* item : {"item_101", "item_202", "item_301", "item_401"}) {
        game.scrollTo(item);
        EXPECT_TRUE(game.shows(item)) << item;
    }
    EXPECT_FALSE(game.shows("restock_countdown"));
}

TEST(GuildResearch, OnlyLeadersChooseResearchAndUsedUpTradesSaySo) {
    Journey game{Player::veteran};
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.tap("center_guild");
    closeMessage(game);
    // A member of VIP 3 has made the three ordinary trades that the level allows.
    $userGuild["GuildList"]["data"]["user"].set("guild_contribute_exchange_normal_count", 3);
    game.tap("tabBar/tab4");
    ASSERT_TRUE(game.shows("guild_research"));
    EXPECT_TRUE(game.shows("skill_gs_1001"));
    game.tap("research_btn");
    EXPECT_TRUE(game.shows("@90757"));
    closeMessage(game);
    game.tap("usual_trade_btn");
    EXPECT_TRUE(game.shows("@90760"));
    closeMessage(game);
    game.tap("senior_trade_btn");
    EXPECT_FALSE(game.shows("@90760"));
    EXPECT_TRUE(game.shows("trade_btn"));
}
