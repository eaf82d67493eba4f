// Journeys through the guild's shops: buying until a row shows the bought mark, and the checks before a purchase.

#include <cmath>

#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "drive/shake.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/text_markup.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/progress_bars.h"
#include "guild/economy/economy_journey.h"
#include "platform/audio/audio.h"
#include "rules/guild_economy.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using namespace GuildEconomyJourney;

namespace {

/// A member of guild 3, of level 7, with guild money, on the shop tab.
void openShop(Journey& game, int guildMoney) {
    // Joining and the balance are set on the server before the guild screen is opened, so the
    // client learns of both from there.
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.server().editPlayer(Value::object({{"attrs", Value::object({{"association_gold", guildMoney}})}}));
    game.tap("center_guild");
    // The first visit after joining meets a message, which has to go before the tab bar can be
    // tapped.
    closeMessage(game);
    game.tap("tabBar/tab3");
}

TEST(GuildShopRows, AMemberBuysASoulAndARealmSlotUntilItShowsTheBoughtMark) {
    Journey game{Player::veteran};
    openShop(game, 1000);
    // The guild shop's soul names the souls owned and the souls a hero of that star needs.
    game.tap("radioBar/tab1");
    game.scrollTo("item_301");
    game.tap("item_301/buy");
    // substr counts bytes, so only the opening six bytes of the question are looked for, at most
    // two Chinese characters of three bytes each.
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(90592, "120", "公会币", 10, "", 60, 0)).substr(0, 6)));
    game.tap("@20021");
    game.settle();
    EXPECT_TRUE(game.shows("买到了"));
    closeCard(game);
    // The 60 souls named in the question plus the 10 bought make 70.
    EXPECT_EQ(game.player()["avatar_soul"]["A_1019_4"], 70);
    // The first list names fields of the record itself, the second those under attrs.
    expectSameRecord(game, {"avatar_soul", "gold"}, {"association_gold"});
    // 1000 less the price of 120.
    EXPECT_EQ(game.player()["attrs"]["association_gold"], 880);

    // A member buys a realm slot twice, and then it is sold out to him.
    game.tap("radioBar/tab0");
    for (int time = 0; time < 2; ++time) {
        game.tap("slot_0/buy");
        game.tap("@20021");
        game.settle();
        closeCard(game);
    }
    // After the second buy the mark stands in place of the button, so both are checked; the count
    // below shows that each of the two taps reached the server.
    EXPECT_TRUE(game.shows("slot_0/bought"));
    EXPECT_FALSE(game.shows("slot_0/buy"));
    EXPECT_EQ(game.server().calls("user.assocication_sever_shop_buy").size(), 2u);
    // Each buy names its row and nothing else.
    const auto named = [&game](const char* method) {
        // back() takes the latest call, so the lambda may only be used for a method that has
        // already been called in this journey. The actionID is dropped because it does not name a
        // row.
        std::vector<std::string> keys = game.server().calls(method).back().params.keys();
        std::erase(keys, "actionID");
        return keys;
    };
    EXPECT_THAT(named("user.assocication_guild_shop_buy"), testing::ElementsAre("index"));
    EXPECT_THAT(named("user.assocication_sever_shop_buy"), testing::UnorderedElementsAre("index_1", "index_2"));
    expectSameRecord(game, {"gold", "coin", "score", "dn_stone", "culture_book"}, {"association_gold"});
    EXPECT_EQ(Shake::recordDrift(game), "");
}

TEST(GuildShopRows, ARealmSlotPaidInGoldLeavesThePlayerTheGoldThatTheServerKeeps) {
    Journey game{Player::veteran};
    // With no guild money at all, the buy can only be paid from the player's gold.
    openShop(game, 0);
    // Read before the buy, because the check below needs the balance from before the price of
    // 100000 was taken.
    const Value gold = game.player()["gold"];
    game.tap("slot_3/buy");
    game.tap("@20021");
    game.settle();
    closeCard(game);
    EXPECT_EQ(game.player()["gold"].number(), gold.number() - 100000);
    expectSameRecord(game, {"gold"});
    EXPECT_EQ(Shake::recordDrift(game), "");
}

TEST(GuildShopRows, InEnglishTheQuestionEndsAtTheGoodsName) {
    Journey game{Player::veteran, {.english = true}};
    openShop(game, 1000);
    game.tap("slot_0/buy");
    // Without this flag the test would pass when no text starts with "Pay ", since the loop would
    // then check nothing.
    bool asked = false;
    for (const std::string& text : game.texts()) {
        if (!text.starts_with("Pay ")) continue;
        asked = true;
        EXPECT_EQ(text.find(" ?"), std::string::npos) << text;
    }
    EXPECT_TRUE(asked);
}

TEST(GuildShopRows, ChecksComeBeforeTheConfirmationAndAGoneOfferReloadsTheShop) {
    Journey game{Player::veteran};
    openShop(game, 5);
    // Too little guild money is said before anything is asked.
    game.tap("slot_0/buy");
    EXPECT_TRUE(game.shows("@97921"));
    closeMessage(game);
    // The refusal comes from the client alone: no buy was sent.
    EXPECT_TRUE(game.server().calls("user.assocication_sever_shop_buy").empty());
    // The realm shop restocks meanwhile: the slot that the player saw is gone.
    game.server().editPlayer(Value::object({{"attrs", Value::object({{"association_gold", 1000}})}}));
    // Editing the server's player does not change the record that the client holds, which still
    // has 5. Logging in again brings it the 1000.
    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    game.tap("center_guild");
    game.tap("tabBar/tab3");
    // Asks the server directly, so the shop drawn on the client's screen stays as it was.
    const auto slotShown = [&] {
        return game.server().call("user.assocication_sever_shop_info")["data"]["sever_shop_info"][0]["index"];
    };
    const Value seen = slotShown();
    // A restock may put the same row in the first slot again, so it is repeated up to 20 times
    // until the index differs.
    for (int time = 0; time < 20 && slotShown() == seen; ++time) {
        game.server().call("user.assocication_sever_shop_refresh");
    }
    // If the slot never changed, the offer would not be gone and the rest would prove nothing, so
    // the test stops here.
    ASSERT_NE(slotShown(), seen);
    // The restocks cost guild money, so the balance is put back to the 1000 that the client still
    // counts on.
    game.server().editPlayer(Value::object({{"attrs", Value::object({{"association_gold", 1000}})}}));
    // Counted after the direct looks above, so that only a look made after the tap can raise the
    // number.
    const int shopLooks = game.server().calls("user.assocication_sever_shop_info").size();
    game.tap("slot_0/buy");
    game.tap("@20021");
    game.settle();
    EXPECT_TRUE(game.shows("@97084"));
    closeMessage(game);
    EXPECT_GT(game.server().calls("user.assocication_sever_shop_info").size(), shopLooks);
    // The refused buy took nothing.
    EXPECT_EQ(game.server().player()["attrs"]["association_gold"], 1000);
    expectSameRecord(game, {"gold"}, {"association_gold"});
}

}  // namespace
