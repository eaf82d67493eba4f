/*
 * Checks purchases made with coin: the prompt, the confirmation, the price taken and the limits. A
 * purchase starts with a call that opens a prompt, agree confirms it, and the client's record is
 * then compared with the server's, since the client keeps its own copy. Refusals and shortages
 * must leave coin and limits as they were.
 */
#include "game/global/purchases.h"

#include "core/json.h"
#include "core/strings.h"
#include "game/global/energy.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "support/journey.h"

namespace {

using namespace GlobalFunction;

constexpr int kLimitReached = 72008;

// Compares the named fields of the client's record with the server's and names the field that
// differs.
void expectSameAsServer(Journey& game, std::initializer_list<const char*> fields) {
    const Value kept = game.server().player();
    for (const char* field : fields) EXPECT_EQ(game.player()[field], kept[field]) << field;
}

// The dialog may not be there until settle has run, so the tap comes second.
void agree(Journey& game) {
    game.settle();
    game.tap("dialog/ok");
}

TEST(Purchases, EnergyCostsWhatTheServerChargesAndMayRaiseTheVipLevel) {
    // Starts just below the next level, so that the 20 coins spent are enough to reach VIP 4.
    Journey game{Player::veteran, {.record = Json::parse(R"({"vip_exp": 390})")}};
    const int coin = game.player()["coin"].integer();

    popEnergy();
    agree(game);
    EXPECT_EQ(getEnergy().energy, getEnergy().maxExtra);
    EXPECT_EQ(game.player()["coin"], coin - 20);
    EXPECT_TRUE(game.shows("VIP 4"));
    EXPECT_THAT(game.textOf("energy/figures"), testing::HasSubstr(concat(getEnergy().energy)));
    expectSameAsServer(game, {"coin", "energy", "vip_lv", "vip_exp", "attrs", "records"});
}

TEST(Purchases, CoinThatOnlyTheServerKnewOfDoesNotLowerVipExperience) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"coin": 100, "vip_exp": 50})")}};
    game.server().editPlayer(Json::parse(R"({"coin": 1000})"));

    popEnergy();
    agree(game);
    // The client's coin goes up, from 100 to 1000 - 20 = 980. Taken as spending, 100 - 980 would
    // be -880 and would pull the experience below 50.
    EXPECT_EQ(game.player()["coin"], 980);
    EXPECT_EQ(game.player()["vip_exp"], 50);
}

TEST(Purchases, HeroSlotsAreSoldUpToTheCeiling) {
    Journey game{Player::beginner, {.record = Json::parse(R"({"coin": 100, "attrs": {"avatar_len": 140}})")}};
    const auto askForSlots = [&] {
        popAvatarLen();
        game.settle();
        game.tap("@20129");
    };

    // The server may refuse although the client still thinks that slots are for sale; neither the
    // slots nor the coin may change then.
    game.server().refuseNext("user.expand_avatar_len", kLimitReached);
    askForSlots();
    agree(game);
    EXPECT_EQ(game.player()["attrs"]["avatar_len"], 140);
    EXPECT_EQ(game.player()["coin"], 100);

    askForSlots();
    agree(game);
    EXPECT_EQ(game.player()["attrs"]["avatar_len"], 150);
    expectSameAsServer(game, {"coin", "attrs"});

    // At 150 the ceiling is reached, and a message appears in place of an offer.
    askForSlots();
    EXPECT_TRUE(game.shows("@90005"));
}

TEST(Purchases, TooLittleCoinLeadsToTheShopPromptAndSendsNothing) {
    Journey game{Player::beginner, {.record = Json::parse(R"({"coin": 19, "attrs": {"friend_len": 1}})")}};
    // One friend against a friend_len of 1 makes the list full, which is what leads to the offer.
    GlobalData::$tempFriend = Json::parse(R"([{"uid": "7"}])");

    EXPECT_FALSE(checkFirendsLen());
    agree(game);
    EXPECT_TRUE(game.shows("钻石不足"));
    game.tap("dialog/no");
    EXPECT_FALSE(game.shows("dialog"));
    EXPECT_THAT(game.server().calls("user.expand_friend_len"), testing::IsEmpty());
}

TEST(Purchases, FragmentEnergyIsSoldOnlyWhileItIsShortAndRefillsAreLeft) {
    Journey game{Player::veteran};
    sevice_pvp_buy("");
    game.settle();
    EXPECT_TRUE(game.shows("@10135"));

    // The stored value is a moment, and setting it to the server's present time leaves the
    // fragment energy short enough to be sold.
    const Value spent = Value::object({{"fragment_energy", Value::date(game.server().clockMs())}});
    game.server().editPlayer(Value::object({{"attrs", spent}}));
    // Takes over the server's record, so both sides start the purchase from the same figures.
    GlobalData::$userData() = game.server().player();
    const auto bought = std::make_shared<bool>(false);
    sevice_pvp_buy("", Detached<>::keeping([](const std::shared_ptr<bool>& flag) { *flag = true; }, bought));
    agree(game);
    EXPECT_TRUE(*bought);
    EXPECT_EQ(getFragmentPower().energy, 10);
    expectSameAsServer(game, {"coin", "vip_exp", "attrs", "records"});

    // With 3 refills used no more are sold, whatever the energy.
    game.player()["records"].set("fragment_energy_times", 3);
    sevice_pvp_buy("");
    game.settle();
    EXPECT_TRUE(game.shows("@10075"));
}

}  // namespace
