#include "core/json.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/energy.h"
#include "game/global/language.h"
#include "game/global/selections.h"
#include "game/ui/router.h"
#include "rules/levels.h"
#include "support/canned_replies.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using namespace JourneySteps;
using GlobalLanguageStr::getLanguageStr;

namespace {

/// Neither energy is a count in the record but the instant at which it was zero: both are emptied by making that
/// instant now, on the server and in the client alike.
void emptyBothEnergies(Journey& game) {
    const Value now = Value::date(game.server().clockMs());
    const Value attrs = Value::object({{"energy_extra", 0}, {"fragment_energy", now}, {"fragment_energy_extra", 0}});
    game.server().editPlayer(Value::object({{"energy", now}, {"attrs", attrs}}));
    game.player().set("energy", now);
    for (const auto& [key, value] : attrs.members()) game.player()["attrs"].set(key, value);
    ASSERT_EQ(GlobalFunction::getEnergy().energy, 0);
    ASSERT_EQ(GlobalFunction::getFragmentPower().energy, 0);
}

void openShopTab(Journey& game) {
    $shopHubTab = 1;
    router()->reopen("center_shopAndVIP");
    game.settle();
}

/// Taps a row of the shop tab, checks the question it asks and agrees; gives the coin that went.
int buy(Journey& game, const std::string& row, const std::string& question) {
    const int coin = game.player()["coin"].integer();
    game.scrollTo(row + "/button");
    game.tap(row + "/button");
    EXPECT_TRUE(dialogSays(game, question)) << row;
    game.tap("dialog/ok");
    game.settle();
    // The VIP experience that the spending brought, when there is a notice of it.
    if (game.shows("dialog")) game.tap("dialog/ok");
    game.settle();
    return coin - game.player()["coin"].integer();
}

void expectSameRecord(Journey& game) {
    const Value server = game.server().player();
    for (const char* field : {"coin", "energy", "vip_lv", "vip_exp"}) {
        EXPECT_EQ(game.player()[field], server[field]) << field;
    }
    for (const char* field : {"energy_extra", "fragment_energy", "fragment_energy_extra", "avatar_len"}) {
        EXPECT_EQ(Json::stringify(game.player()["attrs"][field]), Json::stringify(server["attrs"][field])) << field;
    }
    for (const char* field : {"energy_times", "fragment_energy_times"}) {
        EXPECT_EQ(game.player()["records"][field], server["records"][field]) << field;
    }
}

// A VIP pack's reply names the dust, the stones and the keys only when the player has some: what it leaves out stays
// as it was.
TEST(ShopTab, AVipPackKeepsTheCountsThatItsReplyLeavesOut) {
    const Value none = Value::object({{"attrs", Value::object({{"dn_stone", 0}})}});
    Journey game{Player::veteran, {.record = none}};
    game.tap("bottom_btn_shop");
    game.tap("tabBar/tab3");
    game.tap("gift_pack_1/buy");
    ASSERT_EQ(game.server().calls("user.vip_gift_buy").back().code, 0);
    EXPECT_EQ(game.player()["attrs"]["dn_stone"], game.server().player()["attrs"]["dn_stone"]);
}

}  // namespace

TEST(ShopTab, BothEnergiesAreRefilledAtRisingPricesAndSlotsAreBoughtUpToTheCap) {
    Journey game{Player::veteran};
    emptyBothEnergies(game);
    openShopTab(game);

    // Each refill of either energy costs one step more than the one before; both refill to the maximum.
    const Rules::EnergyConfig energy = tables().energy();
    const Rules::FragmentEnergyConfig fragments = tables().fragmentEnergy();
    for (int made = 0; made < 2; ++made) {
        // Spending may raise the VIP level, and with it the refills allowed.
        const int energyAllowed = energy.purchasesPerDay() + tables().vipRowOf(game.player())["buy_energy"].integer();
        const int price = energy.basePrice() + energy.pricePerPurchase() * made;
        const std::string offer = getLanguageStr(90002, price, energyAllowed, energyAllowed - made);
        EXPECT_EQ(buy(game, "center_shop_energy", offer), price) << made;
        EXPECT_GE(GlobalFunction::getEnergy().energy, GlobalFunction::getEnergy().max);

        const int fragmentPrice = fragments.basePrice() + fragments.pricePerPurchase() * made;
        const std::string refill = getLanguageStr(90088, getLanguageStr(90670), fragmentPrice,
                                                  fragments.purchasesPerDay(), fragments.purchasesPerDay() - made);
        EXPECT_EQ(buy(game, "center_shop_pvp", refill), fragmentPrice) << made;
        EXPECT_EQ(GlobalFunction::getFragmentPower().energy, fragments.max());
        expectSameRecord(game);
        emptyBothEnergies(game);
    }
    EXPECT_EQ(game.server().calls("user.full_energy").size(), 2u);
    EXPECT_EQ(game.server().calls("user.full_fragment_energy").size(), 2u);

    // Hero slots, a batch at a time, until the VIP level's cap is reached and said.
    const Rules::SlotsConfig slots = tables().heroSlots();
    const auto cap = [&game] { return Rules::heroSlotsCeiling(tables(), game.player()); };
    for (int owned = game.player()["attrs"]["avatar_len"].integer(); owned < cap(); owned += slots.perPurchase()) {
        const std::string offer = getLanguageStr(90004, slots.perPurchase(), slots.price(), owned, cap());
        ASSERT_EQ(buy(game, "center_shop_avatar", offer), slots.price()) << owned;
    }
    EXPECT_EQ(game.player()["attrs"]["avatar_len"], cap());
    const size_t bought = game.server().calls("user.expand_avatar_len").size();
    EXPECT_GT(bought, 0u);
    game.tap("center_shop_avatar/button");
    EXPECT_TRUE(dialogSays(game, getLanguageStr(90005)));
    game.tapAt({5, 5});
    game.settle();
    EXPECT_EQ(game.server().calls("user.expand_avatar_len").size(), bought);
    expectSameRecord(game);
}

