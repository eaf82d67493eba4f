#include <cmath>

#include "core/json.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "platform/text/text_layout.h"
#include "rules/medal_exchange.h"
#include "screens/shop/lottery.h"
#include "support/canned_replies.h"
#include "support/journey.h"
#include "support/journey_steps.h"
#include "support/words.h"

using namespace GlobalData;

namespace {

constexpr int kTenPrice = 2800, kOnePrice = 300;
constexpr int kGoldReward = 4, kEquipReward = 2, kSoulsReward = 1, kHeroReward = 0;

Value lottery() {
    return $mConfig_ploy_system_simple["extract_avatar"];
}

void expectSameRecord(Journey& game) {
    const Value server = game.server().player();
    for (const char* field : {"coin", "gold", "medal", "vip_lv", "vip_exp"}) {
        EXPECT_EQ(game.player()[field], server[field]) << field;
    }
    EXPECT_EQ(game.player()["avatars"].keys(), server["avatars"].keys());
    EXPECT_EQ(Json::stringify(game.player()["avatar_soul"]), Json::stringify(server["avatar_soul"]));
    EXPECT_EQ(game.player()["my_equips"].keys(), server["my_equips"].keys());
    EXPECT_EQ(Json::stringify(game.player()["attrs"]["lottery_activity"]),
              Json::stringify(server["attrs"]["lottery_activity"]));
}

void openHub(Journey& game) {
    $shopHubTab = 0;
    router()->reopen("center_shopAndVIP");
    game.settle();
}

int awardCards(Journey& game) {
    int cards = 0;
    while (game.tree().find("PanelAwardTips") != std::string::npos && cards < 10) {
        ++cards;
        game.wait(1);
        game.tapAt({5, 5});
        game.settle();
    }
    return cards;
}

void endReveal(Journey& game) {
    game.waitFor("revealOk");
    game.wait(2);
    game.tap("revealOk");
    game.dismissNotOpenYet();
}

/// Closes a message with a tap on it.
void closeMessage(Journey& game) {
    game.wait(1);
    game.tapAt({$mStageWidth / 2, $mStageHeight / 2});
}

/// What the countdown says once the window has closed.
std::string closedText() {
    return "panel_intergral_exchange/" + GlobalLanguageStr::getLanguageStr(97074, Tools::timeFormatAll(0));
}

/// The first offer of the medal exchange of one kind and source that the player's VIP level allows.
std::string medalOffer(std::string_view kind, Rules::MedalOffer::Source source, int vipLevel) {
    for (const Rules::MedalOffer& offer : Rules::medalOffers(tables(), kind, SendAndSelect::$systemTimer_nowSecond)) {
        if (offer.source == source && offer.vipLevel <= vipLevel) return offer.id;
    }
    return {};
}

int sent(Journey& game, std::string_view operation) {
    return static_cast<int>(game.server().calls(operation).size());
}

/// The window closes at the very instant that the client's clock reads.
void closeWindowNow() {
    lottery().set("end_time", Value::date(SendAndSelect::$systemTimer_nowSecond * 1000));
}

}  // namespace

