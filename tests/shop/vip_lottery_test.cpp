/*
 * Plays the gem lottery, its points exchange and the medal exchange through their screens, against
 * the journey's server. Each journey opens a pop-up, from the shop hub or directly, and the tests
 * of purchases then compare the client's record with the server's. Points belong to the lottery's
 * current window, which is known by its start time, and tests close that window by moving its end
 * in the client's tables. Refusals are provoked by editing the client's record alone, so the count
 * of requests shows that the client stopped the purchase itself.
 */
#include "core/json.h"
#include "core/ref.h"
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
#include "shop/lottery_steps.h"
#include "support/journey.h"
#include "support/journey_steps.h"
#include "support/words.h"

using namespace GlobalData;
using namespace LotterySteps;

namespace {

/// Closes a message with a tap on it.
void closeMessage(Journey& game) {
    game.wait(1);
    game.tapAt({$mStageWidth / 2, $mStageHeight / 2});
}

/// What the countdown says once the window has closed.
std::string closedText() {
    // Built from the language table with a remaining time of 0, so it follows the wording and the
    // time format that the game uses.
    return "panel_intergral_exchange/" + GlobalLanguageStr::getLanguageStr(97074, Tools::timeFormatAll(0));
}

/// The first offer of the medal exchange of one kind and source that the player's VIP level allows.
std::string medalOffer(std::string_view kind, Rules::MedalOffer::Source source, int vipLevel) {
    // Offers are taken as they stand at the client's clock, in the order the rules list them. The
    // result is empty when none fits, so callers check it before they build a row's path from it.
    for (const Rules::MedalOffer& offer : Rules::medalOffers(tables(), kind, SendAndSelect::$systemTimer_nowSecond)) {
        if (offer.source == source && offer.vipLevel <= vipLevel) return offer.id;
    }
    return {};
}

// Counts the calls since the journey began, not since the last check: an expected 2 includes the
// request that an earlier step already made.
int sent(Journey& game, std::string_view operation) {
    return static_cast<int>(game.server().calls(operation).size());
}

/// The window closes at the very instant that the client's clock reads.
void closeWindowNow() {
    // The clock reads seconds and the table's date takes milliseconds, hence the factor of 1000.
    // An end equal to the present instant already counts as closed.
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
    // Both are read before the draw, which takes gems and may raise the VIP level.
    const double coins = game.player()["coin"].number();
    const int vipLevel = game.player()["vip_lv"].integer();

    game.tap("btn_name_casino_ten/tap");
    // The ten-draw button sends flag 1. The hit field tells whether the client holds the window to
    // be open; a draw after the window's end sends false.
    const Value params = game.server().calls("user.get_lottery_activity").back().params;
    EXPECT_EQ(params["flag"], 1);
    EXPECT_EQ(params["hit"], true);
    EXPECT_EQ(game.popUp(), "") << "the pop-up closes before the reveal";
    EXPECT_EQ(game.player()["coin"].number(), coins - kTenPrice);
    EXPECT_EQ(game.player()["attrs"]["lottery_activity"]["score"], lottery()["score_ten"]);
    // The points carry the start of their window, so that points left from another window can be
    // told apart and dropped.
    EXPECT_EQ(game.player()["attrs"]["lottery_activity"]["start_time"], lottery()["start_time"]);
    expectSameRecord(game);
    // A VIP level that the gems raise has its card beside the reveal.
    EXPECT_EQ(awardCards(game), game.player()["vip_lv"].integer() != vipLevel ? 1 : 0);
    JourneySteps::endReveal(game);
    EXPECT_EQ(game.screen(), "center_shopAndVIP");
    EXPECT_EQ(game.popUp(), "center_casino_VIP") << "the reveal's button opens the lottery again";
    // The reveal's button has opened the lottery once more, and it must go before the hub's own
    // buttons can be tapped.
    game.closeTopScreen();

    // The points exchange: gold for 100 points leaves none.
    game.tap("btn_name_casino_E");
    ASSERT_EQ(game.popUp(), "panel_intergral_exchange");
    EXPECT_TRUE(game.shows("foot/points/" + Value(lottery()["score_ten"]).text()));
    const double gold = game.player()["gold"].number();
    game.tap("reward4/exchange");
    // Rows are numbered by the reward's place in the exchange table, and the request names the
    // reward by the same index.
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
    // Level 0 picks a hero that asks for no VIP level. The piece of equipment uses the level as it
    // is now, since the draws may have raised it.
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
    // The equipment has its own tab, so its row can be scrolled to only after the switch.
    game.tap("tab1");
    game.scrollTo(piece + "/exchange");
    game.tap(piece + "/exchange");
    game.tap("dialog/ok");
    EXPECT_EQ(awardCards(game), 1);
    EXPECT_EQ(game.server().calls("user.medal_exchange").size(), 2u);
    expectSameRecord(game);
}

TEST(VipLottery, ADrawsRevealAndTheLotteryOpenedAgainLeaveNothingAliveOnceItIsClosed) {
    Journey game{Player::veteran};
    openHub(game);
    // One full round that ends where it began, on the hub: the last close is for the lottery that
    // the reveal's button opens again. A round that left the pop-up open would count its objects
    // as alive.
    const auto drawOnce = [&game] {
        game.tap("btn_name_casino_D/tap");
        game.tap("btn_name_casino_one/tap");
        awardCards(game);
        JourneySteps::endReveal(game);
        game.closeTopScreen();
        game.settle();
    };
    // The first draw leaves the pictures and letters that it used in their stores.
    drawOnce();
    // The baseline is taken after a whole round, so any object that the second round fails to let
    // go makes the two counts differ.
    const int objects = RefCounted::liveCount();
    drawOnce();
    EXPECT_EQ(RefCounted::liveCount(), objects);
}

// The three parts share one journey, so each puts the client's record back before the next: a
// leftover shortage of gems or slots would stop the final draw for the wrong reason.
TEST(VipLottery, ADrawAsksForEnoughGemsAndRoomAndSaysWhetherTheWindowIsOpen) {
    Journey game{Player::veteran};
    game.open("center_casino_VIP");
    // One gem short, then just enough.
    game.player().set("coin", kOnePrice - 1);
    game.tap("btn_name_casino_one/tap");
    EXPECT_TRUE(game.shows("dialog"));
    // The server still holds its own count of gems, so only the client's check can have stopped
    // this draw.
    EXPECT_EQ(sent(game, "user.get_lottery_activity"), 0);
    game.tap("dialog/btn_name_close");

    // A full bag.
    game.player().set("coin", game.server().player()["coin"]);
    // This handle shares its contents with the player's record, so setting a field through it
    // changes what the game reads.
    const Value attrs = game.player()["attrs"];
    const int heroes = game.player()["avatars"].size();
    // As many slots as heroes owned leaves no room for even one more.
    attrs.set("avatar_len", heroes);
    game.tap("btn_name_casino_one/tap");
    EXPECT_TRUE(game.shows("@90030"));
    EXPECT_EQ(sent(game, "user.get_lottery_activity"), 0);
    game.tap("dialog/btn_name_close");
    attrs.set("avatar_len", game.server().player()["attrs"]["avatar_len"]);

    // At the window's end it is closed: no points are shown or asked for, and the draw still goes through.
    closeWindowNow();
    // The pop-up is closed and opened again so that it is built with the window already ended.
    game.closeTopScreen();
    game.open("center_casino_VIP");
    EXPECT_FALSE(game.shows("center_casino_VIP/points"));
    game.tap("btn_name_casino_one/tap");
    // This is the first request of the journey, as both earlier taps were refused before anything
    // was sent.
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
    // With no record to add to, the draw has to create one that holds both the points and the
    // window's start.
    game.tap("btn_name_casino_one/tap");
    EXPECT_EQ(game.player()["attrs"]["lottery_activity"]["score"], lottery()["score_one"]);
    EXPECT_EQ(game.player()["attrs"]["lottery_activity"]["start_time"], lottery()["start_time"]);
    // The number of heroes is kept apart from the list itself, so it could lag behind after a draw
    // that wins some.
    EXPECT_EQ($userData_avatarNum(), game.server().player()["avatars"].size()) << "won heroes are counted";
    expectSameRecord(game);
}

TEST(PointsExchange, EveryRewardNeedsRoomForAHeroAndEachFragmentWonHasItsOwnCard) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"attrs": {"lottery_activity": {"score": 2000}}})")}};
    // The points belong to the window that is open.
    game.player()["attrs"]["lottery_activity"].set("start_time", lottery()["start_time"]);
    // The clone gives the server a record of its own. Were it shared, a change on the client would
    // show on the server too and the comparisons would prove nothing.
    game.server().editPlayer(Value::object(
        {{"attrs", Value::object({{"lottery_activity", game.player()["attrs"]["lottery_activity"].clone()}})}}));
    game.open("panel_intergral_exchange");
    EXPECT_NE(game.textOf("panel_intergral_exchange/countdown").find(GlobalLanguageStr::getLanguageStr(97060)),
              std::string::npos);
    const Value attrs = game.player()["attrs"];
    // The real number of slots is kept, to be put back once the refusals are checked.
    const Value room = attrs["avatar_len"];
    attrs.set("avatar_len", game.player()["avatars"].size());

    // A full hero bag refuses a piece of equipment as it does a hero.
    for (const int reward : {kHeroReward, kEquipReward}) {
        // Both rewards are tried because the check for room does not depend on what the reward is.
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
    // The number of cards is compared with the table's own list of fragments, so the test holds
    // when that list changes.
    game.tap(std::string("reward") + std::to_string(kSoulsReward) + "/exchange");
    EXPECT_EQ(awardCards(game), souls.size());
    expectSameRecord(game);

    // Too few points.
    game.player()["attrs"]["lottery_activity"].set("score", lottery()["exchange"][kSoulsReward][1].number() - 1);
    game.tap(std::string("reward") + std::to_string(kSoulsReward) + "/exchange");
    EXPECT_TRUE(game.shows("@97694"));
    // The two requests are those for the equipment and the fragments; the refused press adds none.
    EXPECT_EQ(sent(game, "user.exchange_activity_avatar"), 2);
}

