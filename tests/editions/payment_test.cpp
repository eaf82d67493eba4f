/*
 * Follows purchases through the editions' stores, the server and the client's record, from the
 * order's ids to the coins that show in the game. What runs through the tests is that the server's
 * record decides: a store's or SDK's report makes the client ask the server or send it a receipt,
 * and the client's coins are then compared with the server's. Requests are refused, held back and
 * released to put replies into awkward orders, such as an answer that comes late, a logout in
 * between or a report that another question catches. The Apple tests add the store's own
 * transaction, which stays open until the server has credited it.
 */
#include "editions/pay/confirmation.h"
#include "editions/pay/order.h"
#include "editions/phone.h"
#include "equipment/equipment_journey.h"
#include "game/global/app_state.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/quit_game.h"
#include "game/ui/game.h"
#include "net/request_layer.h"
#include "support/canned_replies.h"
#include "support/journey_steps.h"

using MainConfig::classStoreIOS;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

/// Notes what the shop's screens are told.
struct ShopEvents {
    // Attaches to the game's global dispatcher, so it has to be created after the Journey or
    // Phone. The listeners write into this very object through this, and so it must stay where it
    // was built.
    ShopEvents() {
        for (const char* name : {MainEvent::UPDATE_GROUPON_BUY_COIN, MainEvent::UPDATE_CASION_COIN,
                                 MainEvent::UPDATE_PAY, MainEvent::UPDATE_SHOP_COIN}) {
            GlobalData::$mEventDispatcher->on(name, &scope, [this, name] { heard.push_back(name); });
        }
    }

    Scope scope;
    std::vector<std::string> heard;
};

// The receipt is built from product and number: product coin6 with number 1 gives paid/coin6/1.
// The same two arguments thus stand for the same purchase reported again.
Value transaction(const std::string& number, const std::string& product) {
    return Value::object({{"identifier", number},
                          {"receipt", concat("paid/", product, "/", number)},
                          {"productIdentifier", product},
                          {"productQuantity", 1}});
}

}  // namespace

// The price is cut, not rounded: 4.99 gives 4, and the cents follow from that as 400, not 499. The
// product name keeps the fraction: 4.99 times 10 plus 10 is 59.9, with the tail of binary
// arithmetic.
TEST(Orders, CutThePriceButNotTheCoinsAndSpellTheirIdInEveryForm) {
    const Order order("p1", Value::array({4.99, 10}), {"77", "1-01"}, 1'712'345'678'901, "Gems");
    EXPECT_EQ(order.productName(), "59.900000000000006Gems");
    EXPECT_EQ(order.price(), 4);
    EXPECT_EQ(order.cents(), 400);
    // The short time is ten digits out of the thirteen: 1712345678901 without its first digit and
    // its last two is 7123456789. The full form below keeps them all.
    EXPECT_EQ(order.id(), "77|7123456789|1-01|p1");
    EXPECT_EQ(order.fullTimeId(), "77_1712345678901_1-01");
    EXPECT_EQ(order.operatorId(), "7123456789A1S01M");
    // The server's number is split at its first dash alone: 999-01-2 becomes A999S01-2, and the
    // second dash stays.
    EXPECT_EQ(Order("p1", {}, {"77", "999-01-2"}, 1'712'345'678'901, "").operatorId(), "7123456789A999S01-2");
}

TEST(Payment, TheDesktopPaysThroughTheServerAndTheFirstGiftComesOnce) {
    Journey game{Player::beginner, {.english = true, .edition = "ed11"}};
    const ShopEvents events;
    const int coin = game.player()["coin"].integer();
    const int heroes = game.player()["avatars"].size();

    GlobalPay::pay("coin30", GlobalData::$mConfig_pay["coin30"]);
    game.settle();
    // The package gives 315 coins, and the gift of the first payment gives them once more, 630 in
    // all, along with a hero.
    EXPECT_EQ(game.player()["coin"], coin + 2 * 315);
    EXPECT_EQ(game.player()["avatars"].size(), heroes + 1);
    EXPECT_EQ(game.player()["vip_lv"], 1);
    EXPECT_TRUE(game.shows("@72810"));
    EXPECT_THAT(events.heard,
                ElementsAre("update_shop_coin", "update_pay", "update_casion_coin", "update_groupon_buy_coin"));
    // Asking the server again must bring no gifts, or the hero would be handed out a second time.
    EXPECT_TRUE(game.server().call("user.get_coin")["data"]["gifts"].empty());

    GlobalPay::pay("coin6", GlobalData::$mConfig_pay["coin6"]);
    game.settle();
    // The second payment adds its plain 60, which makes 690 over the start: the doubling belonged
    // to the first payment.
    EXPECT_EQ(game.player()["coin"], coin + 2 * 315 + 60);
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]);
}