TEST(VipLottery, TenDrawsEarnPointsThatTheExchangeSpendsAndBothLeadBackToTheShop) {
    Journey game{Player::veteran};
    openHub(game);
    game.tap("btn_name_casino_D/tap");
    ASSERT_EQ(game.popUp(), "center_casino_VIP");
    EXPECT_TRUE(game.shows("center_casino_VIP/points"));
    EXPECT_TRUE(game.shows("btn_name_casino_one/price"));
    const double coins = game.player()["coin"].number();
    const int vipLevel = game.player()["vip_lv"].integer();

    game.tap("btn_name_casino_ten/tap");
    const Value params = game.server().calls("user.get_lottery_activity").back().params;
    EXPECT_EQ(params["flag"], 1);
    EXPECT_EQ(params["hit"], true);
    EXPECT_EQ(game.popUp(), "") << "the pop-up closes before the reveal";
    EXPECT_EQ(game.player()["coin"].number(), coins - kTenPrice);
    EXPECT_EQ(game.player()["attrs"]["lottery_activity"]["score"], lottery()["score_ten"]);
    EXPECT_EQ(game.player()["attrs"]["lottery_activity"]["start_time"], lottery()["start_time"]);
    expectSameRecord(game);
    // A VIP level that the gems raise has its card beside the reveal.
    EXPECT_EQ(awardCards(game), game.player()["vip_lv"].integer() != vipLevel ? 1 : 0);
    endReveal(game);
    EXPECT_EQ(game.screen(), "center_shopAndVIP");
    EXPECT_EQ(game.popUp(), "center_casino_VIP") << "the reveal's button opens the lottery again";
    game.closeTopScreen();

    // The points exchange: gold for 100 points leaves none.
    game.tap("btn_name_casino_E");
    ASSERT_EQ(game.popUp(), "panel_intergral_exchange");
    EXPECT_TRUE(game.shows("foot/points/" + Value(lottery()["score_ten"]).text()));
    const double gold = game.player()["gold"].number();
    game.tap("reward4/exchange");
    EXPECT_EQ(game.server().calls("user.exchange_activity_avatar").back().params["index"], kGoldReward);
    EXPECT_EQ(game.player()["gold"].number(), gold + 100000) << "the reward arrives at once";
    EXPECT_EQ(awardCards(game), 1);
    EXPECT_EQ(game.player()["attrs"]["lottery_activity"]["score"], 0);
    EXPECT_TRUE(game.shows("foot/points/0"));
    expectSameRecord(game);
    game.closeTopScreen();
    game.settle();
    EXPECT_EQ(game.screen(), "center_shopAndVIP") << "closing the exchange leads back to the shop";

    // Then the rotating hero and a piece of equipment for medals.
    game.server().editPlayer(Json::parse(R"({"medal": 5000})"));
    game.player().set("medal", 5000);
    const std::string hero = medalOffer("avatar", Rules::MedalOffer::Source::rotating, 0);
    const std::string piece =
        medalOffer("equip", Rules::MedalOffer::Source::regular, game.player()["vip_lv"].integer());
    ASSERT_FALSE(hero.empty());
    ASSERT_FALSE(piece.empty());
    game.tap("btn_name_casino_C");
    ASSERT_EQ(game.popUp(), "center_exchange");
    game.scrollTo(hero + "/exchange");
    game.tap(hero + "/exchange");
    game.tap("dialog/ok");
    EXPECT_EQ(awardCards(game), 1);
    game.tap("tab1");
    game.scrollTo(piece + "/exchange");
    game.tap(piece + "/exchange");
    game.tap("dialog/ok");
    EXPECT_EQ(awardCards(game), 1);
    EXPECT_EQ(game.server().calls("user.medal_exchange").size(), 2u);
    expectSameRecord(game);
}

TEST(VipLottery, ADrawAsksForEnoughGemsAndRoomAndSaysWhetherTheWindowIsOpen) {
    Journey game{Player::veteran};
    game.open("center_casino_VIP");
    // One gem short, then just enough.
    game.player().set("coin", kOnePrice - 1);
    game.tap("btn_name_casino_one/tap");
    EXPECT_TRUE(game.shows("dialog"));
    EXPECT_EQ(sent(game, "user.get_lottery_activity"), 0);
    game.tap("dialog/btn_name_close");

    // A full bag.
    game.player().set("coin", game.server().player()["coin"]);
    const Value attrs = game.player()["attrs"];
    const int heroes = game.player()["avatars"].size();
    attrs.set("avatar_len", heroes);
    game.tap("btn_name_casino_one/tap");
    EXPECT_TRUE(game.shows("@90030"));
    EXPECT_EQ(sent(game, "user.get_lottery_activity"), 0);
    game.tap("dialog/btn_name_close");
    attrs.set("avatar_len", game.server().player()["attrs"]["avatar_len"]);

    // At the window's end it is closed: no points are shown or asked for, and the draw still goes through.
    closeWindowNow();
    game.closeTopScreen();
    game.open("center_casino_VIP");
    EXPECT_FALSE(game.shows("center_casino_VIP/points"));
    game.tap("btn_name_casino_one/tap");
    ASSERT_EQ(sent(game, "user.get_lottery_activity"), 1);
    EXPECT_EQ(game.server().calls("user.get_lottery_activity").back().params["hit"], false);
    EXPECT_EQ(game.player()["attrs"]["lottery_activity"]["score"], 0);
    expectSameRecord(game);
}

