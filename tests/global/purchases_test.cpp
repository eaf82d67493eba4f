#include "game/global/purchases.h"

#include "core/json.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/energy.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/selections.h"
#include "game/global/system_alert.h"
#include "support/journey.h"

namespace {

using namespace GlobalFunction;

constexpr int kLimitReached = 72008;

void expectSameAsServer(Journey& game, std::initializer_list<const char*> fields) {
    const Value kept = game.server().player();
    for (const char* field : fields) EXPECT_EQ(game.player()[field], kept[field]) << field;
}

void agree(Journey& game) {
    game.settle();
    game.tap("dialog/ok");
}

TEST(Purchases, EnergyCostsWhatTheServerChargesAndMayRaiseTheVipLevel) {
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

    game.server().refuseNext("user.expand_avatar_len", kLimitReached);
    askForSlots();
    agree(game);
    EXPECT_EQ(game.player()["attrs"]["avatar_len"], 140);
    EXPECT_EQ(game.player()["coin"], 100);

    askForSlots();
    agree(game);
    EXPECT_EQ(game.player()["attrs"]["avatar_len"], 150);
    expectSameAsServer(game, {"coin", "attrs"});

    askForSlots();
    EXPECT_TRUE(game.shows("@90005"));
}

TEST(Purchases, TooLittleCoinLeadsToTheShopPromptAndSendsNothing) {
    Journey game{Player::beginner, {.record = Json::parse(R"({"coin": 19, "attrs": {"friend_len": 1}})")}};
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

    const Value spent = Value::object({{"fragment_energy", Value::date(game.server().clockMs())}});
    game.server().editPlayer(Value::object({{"attrs", spent}}));
    GlobalData::$userData() = game.server().player();
    bool bought = false;
    sevice_pvp_buy("", [&] { bought = true; });
    agree(game);
    EXPECT_TRUE(bought);
    EXPECT_EQ(getFragmentPower().energy, 10);
    expectSameAsServer(game, {"coin", "vip_exp", "attrs", "records"});

    game.player()["records"].set("fragment_energy_times", 3);
    sevice_pvp_buy("");
    game.settle();
    EXPECT_TRUE(game.shows("@10075"));
}

TEST(Advice, EachButtonOpensTheTabThatItNames) {
    using namespace GlobalData;
    Journey game{Player::veteran};
    constexpr char kHeroes[] = "center_social_main_avatar", kEquipment[] = "equip_fun_change_base";
    struct Case {
        void (*prompt)();
        const char* button;
        std::string screen;
        int tab;
    };
    const Case cases[] = {
        {popAvatarLen, "@20308", kHeroes, 1},
        {popAvatarLen, "@20309", kHeroes, 4},
        {[] { popHardGuide({}); }, "@20308", kHeroes, 4},
        {[] { popLoseGuide(); }, "@20308", kHeroes, 1},
        {popEquipFull, "@90227", kEquipment, 4},
        {[] { popHardGuide({}); }, "@20307", kEquipment, 0},
        {[] { popLoseGuide(true); }, "@20307", kEquipment, 0},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        game.open("center_main");
        expected.prompt();
        game.settle();
        game.tap(concat("dialog/", expected.button));
        EXPECT_EQ(game.screen(), expected.screen);
        // The equipment screen leaves its tab plus 1.
        EXPECT_EQ(expected.screen == kHeroes ? $heroScreenTab : $tempEquipFunId - 1, expected.tab);
    }
}

TEST(Advice, TheHeroBagIsCheckedBeforeTheEquipmentBag) {
    Journey game{Player::veteran};
    const Value attrs = game.player()["attrs"];
    const int heroes = game.player()["avatars"].size();
    attrs.set("avatar_len", heroes + 1);
    EXPECT_TRUE(check_EquipAvatar_Len());

    GlobalData::tables().equipment().list.set(0, game.player()["my_equips"].size());
    EXPECT_FALSE(check_EquipAvatar_Len());
    EXPECT_TRUE(game.shows("@90226"));
    attrs.set("avatar_len", heroes);
    EXPECT_FALSE(check_EquipAvatar_Len());
    EXPECT_TRUE(game.shows("@90015"));
}

TEST(SystemMessages, OnlyALoneFirstCallbackGivesASingleButton) {
    Journey game{Player::beginner};
    const auto buttons = [&] { return game.shows("dialog/ok") + game.shows("dialog/no"); };
    tipsOS_ios("", "news", "OK", [] {});
    EXPECT_EQ(buttons(), 1);
    tipsOS_ios("", "news");
    EXPECT_EQ(buttons(), 2);
}

}  // namespace