TEST(Payment, TheMonthCardNamesTheGemsThatItGivesAtOnce) {
    Journey game{Player::veteran};
    // The first payment's gift would count the card's gems twice.
    GlobalPay::pay("coin6", GlobalData::$mConfig_pay["coin6"]);
    game.settle();
    // Closes the gift's cards by tapping beside them. The limit of five keeps a card that will not
    // close from looping forever. The global function needs its :: because the local game hides
    // it.
    for (int card = 0; card < 5 && ::game().isPopUp_Open(); ++card) {
        game.wait(1);
        game.tapAt({5, 5});
    }
    game.open("center_pvp_pay");
    // The words name the gems a day and then those at once.
    const std::string words = game.textOf("coin99/card_values");
    std::vector<int> figures;
    // Collects each run of digits as a number. When the text ends in digits, end is npos: substr
    // then takes the rest, and the next search from npos finds nothing and ends the loop.
    for (std::size_t at = 0; (at = words.find_first_of("0123456789", at)) != std::string::npos;) {
        const std::size_t end = words.find_first_not_of("0123456789", at);
        figures.push_back(std::stoi(words.substr(at, end - at)));
        at = end;
    }
    // Asserted rather than expected, because figures[1] is read below.
    ASSERT_EQ(figures.size(), 2u) << words;
    const int coin = game.player()["coin"].integer();
    game.tap("coin99/buy");
    game.settle();
    EXPECT_EQ(game.player()["coin"].integer() - coin, figures[1]) << words;
}

TEST(Payment, TheCoinsShowEvenWhenTheQuestionAboutThemIsRefusedOrCrossesAnother) {
    Journey game{Player::veteran};
    // One refusal of the question after the payment must not lose the coins: they have to arrive
    // within the three seconds without another purchase.
    game.server().refuseNext("user.get_coin", 72009);
    GlobalPay::pay("coin6", GlobalData::$mConfig_pay["coin6"]);
    game.settle();
    game.wait(3);
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);

    // Holds back the question of the first purchase while the second purchase asks its own. After
    // the release the record must match the server, in whichever order the answers came.
    game.server().holdNext("user.get_coin");
    for (const char* package : {"coin30", "coin6"}) {
        GlobalPay::pay(package, GlobalData::$mConfig_pay[package]);
        game.settle();
    }
    game.server().release();
    game.wait(3);
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
}

// A server that refuses now and then may refuse the question several times in a row; the purchase still shows.
TEST(Payment, TheCoinsShowAfterTheQuestionAboutThemIsRefusedTimeAfterTime) {
    Journey game{Player::veteran};
    for (int refused = 0; refused < 7; ++refused) game.server().refuseNext("user.get_coin", 72002);
    GlobalPay::pay("coin30", GlobalData::$mConfig_pay["coin30"]);
    game.settle();
    game.wait(5);
    // Seven refusals and the one answer that succeeds make eight requests, so the client asks
    // again after each refusal and stops once it has its answer.
    EXPECT_EQ(game.server().calls("user.get_coin").size(), 8u);
    const Value kept = game.server().player();
    for (const char* field : {"coin", "vip_lv", "vip_time", "attrs"})
        EXPECT_EQ(game.player()[field], kept[field]) << field;
}