TEST(VipLottery, APopUpReachedWithoutTheShopOrAfterAPurchaseReadsSoundPoints) {
    Journey game{Player::veteran};
    // Another window's points, in a record that the shop hub never saw.
    game.player()["attrs"].set("lottery_activity", Json::parse(R"({"score": 900, "start_time": {"$date": 1000}})"));
    game.open("center_casino_VIP");
    EXPECT_TRUE(game.shows("center_casino_VIP/points"));
    EXPECT_EQ(game.player()["attrs"]["lottery_activity"]["score"], 0);

    // A reply that replaced "attrs" without the record.
    game.player()["attrs"].erase(std::string("lottery_activity"));
    game.tap("btn_name_casino_one/tap");
    EXPECT_EQ(game.player()["attrs"]["lottery_activity"]["score"], lottery()["score_one"]);
    EXPECT_EQ(game.player()["attrs"]["lottery_activity"]["start_time"], lottery()["start_time"]);
    EXPECT_EQ($userData_avatarNum(), game.server().player()["avatars"].size()) << "won heroes are counted";
    expectSameRecord(game);
}

TEST(PointsExchange, EveryRewardNeedsRoomForAHeroAndEachFragmentWonHasItsOwnCard) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"attrs": {"lottery_activity": {"score": 2000}}})")}};
    // The points belong to the window that is open.
    game.player()["attrs"]["lottery_activity"].set("start_time", lottery()["start_time"]);
    game.server().editPlayer(Value::object(
        {{"attrs", Value::object({{"lottery_activity", game.player()["attrs"]["lottery_activity"].clone()}})}}));
    game.open("panel_intergral_exchange");
    EXPECT_NE(game.textOf("panel_intergral_exchange/countdown").find(GlobalLanguageStr::getLanguageStr(97060)),
              std::string::npos);
    const Value attrs = game.player()["attrs"];
    const Value room = attrs["avatar_len"];
    attrs.set("avatar_len", game.player()["avatars"].size());

    // A full hero bag refuses a piece of equipment as it does a hero.
    for (const int reward : {kHeroReward, kEquipReward}) {
        game.tap(std::string("reward") + std::to_string(reward) + "/exchange");
        EXPECT_TRUE(game.shows("@90030")) << reward;
        game.tap("dialog/btn_name_close");
    }
    EXPECT_EQ(sent(game, "user.exchange_activity_avatar"), 0);

    attrs.set("avatar_len", room);
    game.tap(std::string("reward") + std::to_string(kEquipReward) + "/exchange");
    EXPECT_EQ(sent(game, "user.exchange_activity_avatar"), 1);
    EXPECT_EQ(awardCards(game), 1);
    expectSameRecord(game);

    // Two kinds of fragments: a card for each.
    const Value souls = lottery()["exchange"][kSoulsReward][0]["avatar_soul"];
    game.tap(std::string("reward") + std::to_string(kSoulsReward) + "/exchange");
    EXPECT_EQ(awardCards(game), souls.size());
    expectSameRecord(game);

    // Too few points.
    game.player()["attrs"]["lottery_activity"].set("score", lottery()["exchange"][kSoulsReward][1].number() - 1);
    game.tap(std::string("reward") + std::to_string(kSoulsReward) + "/exchange");
    EXPECT_TRUE(game.shows("@97694"));
    EXPECT_EQ(sent(game, "user.exchange_activity_avatar"), 2);
}