TEST(PointsExchange, AClosedWindowGreysEveryButtonAndRefusesThePress) {
    Journey game{Player::veteran};
    // The window must end before the exchange opens, as this test is about how the buttons are
    // first drawn.
    closeWindowNow();
    game.open("panel_intergral_exchange");
    EXPECT_TRUE(game.shows(closedText()));
    auto* button = dynamic_cast<QOZ_ButtonBase*>(game.find("reward0/exchange"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->enabled());
    // A grey button still takes the tap: it answers with a message and sends no request.
    game.tap("reward0/exchange");
    EXPECT_TRUE(game.shows("@97998"));
    closeMessage(game);
    EXPECT_EQ(sent(game, "user.exchange_activity_avatar"), 0);
}

TEST(PointsExchange, TheWindowEndingWhileOpenClearsThePointsAndGreysTheButtons) {
    Journey game{Player::veteran};
    // The start time matches the open window, so the 500 points survive the opening and only the
    // window's end can clear them.
    game.player()["attrs"].set("lottery_activity",
                               Value::object({{"score", 500}, {"start_time", lottery()["start_time"]}}));
    // Five seconds before the end.
    lottery().set("end_time", Value::date(SendAndSelect::$systemTimer_nowSecond * 1000 + 5000));
    game.open("panel_intergral_exchange");
    EXPECT_TRUE(game.shows("foot/points/500"));
    // Seven seconds pass the end by two, which leaves the countdown time to notice it.
    game.wait(7);
    EXPECT_TRUE(game.shows(closedText()));
    EXPECT_TRUE(game.shows("foot/points/0"));
    EXPECT_FALSE(dynamic_cast<QOZ_ButtonBase*>(game.find("reward0/exchange"))->enabled());
    // The end of the window changes the pop-up in place and does not close it.
    EXPECT_EQ(game.popUp(), "panel_intergral_exchange");
}

TEST(VipLottery, AReplyAfterThePopUpHasClosedStillStoresTheDrawAndShowsIt) {
    Journey game{Player::veteran};
    game.open("center_casino_VIP");
    const double coins = game.player()["coin"].number();
    // The reply is held back until the pop-up is gone, so storing the draw and showing the reveal
    // cannot depend on the pop-up still being there.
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

TEST(VipLottery, TooFewGemsBringTheLotterysOwnTopUpAlertAndItsOkOpensTheGemPackages) {
    Journey game{Player::veteran};
    game.open("center_casino_VIP");
    const Value before = game.player()["coin"];
    for (const auto& [box, price] : {std::pair{"btn_name_casino_one", kOnePrice}, {"btn_name_casino_ten", kTenPrice}}) {
        // One gem short of each box's own price, so the alert has to name the price of the box
        // that was tapped.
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
    // The loop left the gems at one below the price of ten draws, so this tap brings the alert
    // again.
    game.tap("btn_name_casino_ten/tap");
    game.tap("ok");
    EXPECT_EQ(game.popUp(), "center_pvp_pay");
    EXPECT_EQ($shopHubTab, 0);
    EXPECT_EQ(sent(game, "user.get_lottery_activity"), 0);
    game.player().set("coin", before);
}

// The longest names are the English ones of heroes' fragments.
TEST(PointsExchange, EveryRewardsNameIsDrawnLargeEnoughToReadInBothLanguages) {
    // The language is chosen when a journey starts, so each one needs a journey of its own.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        Journey game{Player::veteran, {.english = english}};
        game.open("panel_intergral_exchange");
        game.settle();
        const int rewards = Lottery::config()["exchange"].size();
        // Without this check an empty table would skip the loop and the test would pass with no
        // name looked at.
        ASSERT_GT(rewards, 0);
        for (int i = 0; i < rewards; ++i) {
            game.scrollTo(concat("reward", i));
            const auto* name = dynamic_cast<const QOZ_TextField*>(game.find(concat("reward", i, "/reward_name")));
            ASSERT_NE(name, nullptr);
            // The size is read from the finished layout, so it is the size the name is drawn at.
            EXPECT_GE(name->textfield()->layout().fontSize(), 15) << name->textfield()->shownText();
        }
    }
}

TEST(VipLottery, TheRulesLeaveNoWordsEndAloneOnALine) {
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english}};
        game.open("center_casino_VIP");
        auto* rules = dynamic_cast<ScrollScreenForTxt*>(game.find("center_casino_VIP/rules"));
        ASSERT_NE(rules, nullptr);
        // A shortest line of 2 fails and one of 3 passes. The whole text is measured, not just the
        // part in view.
        EXPECT_GT(shortestLine(*rules->getTextField()), 2u) << english << ": " << rules->getTextField()->shownText();
    }
}