// The answer about the coins holds the record as the server read it. One that comes only after the replies of an
// automatic equipment rise that went on meanwhile leaves the rises as they are, and the purchase's coins still arrive.
TEST(Payment, AnAnswerAboutTheCoinsThatARisesRepliesOvertookLeavesTheRises) {
    EquipmentJourney game{R"({"my_equips": {"e900": {"eid": "E_1006_5", "lv": 10, "magic": [0, 0, 0, 0]}}})"};
    game.choose(EquipFunction::rise, "e900");
    game.tap("mbtn_risebyonce");
    // Set before the payment, so that it is this payment's question that is held while the rises
    // go on.
    game.server().holdNext("user.get_coin");
    GlobalPay::pay("coin30", GlobalData::$mConfig_pay["coin30"]);
    // At least three rises have been requested before the old answer is let through, so its record
    // lies behind the piece's level.
    game.waitUntil([&] { return game.server().calls("user.equip_rise").size() >= 3; }, 30);
    game.server().release();
    // The levels are compared only after this message has appeared, since a rise still under way
    // could come between reading the two records.
    game.waitUntil([&] { return game.says(90083); }, 60);
    game.wait(3);
    const Value kept = game.server().player();
    EXPECT_EQ(game.piece("e900")["lv"], kept["my_equips"]["e900"]["lv"]);
    for (const char* field : {"gold", "coin", "vip_lv", "vip_exp"})
        EXPECT_EQ(game.player()[field], kept[field]) << field;
    // If the purchase had not counted, both sides could agree on a VIP level of 0; this rules that
    // out.
    EXPECT_GT(kept["vip_lv"].integer(), 0);
}

// The record that the answer about bought coins brings is the one that the server read then: what was answered while
// it was on its way, the rises of an automatic rise or hero slots paid in coin, stays, and the coins and VIP still
// come.
TEST(Payment, ALateAnswerAboutBoughtCoinsKeepsWhatWasAnsweredMeanwhile) {
    EquipmentJourney game;
    // Pays with the answer held back, lets the given action happen, then releases the answer.
    // Afterwards the client must agree with the server in the fields listed and have more coins
    // than before, even when the action itself has spent some.
    const auto payHeldWhile = [&](const std::function<void()>& meanwhile) {
        const double coin = game.player()["coin"].number();
        game.server().holdNext("user.get_coin");
        GlobalPay::pay("coin30", GlobalData::$mConfig_pay["coin30"]);
        // Lets the payment go through, so that its question is already waiting at the server when
        // the action starts.
        game.settle();
        meanwhile();
        game.server().release();
        game.wait(3);
        EXPECT_GT(game.player()["coin"].number(), coin);
        for (const char* field : {"coin", "gold", "my_equips", "vip_lv", "vip_time", "attrs"}) {
            EXPECT_EQ(game.player()[field], game.server().player()[field]) << field;
        }
    };
    // The first top-up's gift goes first, as its pieces then come first in the workshop's list.
    GlobalPay::pay("coin6", GlobalData::$mConfig_pay["coin6"]);
    game.settle();
    JourneySteps::dismissAwardCards(game);
    game.openTab(EquipFunction::rise);
    const std::string piece = game.listed().front();
    const double level = game.piece(piece)["lv"].number();
    game.tapRow(piece);
    game.tap("mbtn_risebyonce");
    payHeldWhile([&] { game.wait(2); });
    // More than one level above the start, so at least two rises were made and the late answer has
    // not set them back.
    EXPECT_GT(game.piece(piece)["lv"].number(), level + 1);
    payHeldWhile([&] {
        GlobalFunction::service_avatarNum();
        game.settle();
    });
}

TEST(Payment, OnlyAReplyWithMoreCoinsAndNoErrorIsTakenOver) {
    Journey game{Player::veteran};
    const ShopEvents events;
    // Builds a reply from a copy of the record with the given growth in coins and one more gold.
    // The gold is the marker: it matches afterwards only if the reply's record was taken over.
    const auto isTakenOver = [&](int growth, const Value& error) {
        const Value user = game.player().clone();
        user.add("coin", growth);
        user.add("gold", 1);
        GlobalPay::reGetCoin(Value::object(
            {{"data", Value::object({{"user", user}})}, {"params", Value::object({{"error_code", error}})}}));
        return game.player()["gold"] == user["gold"];
    };
    // No growth, an error code and an empty reply are each refused, and none of them may send an
    // event to the shop.
    EXPECT_FALSE(isTakenOver(0, 0));
    EXPECT_FALSE(isTakenOver(5, 1));
    GlobalPay::reGetCoin({});
    EXPECT_THAT(events.heard, IsEmpty());
    // The code 0 also counts as no error when it comes as text, and so does a missing code. The
    // second call starts from the record the first one left, so its marker is new again.
    EXPECT_TRUE(isTakenOver(5, "0"));
    EXPECT_TRUE(isTakenOver(5, {}));
}