TEST(PointsExchange, AClosedWindowGreysEveryButtonAndRefusesThePress) {
    Journey game{Player::veteran};
    closeWindowNow();
    game.open("panel_intergral_exchange");
    EXPECT_TRUE(game.shows(closedText()));
    auto* button = dynamic_cast<QOZ_ButtonBase*>(game.find("reward0/exchange"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->enabled());
    game.tap("reward0/exchange");
    EXPECT_TRUE(game.shows("@97998"));
    closeMessage(game);
    EXPECT_EQ(sent(game, "user.exchange_activity_avatar"), 0);
}

TEST(PointsExchange, TheWindowEndingWhileOpenClearsThePointsAndGreysTheButtons) {
    Journey game{Player::veteran};
    game.player()["attrs"].set("lottery_activity",
                               Value::object({{"score", 500}, {"start_time", lottery()["start_time"]}}));
    // Five seconds before the end.
    lottery().set("end_time", Value::date(SendAndSelect::$systemTimer_nowSecond * 1000 + 5000));
    game.open("panel_intergral_exchange");
    EXPECT_TRUE(game.shows("foot/points/500"));
    game.wait(7);
    EXPECT_TRUE(game.shows(closedText()));
    EXPECT_TRUE(game.shows("foot/points/0"));
    EXPECT_FALSE(dynamic_cast<QOZ_ButtonBase*>(game.find("reward0/exchange"))->enabled());
    EXPECT_EQ(game.popUp(), "panel_intergral_exchange");
}

TEST(VipLottery, AReplyAfterThePopUpHasClosedStillStoresTheDrawAndShowsIt) {
    Journey game{Player::veteran};
    game.open("center_casino_VIP");
    const double coins = game.player()["coin"].number();
    game.server().holdNext("user.get_lottery_activity");
    game.tap("btn_name_casino_one/tap");
    game.closeTopScreen();
    game.server().release();
    game.settle();
    EXPECT_EQ(game.player()["coin"].number(), coins - kOnePrice);
    expectSameRecord(game);
    awardCards(game);
    game.waitFor("revealOk");
}

// Draws whose replies are spoilt a dozen ways leave the points, the coins and the VIP figures numbers.
TEST(VipLottery, SpoiltRepliesLeaveItsFiguresNumbers) {
    Journey game{Player::veteran};
    for (int seed = 0; seed < 8; ++seed) {
        game.open("center_casino_VIP");
        game.server().mangleNext("user.get_lottery_activity", seed);
        game.tap("btn_name_casino_one/tap");
        game.settle();
        game.host().render();
        EXPECT_TRUE(std::isfinite(Lottery::points())) << "seed " << seed;
        for (const char* field : {"coin", "vip_lv", "vip_exp"}) {
            EXPECT_TRUE(game.player()[field].isNumber()) << field << " with seed " << seed;
        }
        // What a spoilt reply left out comes with the next login.
        game.restartClient();
        game.finishLoading();
        game.logInAgain();
    }
}

// A ten draw whose reply gives heroes that are no record or that the tables lack, or fragments of no number, wins none
// of those; fragments are not added to a record that holds no map of them, as a spoilt login may leave it.
TEST(VipLottery, ATenDrawWinsOnlySoundHeroesAndFragments) {
    for (const bool hasSouls : {true, false}) {
        SCOPED_TRACE(hasSouls ? "with a map of fragments" : "without one");
        Journey game{Player::veteran};
        if (!hasSouls) game.player().erase("avatar_soul");
        const double soulsBefore = game.player()["avatar_soul"]["A_1002_5"].numberOr(0);
        game.open("center_casino_VIP");
        const CannedReplies server(R"({"user.get_lottery_activity": {"coin": 100, "avatars": {
            "avatar": [{"A_1001_5": {"lv": 1, "exp": 0}}, {"A_9999_9": {"lv": 1}}, {"A_1003_5": 7}, 3],
            "avatar_soul": [{"A_1002_5": 4}, {"A_9999_9": 2}, {"A_1008_4": "x"}, {"A_1013_4": {}}, null]}}})");
        game.tap("btn_name_casino_ten/tap");
        game.settle();
        EXPECT_TRUE(game.player()["avatars"]["A_1001_5"].isObject());
        EXPECT_FALSE(game.player()["avatars"].has("A_9999_9"));
        EXPECT_FALSE(game.player()["avatars"]["A_1003_5"].exists() && !game.player()["avatars"]["A_1003_5"].isObject());
        const Value souls = game.player()["avatar_soul"];
        EXPECT_EQ(souls.isObject(), hasSouls);
        if (hasSouls) {
            EXPECT_EQ(souls["A_1002_5"].number(), soulsBefore + 4);
            EXPECT_FALSE(souls.has("A_9999_9"));
            EXPECT_FALSE(souls["A_1008_4"].isText() || souls["A_1013_4"].isObject());
        }
        endReveal(game);
    }
}

// Draws whose points or VIP level a reply gives as no figure, an infinite one among them, keep the points, and no
// card names the level.
TEST(VipLottery, PointsAndLevelsOfNoFigureAreNotTaken) {
    Journey game{Player::veteran};
    for (const Value& figure : spoiltFigures()) {
        SCOPED_TRACE(figure.text());
        const double points = Lottery::points();
        const CannedReplies server(
            Value::object({{"user.get_lottery_activity", Value::object({{"score", figure}, {"vip_lv", figure}})}}));
        game.open("center_casino_VIP");
        game.tap("btn_name_casino_one/tap");
        game.settle();
        game.host().render();
        EXPECT_EQ(Lottery::points(), points);
        awardCards(game);
    }
}