// Refills of either energy whose replies are spoilt: the energies and the counts of refills keep the record's where the
// reply gives them as another kind or leaves them out, and a refill whose coins are no number costs its price.
TEST(ShopTab, SpoiltRepliesOfARefillLeaveTheRecordOfItsKinds) {
    Journey game{Player::veteran};
    emptyBothEnergies(game);
    openShopTab(game);
    const int price = tables().energy().basePrice(), fragmentPrice = tables().fragmentEnergy().basePrice();
    // Spending may raise the VIP level, and with it the refills allowed; none is counted as made.
    const auto allowed = [&game] {
        return tables().energy().purchasesPerDay() + tables().vipRowOf(game.player())["buy_energy"].integer();
    };
    const char* spoilt[] = {
        R"({"coin": "<b>&x", "energy": "<b>&x", "attr_energy_extra": {"x": 1}, "energy_times": [],
            "fragment_energy": [null, 7, "x"], "attr_fragment_energy_extra": "", "fragment_energy_times": {}})",
        R"({"coin": {}, "energy": {"x": 1}, "attr_energy_extra": null, "energy_times": "<b>&x",
            "fragment_energy": true, "fragment_energy_times": null})",
        R"({"coin": null})",
        R"([null, 7, "x"])",
    };
    for (const char* data : spoilt) {
        SCOPED_TRACE(data);
        const CannedReplies server(
            concat(R"({"user.full_energy": )", data, R"(, "user.full_fragment_energy": )", data, "}"));
        EXPECT_EQ(buy(game, "center_shop_energy", getLanguageStr(90002, price, allowed(), allowed())), price);
        const std::string refill =
            getLanguageStr(90088, getLanguageStr(90670), fragmentPrice, tables().fragmentEnergy().purchasesPerDay(),
                           tables().fragmentEnergy().purchasesPerDay());
        EXPECT_EQ(buy(game, "center_shop_pvp", refill), fragmentPrice);
        game.host().render();
        const Value player = game.player();
        for (const Value& count : {player["attrs"]["energy_extra"], player["attrs"]["fragment_energy_extra"],
                                   player["records"]["energy_times"], player["records"]["fragment_energy_times"]}) {
            EXPECT_TRUE(count.isNumber()) << count;
        }
        EXPECT_TRUE(player["energy"].isDate()) << player["energy"];
        EXPECT_TRUE(player["attrs"]["fragment_energy"].isDate()) << player["attrs"]["fragment_energy"];
    }
}

// VIP packs whose replies give the pack's own fields as another kind: the record keeps its own.
TEST(ShopTab, SpoiltRepliesOfAVipPackLeaveTheRecordOfItsKinds) {
    Journey game{Player::veteran};
    game.tap("bottom_btn_shop");
    game.tap("tabBar/tab3");
    const char* spoilt[] = {
        R"({"attr_energy_extra": "<b>&x", "vip_gift_buy": 7, "vip_gift_buy2": "x", "dust": "<b>&x", "dn_stone": {"x": 1},
            "box_key": "<b>&x"})",
        R"({"attr_energy_extra": {}, "vip_gift_buy": null, "dn_stone": "7", "box_key": 7})",
    };
    for (const char* data : spoilt) {
        SCOPED_TRACE(data);
        const CannedReplies server(concat(R"({"user.vip_gift_buy": )", data, "}"));
        game.tap("gift_pack_1/buy");
        game.settle();
        game.host().render();
        const Value attrs = game.player()["attrs"];
        EXPECT_TRUE(attrs["energy_extra"].isNumber()) << attrs["energy_extra"];
        EXPECT_TRUE(attrs["dn_stone"].isNumber()) << attrs["dn_stone"];
        for (const char* field : {"vip_gift_buy", "vip_gift_buy2", "dust"}) {
            EXPECT_TRUE(attrs[field].isArray()) << field << " " << attrs[field];
        }
        EXPECT_TRUE(attrs["box_key"].isObject()) << attrs["box_key"];
        for (int i = 0; i < 4 && game.tree().find("PanelAwardTips") != std::string::npos; ++i) {
            game.wait(1);
            game.tapAt({5, 5});
        }
    }
}