// An answer whose record gives what the top-ups leave as another kind, a figure of no number among them, is not taken
// over: the record keeps its own, which the shop's offers read.
TEST(Payment, AnAnswerWhoseTopUpFiguresAreSpoiltLeavesTheRecords) {
    Journey game{Player::veteran};
    const Value nan = std::nan("");
    const struct {
        const char* field;
        std::vector<Value> spoilt;
    } cases[] = {
        {"pay_first", {nan, HUGE_VAL, nullptr, Value::object({{"x", 1}}), Value::array({7})}},
        {"pay_first_gift", spoiltFigures()},
        {"mon_card", {nan, -HUGE_VAL, "<b>&x", nullptr, Value::array({7})}},
    };
    for (const auto& [field, spoilt] : cases) {
        for (const Value& figure : spoilt) {
            SCOPED_TRACE(concat(field, " ", figure.text()));
            const std::string before = Json::stringify(game.player()["attrs"]);
            const Value user = game.player().clone();
            // Five more coins make this a reply that would be taken over for its coins; it is the
            // spoilt field alone that must stop it.
            user.add("coin", 5);
            user["attrs"].set(field, figure);
            GlobalPay::reGetCoin(Value::object({{"data", Value::object({{"user", user}})}}));
            // The attributes are compared as text and as a whole, so damage to a field next to the
            // spoilt one would show as well.
            EXPECT_EQ(Json::stringify(game.player()["attrs"]), before);
        }
    }
}

TEST(Payment, AReceiptCountsOnceAndOnlyForItsOwnPackage) {
    ServerProcess server;
    server.makeAccount(ServerProcess::Start::named);
    const auto redeem = [&](const char* receipt, const char* pid) {
        return server.call("user.kt_pay", Value::object({{"receipt", receipt}, {"pid", pid}}))["return_code"].integer();
    };
    // The receipt names P006, the product of coin6, so asking for coin648 with it is refused with
    // the same code as a forged one. The refusal does not use it up, and it is accepted for coin6
    // afterwards.
    EXPECT_EQ(redeem("paid/P006/1", "coin648"), 72802);
    EXPECT_EQ(redeem("forged", "coin6"), 72802);
    EXPECT_EQ(redeem("paid/P006/1", "coin6"), 0);
    const Value coin = server.player()["coin"];
    // Sent again, the receipt is answered with success but adds no coins, so a client whose first
    // answer was lost can send it once more.
    EXPECT_EQ(redeem("paid/P006/1", "coin6"), 0);
    EXPECT_EQ(server.player()["coin"], coin);

    // A new account sends the receipt that the first one has used. It must not count there either,
    // so the money paid stays at 0.
    server.makeAccount(ServerProcess::Start::named);
    redeem("paid/P006/1", "coin6");
    EXPECT_EQ(server.player()["attrs"]["pay_money"], 0);
}

TEST(Payment, ThePhonesBackKeyCancelsTheStoresQuestionAndAsksNothingAboutLeaving) {
    Phone game(11, Player::launching);
    game.enter();
    const int coin = game.coin();
    game.buy("coin6");
    // The press belongs to the store's question that is on top. It must cancel the purchase, and
    // the question about leaving must not appear in the same step.
    game.press(Key::back);
    EXPECT_FALSE(game.shows("nativeAlert"));
    game.wait(2);
    EXPECT_EQ(game.server().player()["coin"], coin);

    // The next question is the store's again, and its answer is credited at once.
    game.buy("coin6");
    game.agree();
    game.wait(2);
    EXPECT_GT(game.coin(), coin);
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    // With no store question open, the same key asks about leaving again.
    game.press(Key::back);
    EXPECT_TRUE(game.shows("nativeAlert/Leave the game?"));
}

TEST(Payment, AStoresReportThatAnotherFlowCatchesIsStillCreditedAtOnce) {
    Phone game(11, Player::launching);
    game.enter();
    const int coin = game.coin();
    // Between the store's yes and its report, the back key asks to leave, and that question takes the SDK's statuses.
    game.server().holdNext("store.notify");
    game.buy("coin6");
    game.agree();
    game.press(Key::back);
    ASSERT_TRUE(game.shows("nativeAlert/Leave the game?"));
    game.server().release();
    game.wait(2);
    // The report has already come while the question was open; declining afterwards must not undo
    // the credit or lose it.
    game.decline();
    game.wait(2);
    EXPECT_GT(game.coin(), coin);
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    EXPECT_EQ(game.player()["vip_lv"], game.server().player()["vip_lv"]);
    EXPECT_EQ(Json::stringify(game.player()["attrs"]), Json::stringify(game.server().player()["attrs"]));

    // The next purchase's report comes by the router again, and is asked about once.
    const std::size_t asked = game.server().calls("user.get_coin").size();
    game.buy("coin6");
    game.agree();
    game.wait(2);
    // One more request than before, not two: the purchase that took the detour must not leave a
    // second listener behind.
    EXPECT_EQ(game.server().calls("user.get_coin").size(), asked + 1);
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
}