// Exchanges whose points or souls a reply gives as no figure keep the points and the souls.
TEST(PointsExchange, PointsAndSoulsOfNoFigureAreNotTaken) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"avatar_soul": {"A_1019_4": 3}})")}};
    for (const Value& figure : spoiltFigures()) {
        SCOPED_TRACE(figure.text());
        const Value points = Value::object({{"score", 2000}, {"start_time", lottery()["start_time"]}});
        game.player()["attrs"].set("lottery_activity", points);
        const CannedReplies server(Value::object(
            {{"user.exchange_activity_avatar",
              Value::object({{"score", figure}, {"avatar_soul", Value::object({{"A_1019_4", figure}})}})}}));
        if (!game.shows("reward0/exchange")) game.open("panel_intergral_exchange");
        game.tap(concat("reward", kSoulsReward, "/exchange"));
        game.settle();
        awardCards(game);
        EXPECT_EQ(Lottery::points(), 2000);
        EXPECT_EQ(game.player()["avatar_soul"]["A_1019_4"], Value(3));
    }
}

TEST(VipLottery, TooFewGemsBringTheLotterysOwnTopUpAlertAndItsOkOpensTheGemPackages) {
    Journey game{Player::veteran};
    game.open("center_casino_VIP");
    const Value before = game.player()["coin"];
    for (const auto& [box, price] : {std::pair{"btn_name_casino_one", kOnePrice}, {"btn_name_casino_ten", kTenPrice}}) {
        game.player().set("coin", price - 1);
        game.tap(std::string(box) + "/tap");
        EXPECT_TRUE(game.shows("dialog/@90010")) << box;
        EXPECT_TRUE(game.shows(Tools::clearString(GlobalLanguageStr::getLanguageStr(90051, price)))) << box;
        game.tap("dialog/btn_name_close");
        EXPECT_FALSE(game.shows("dialog")) << box;
        EXPECT_EQ(game.popUp(), "center_casino_VIP") << box;
    }
    // OK only opens the gem packages: the shop hub keeps the tab it had.
    $shopHubTab = 0;
    game.tap("btn_name_casino_ten/tap");
    game.tap("ok");
    EXPECT_EQ(game.popUp(), "center_pvp_pay");
    EXPECT_EQ($shopHubTab, 0);
    EXPECT_EQ(sent(game, "user.get_lottery_activity"), 0);
    game.player().set("coin", before);
}

// The longest names are the English ones of heroes' fragments.
TEST(PointsExchange, EveryRewardsNameIsDrawnLargeEnoughToReadInBothLanguages) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        Journey game{Player::veteran, {.english = english}};
        game.open("panel_intergral_exchange");
        game.settle();
        const int rewards = Lottery::config()["exchange"].size();
        ASSERT_GT(rewards, 0);
        for (int i = 0; i < rewards; ++i) {
            game.scrollTo(concat("reward", i));
            const auto* name = dynamic_cast<const QOZ_TextField*>(game.find(concat("reward", i, "/reward_name")));
            ASSERT_NE(name, nullptr);
            EXPECT_GE(name->textfield()->layout().fontSize(), 15) << name->textfield()->shownText();
        }
    }
}

// Exchanges whose replies are spoilt a dozen ways add no hero that is no record or that the tables lack, and no
// fragments of no number.
TEST(PointsExchange, SpoiltRepliesAddOnlySoundHeroesAndFragments) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"attrs": {"avatar_len": 200}})")}};
    for (int seed = 36; seed < 48; ++seed) {
        // Each exchange has the points, whatever a spoilt reply did with them.
        const Value points = Value::object({{"score", 2000}, {"start_time", lottery()["start_time"]}});
        game.player()["attrs"].set("lottery_activity", points);
        game.server().editPlayer(Value::object({{"attrs", Value::object({{"lottery_activity", points.clone()}})}}));
        if (!game.shows("reward0/exchange")) game.open("panel_intergral_exchange");
        game.server().mangleNext("user.exchange_activity_avatar", seed);
        game.tap(concat("reward", seed % 2 ? kHeroReward : kSoulsReward, "/exchange"));
        JourneySteps::forgetWhatNoReplyAnswered(game);
        awardCards(game);
        for (const auto& [key, hero] : game.player()["avatars"].members()) {
            EXPECT_TRUE(hero.isObject()) << key << " with seed " << seed;
        }
        for (const auto& [id, count] : game.player()["avatar_soul"].members()) {
            EXPECT_TRUE(count.isNumber()) << id << " with seed " << seed;
        }
    }
}

TEST(VipLottery, TheRulesLeaveNoWordsEndAloneOnALine) {
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english}};
        game.open("center_casino_VIP");
        auto* rules = dynamic_cast<ScrollScreenForTxt*>(game.find("center_casino_VIP/rules"));
        ASSERT_NE(rules, nullptr);
        EXPECT_GT(shortestLine(*rules->getTextField()), 2u) << english << ": " << rules->getTextField()->shownText();
    }
}