TEST(Payment, AnSdksWordAloneCreditsNothing) {
    Phone game(18);
    GlobalPFANE::extPF_init();
    game.settle();
    game.silence();
    const int coin = game.coin();
    game.buy("coin6");
    game.report("PayFail");
    // A failed payment gives no reason to ask the server about coins.
    EXPECT_THAT(game.server().calls("user.get_coin"), IsEmpty());
    game.report("PaySuccess");
    game.report("PaySuccess");
    game.wait(5);
    // Two success reports for one purchase lead to one question. The server knows of no payment,
    // so its answer leaves the coins as they were.
    EXPECT_EQ(game.server().calls("user.get_coin").size(), 1u);
    EXPECT_EQ(game.coin(), coin);
}

TEST(Payment, TheWebPageConfirmsWhicheverWayItIsLeft) {
    Phone game(10);
    const int coin = game.coin();
    game.buy("coin30");
    EXPECT_TRUE(game.shows("315 Gems"));
    // The page is left first by its own button and then by the phone's way back. Either way the
    // client asks the server once, which makes two requests, and without a payment no coins come.
    game.tap("web_close");
    game.buy("coin30");
    game.leavePage();
    EXPECT_FALSE(game.shows("web_close"));
    EXPECT_EQ(game.server().calls("user.get_coin").size(), 2u);
    EXPECT_EQ(game.coin(), coin);

    game.buy("coin30");
    // Paying closes the page without a tap, and the package's 315 coins are credited once.
    game.payOnPage();
    EXPECT_FALSE(game.shows("web_close"));
    EXPECT_EQ(game.coin(), coin + 315);
}

TEST(Payment, ALogoutClosesThePayPage) {
    Phone game(10);
    game.buy("coin30");
    // The logout has to take the page away and must not ask about coins for an account that is no
    // longer logged in.
    GlobalFunction::quitGame();
    game.settle();
    EXPECT_FALSE(game.shows("web_close") || game.shows("315 Gems"));
    EXPECT_THAT(game.server().calls("user.get_coin"), IsEmpty());
}

TEST(Payment, APayPageThatIsNotOnTheWebIsNotOpened) {
    Phone game(10);
    // The guide's hooks are a way to put a reply into the server's mouth.
    SendAndSelect::hooks.isForcedGuide = [] { return true; };
    // Whatever request is made, the reply is the address of a local file, which the pay page must
    // not open.
    SendAndSelect::hooks.guideData = [](std::string_view) { return Value("file:///etc/passwd"); };
    game.buy("coin30");
    EXPECT_FALSE(game.shows("web_close"));
}

TEST(Payment, AKoreanStoresRefusalSendsNothingAndIsShownAsPlainText) {
    Phone game(4);
    game.silence(MainConfig::classHG_naver);
    // Neither code helps when the level is not JSON: even under PaySuccess there is nothing to
    // send to the server. The text is shown with its tag as written, not read as markup.
    for (const char* code : {"PaySuccess", "PayFailed"}) {
        game.buy("coin6");
        game.sdk(MainConfig::classHG_naver).report(code, "<b>no JSON");
        game.settle();
    }
    EXPECT_TRUE(game.shows("<b>no JSON"));
    EXPECT_THAT(game.server().calls("user.naver_pay"), IsEmpty());
}

TEST(AppleStore, CancelsBuysAndRecoversAnOpenTransaction) {
    Phone game(41);
    const int coin = game.coin();
    game.buy("coin6");
    EXPECT_TRUE(game.shows("veil"));
    // Refusing the store's question has to lift the veil, or the shop would stay covered.
    game.decline();
    EXPECT_FALSE(game.shows("veil"));

    const ShopEvents events;
    game.buy("coin6");
    game.agree();
    EXPECT_EQ(game.coin(), coin + 60);
    EXPECT_THAT(events.heard, ElementsAre("update_shop_coin", "update_pay", "update_casion_coin"));
    EXPECT_THAT(game.asked(classStoreIOS), Contains(StartsWith("finishTransaction")));

    // The server refuses the receipt once, so the client must not finish the transaction. The next
    // check finds the purchase call alone, and the store keeps the transaction open for later.
    game.server().refuseNext("user.appstore_pay", 72802);
    game.buy("coin30");
    game.agree();
    EXPECT_THAT(game.asked(classStoreIOS), ElementsAre(R"(makePurchaseTransaction["coin30",1])"));

    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    ASSERT_TRUE(game.shows("@90040"));
    // The two requests are the credited coin6 and the refused coin30. The open transaction is
    // therefore not sent again before the player agrees to the question.
    EXPECT_EQ(game.server().calls("user.appstore_pay").size(), 2u);
    game.agree();
    EXPECT_EQ(game.coin(), coin + 60 + 315);
    EXPECT_FALSE(game.shows("veil") || game.shows("nativeAlert"));
}

TEST(AppleStore, EveryTransactionOfOneReportIsSentAndOnlyTheCreditedAreFinished) {
    Phone game(41);
    const int coin = game.coin();
    game.silence(classStoreIOS);
    game.buy("coin6");
    // One report brings three entries, of which two are the same transaction. The coins grow by 60
    // and 315, and each number is finished once; the first call in the list is the purchase
    // itself.
    game.emit(SdkEvent::kPurchaseSucceeded,
              Value::array({transaction("1", "coin6"), transaction("1", "coin6"), transaction("2", "coin30")}),
              classStoreIOS);
    EXPECT_EQ(game.coin(), coin + 60 + 315);
    EXPECT_THAT(game.asked(classStoreIOS),
                ElementsAre(testing::_, R"(finishTransaction["1"])", R"(finishTransaction["2"])"));
}

TEST(AppleStore, AnOpenTransactionWaitsInTheStoreWhileTheFirstGuidePlays) {
    Phone game(41);
    game.silence(classStoreIOS);
    // While a guide is set the report is left alone: no veil, no question and no receipt sent. The
    // guide is cleared before the checks, so that it does not outlast the test.
    GlobalData::$currentGuide = "A";
    game.emit(SdkEvent::kPurchaseSucceeded, Value::array({transaction("1", "coin6")}), classStoreIOS);
    GlobalData::$currentGuide = "";
    EXPECT_FALSE(game.shows("veil") || game.shows("nativeAlert"));
    EXPECT_THAT(game.server().calls("user.appstore_pay"), IsEmpty());
}

TEST(AppleStore, ReceiptsThatWaitAtALogoutAreNotSent) {
    Phone game(41);
    game.silence(classStoreIOS);
    game.buy("coin6");
    // Receipts go out one after another. With the first one held, the second still waits in the
    // client when the logout comes, and the release must not set it going.
    game.server().holdNext("user.appstore_pay");
    game.emit(SdkEvent::kPurchaseSucceeded, Value::array({transaction("1", "coin6"), transaction("2", "coin30")}),
              classStoreIOS);
    GlobalFunction::quitGame();
    game.server().release();
    game.wait(2);
    EXPECT_EQ(game.server().calls("user.appstore_pay").size(), 1u);

    game.logInAgain();
    // Read anew after the login, because the server may have credited the first receipt although
    // the client was gone by then.
    const int coin = game.coin();
    // The store reports the unfinished transaction again, and after the player's yes its 315 coins
    // arrive.
    game.emit(SdkEvent::kPurchaseSucceeded, Value::array({transaction("2", "coin30")}), classStoreIOS);
    game.agree();
    EXPECT_EQ(game.coin(), coin + 315);
}

TEST(AppleStore, PackagesAreListedOnlyWhenTheStoreKnowsThem) {
    Phone game(30);
    game.silence(classStoreIOS);
    int listed = 0;
    // The store fails first and answers second. Both must lift the veil, but the list is shown for
    // the answer alone, so the count ends at 1.
    for (const char* answer : {SdkEvent::kDetailsFailed, SdkEvent::kDetailsReceived}) {
        GlobalPay::storeList_os({"coin6"}, [&] { ++listed; });
        EXPECT_TRUE(game.shows("veil"));
        game.emit(answer, {}, classStoreIOS);
        EXPECT_FALSE(game.shows("veil"));
    }
    EXPECT_EQ(listed, 1);
}
