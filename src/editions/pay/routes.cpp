// The route that a purchase takes on each edition.

#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"
#include "editions/ane_events_dispatcher.h"
#include "editions/flows/sdk_flow.h"
#include "editions/global_pay.h"
#include "editions/pay/confirmation.h"
#include "editions/pay/order.h"
#include "editions/pay/receipts.h"
#include "editions/sdk_settings.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/web_pages.h"
#include "net/operations.h"
#include "platform/device/device.h"

using namespace AneEventsDispatcher;
using namespace GlobalLocalStore;
using namespace GlobalPay;
using namespace SdkFlow;
using GlobalLanguageStr::getLanguageStr;
using SdkSettings::text;

namespace {

// Positions in the language table; the text shown comes from getLanguageStr().
constexpr MessageId kCoins{20149};
constexpr MessageId kPayClosed{90060};
// The item name, the guild text and the extra info fill fixed places in the long pay calls and go
// out as they stand here, whatever language the game is in.
constexpr char kGoodsName[] = "金砖";
constexpr char kNoGuild[] = "没有公会";
constexpr char kExtInfo[] = "extInfo";

/// The listeners of the routes that do not go through the router.
Scope pendingOrder;
/// The purchase's own ear on the SDK, for the time that another flow holds the router.
Scope displacedPurchase;

// Reads the user data at the moment of the call and hands the field on as text, so that level and
// gold too go to the SDKs as strings.
std::string player(const char* field) {
    return GlobalData::$userData()[field].text();
}

// When to ask the server

/// Puts the purchase's handler into the router. Another flow may take the router over before the SDK reports the
/// payment (a back key that asks to leave, an account page), and the report then reaches that flow alone: the server
/// has credited the purchase and the player would see nothing of it before the next top-up. So the purchase also
/// hears the SDK itself, and confirms on the report of `paid` that the router no longer brings it.
void awaitPurchase(std::function<void(const Status&)> handler, const char* paid = SdkCode::kPaySuccess) {
    // The ear of an earlier purchase goes first; left in place, it could confirm on this
    // purchase's report as well.
    displacedPurchase.reset();
    // The handler goes in before the takeovers are counted below, so that whatever this call adds
    // to the count is already in `ours` and is not mistaken for another flow.
    awaitStatus(std::move(handler));
    listenTo(MainConfig::classMainExtension, displacedPurchase, {SdkEvent::kStatus},
             [paid, ours = routerTakeovers()](const Value& data) {
                 // An unchanged count means that the router still brings the report to the
                 // handler, and a confirmation here would be a second one. If the count was 5 at
                 // the start and is 6 when `paid` arrives, this ear confirms. Other codes leave it
                 // listening. The reset may drop this very listener, so nothing captured is used
                 // after it.
                 if (routerTakeovers() == ours || Status(data).code != paid) return;
                 displacedPurchase.reset();
                 confirm();
             });
}

// Looks at no code, so a cancelled or failed payment also leads to confirm(), and the server's
// answer decides. It does without the second ear of awaitPurchase(), which needs one code to
// match.
void confirmOnAnyStatus() {
    awaitStatus([](const Status&) { confirm(); });
}

// Keeps the router after a success, so that a second payment made on the same SDK page is
// confirmed too. The one code serves both the handler and the second ear; they must agree, or a
// displaced report would go unnoticed.
void confirmOnEach(const char* code) {
    awaitPurchase(
        [code](const Status& status) {
            if (status.code == code) confirm();
        },
        code);
}

// Codes other than success leave the handler waiting, so a cancelled attempt followed by a paid
// one is still confirmed. The router is given up before confirm() runs.
void confirmOnFirstSuccess() {
    awaitPurchase([](const Status& status) {
        if (status.code != SdkCode::kPaySuccess) return;
        stopAwaiting();
        confirm();
    });
}

// The sign-out code is the sole exception: other codes, failures included, make the client ask the
// server.
void confirmUnlessSignedOut(const char* signOutCode) {
    awaitStatus([signOutCode](const Status& status) { status.code == signOutCode ? signOut() : confirm(); });
}

// Matches the kind of event and ignores its data, so a page that was merely closed counts as much
// as a finished payment. It listens past the router, under `pendingOrder`.
void confirmOnFirst(std::initializer_list<std::string_view> kinds) {
    listenOnce(MainConfig::classMainExtension, pendingOrder, kinds, [](const Value&) { confirm(); });
}

// The test runs inside the one-time listener, so a status that `isPaid` turns down brings no
// confirmation.
void confirmOnFirstStatusIf(bool (*isPaid)(const Status&)) {
    listenOnce(MainConfig::classMainExtension, pendingOrder, {SdkEvent::kStatus}, [isPaid](const Value& data) {
        if (isPaid(Status(data))) confirm();
    });
}

/// These SDKs stay paused after their pay page, and report changes of account to whoever is listening.
void resumeAndFollowAccount(const Status& status) {
    // Comes before the code is looked at, because the SDK has to be resumed after a cancelled
    // payment as well as after a paid one.
    pnOnResume();
    if (status.code == SdkCode::kPaySuccess) confirm();
    if (status.code == SdkCode::kLoginSuccess) storeLogin(status.json()["uid"], status.json()["token"]);
    // On a logout the game signs out first and only then opens the SDK's login. If this handler
    // still holds the router, the LoginSuccess that follows is stored by the line above.
    if (status.code != SdkCode::kLogout) return;
    signOut();
    pnLogin();
}

// Calls that several editions share

void payInFullForm(const Order& order) {
    // The SDK reads these by position, so the order is fixed. The order id stands at position 8,
    // counted from 0, which is where the simulated SDK looks for what was bought.
    pnPay({order.uid(), player("name"), player("lv"), player("gold"), player("vip_lv"), kNoGuild, order.zone(),
           kGoodsName, order.id(), 1, order.packageId(), kGoodsName, concat(order.price()), order.zone(), kExtInfo});
}

// The caller chooses the separator of the order id and the scale of the price, since the SDKs
// differ in both: for a price of 6, ed21 passes 6 and ed27 passes 60. The order id is at position
// 1.
void payInShortForm(const Order& order, char separator, double price) {
    pnPay({order.productName(), order.id(separator), 1, order.packageId(), order.productName(), concat(price)});
}

// Runs when the server has answered with the address of the pay page. Without a web address no
// page opens and nothing is confirmed.
void openPayPage(const Value& reply) {
    const std::string address = reply["data"].text();
    if (!Device::isWebAddress(address)) return Log::warn("The pay page has no web address");
    // The pay site ends by moving to a location that contains "return_game". The web view is taken
    // down first, then the server is asked; other locations are steps of the payment and are let
    // through.
    const auto onLocation = [](const std::string& location) {
        if (!contains(location, "return_game")) return;
        GlobalFunction::delWebView();
        confirm();
    };
    // confirm is also handed over by itself, as a callback beside the watcher of locations.
    GlobalFunction::setWebView(address, onLocation, confirm);
}

void payOnWebPage(const Order& order) {
    // Only the package id goes out. No order id is made on the client for this route.
    SendServiceAMFFun::send_zfb_pay(Value::object({{"pid", order.packageId()}}), openPayPage);
}

// clang-format off
const Row<const Order&> kRoutes[] = {
    {editionRange(44, 50, {10, 22, 53, 66}), payOnWebPage},

    // The publisher's SDK, of which editions carry different versions
    {{11}, [](const Order& order) {
        awaitPurchase([](const Status& status) {
            status.code == SdkCode::kPaySuccess ? confirm() : signOutOnRefusal(status);
        });
        payInFullForm(order);
    }},
    {{13, 15, 23, 25}, [](const Order& order) {
        // The handler must see each status, not just the first success, because it also resumes
        // the SDK and follows changes of account.
        awaitPurchase(resumeAndFollowAccount);
        payInFullForm(order);
    }},
    {{14, 18}, [](const Order& order) {
        confirmOnFirstSuccess();
        payInFullForm(order);
    }},
    {{60, 61}, [](const Order& order) {
        confirmOnEach(SdkCode::kPaySuccess);
        payInFullForm(order);
    }},
    {{21}, [](const Order& order) {
        confirmOnFirstSuccess();
        payInShortForm(order, '|', order.price());
    }},
    {{27}, [](const Order& order) {
        confirmOnAnyStatus();
        payInShortForm(order, '|', order.price() * 10.0);
    }},
    {editionRange(31, 38), [](const Order& order) {
        confirmOnFirstSuccess();
        payInShortForm(order, 'A', order.price());
    }},
    {{20}, [](const Order& order) {
        confirmOnFirst({SdkEvent::kStatus});
        // The payment goes to an extension of its own, while its status is awaited on the main
        // one.
        callOn(MainConfig::dianxinExtension, "Pay", concat(order.price()), order.id('_'));
    }},
    {{26}, [](const Order& order) {
        constexpr int kRowWithFeeCode = 5;
        confirmOnFirstStatusIf([](const Status& status) { return status.level != "cancel"; });
        // Code::product is position 4, the last in a row of five. For a row of another size no pay
        // call is made.
        if (order.row().size() != kRowWithFeeCode) return;
        pnPay({true, true, order.code(Order::Code::product), order.operatorId()});
    }},
    {{58}, [](const Order& order) {
        confirmOnAnyStatus();
        // cents() starts from the price cut to whole units, so 6.5 is sent as 600.
        pnPay({order.id(), order.productName(), concat(order.cents()), order.id()});
    }},

    // Android stores
    {{2}, payByCarrierReceipt},
    {{3}, payByCarrierTransaction},
    {{4}, payByPortal},
    {{6, 7}, [](const Order& order) {
        awaitStatus([](const Status&) {
            confirm();
            stopAwaiting();
        });
        // The package id travels by itself at position 6, so the order id is the form without it.
        call("pay", false, $pf_token_curr, GlobalData::$pfUserInfo["id"].text(), concat(order.cents()), "10",
             order.productName(), order.packageId(), MainConfig::$SERVER_ADDRESS + MainConfig::$pf_notifyURI_curr,
             MainConfig::$pf_app_name_curr, player("name"), order.uid(), order.idWithoutPackage(), order.zone(),
             order.zone());
    }},
    {{8}, [](const Order& order) {
        routeStatuses();
        confirmOnAnyStatus();
        // The uncut price goes out with its currency; price() would turn 4.99 into 4.
        call("storePurchase", $pf_userid, order.id(), order.zone(), order.code(Order::Code::product),
             order.code(Order::Code::gold) + "Gold", concat(order.exactPrice(), "USD"), player("lv"), player("name"), "");
    }},
    {{16}, [](const Order& order) {
        confirmOnAnyStatus();
        call("store.pay", order.price(), order.unit(), order.id());
    }},
    {{17}, [](const Order& order) {
        awaitStatus([](const Status& status) {
            if (status.code == "fun_id_pay") confirm();
            if (status.code == SdkCode::kChangeAccount) signOut();
        });
        call("quotaPay", order.id('_'), order.unit(), order.cents(), order.id('_'));
    }},
    {{39}, [](const Order& order) {
        confirmUnlessSignedOut(SdkCode::FUN_ID_LOGOUT);
        call("pay", order.id(), order.id(), order.cents(), order.unit(), order.unit(),
             MainConfig::$SERVER_ADDRESS + "/ed39_notify/", order.coins());
    }},
    {{55}, [](const Order& order) {
        confirmOnAnyStatus();
        call("store.pay", order.id(), player("name"), concat(order.price()), order.productName(), order.productName(),
             player("lv"), "0", player("name"), order.uid(), "testserver");
    }},
    {{56}, [](const Order& order) {
        confirmUnlessSignedOut(SdkCode::FUN_ID_CHANGE);
        // The price is already cut to whole units, so the decimals are plain text: 6 becomes
        // "6.00". The uid with the time in milliseconds gives a second id beside the order id.
        call("pay", text("payee"), text("merchant_id"), text("app_id"), concat(order.price(), ".00"), order.unit(),
             order.uid() + order.epochMs(), order.unit(), order.id(), text("pay_private_key"), $pf_uid_curr);
    }},
    {{57}, [](const Order& order) {
        confirmOnAnyStatus();
        callWithAccount("payAsync",
                        {MainConfig::$pf_app_name_curr, order.cents(), order.id('_'), order.unit(), order.id('_')});
    }},
    {{59}, [](const Order& order) {
        confirmOnAnyStatus();
        call("pay", text("app_id"), text("pay_key"), order.id(), order.id(), order.code(Order::Code::ed03Product),
             order.cents());
    }},
    {{62}, [](const Order& order) {
        confirmOnAnyStatus();
        call("pay", MainConfig::$SERVER_ADDRESS + "/ed62_notify/", 1, order.id(), order.cents(), order.id());
    }},
    {editionRange(70, 82), [](const Order& order) {
        confirmOnAnyStatus();
        call("pay", order.code(Order::Code::product), order.cents(), order.id(), player("name"), order.id());
    }},

    // iOS stores
    {{24}, [](const Order& order) {
        // This listener stays after its first event. Without the reset, the one from the previous
        // purchase would confirm each report as well.
        pendingOrder.reset();
        listen(pendingOrder, {SdkEvent::kBuyState}, [](const Value&) { confirm(); });
        call("buy", order.packageId(), $pf_userid, order.uid(), order.zone(), "0", "", order.packageId());
    }},
    {{28}, [](const Order& order) {
        listenOnce(MainConfig::classMainExtension, pendingOrder, {SdkEvent::kBuyState}, [](const Value& info) {
            call("debugLog", info.text());
            confirm();
        });
        call("buy", order.packageId(), $pf_userid, order.id(), order.zone(), player("name"), player("lv"), "");
    }},
    {{40}, [](const Order& order) {
        // This SDK reports a purchase under a code of its own, which has to be named in place of
        // the usual PaySuccess.
        confirmOnEach(SdkCode::kBuyNotification);
        call("uniPayAsync", order.fullTimeId(), order.packageId(), order.productName(), order.price(), order.price(), 1,
             $pf_type_curr);
    }},
    {{54}, [](const Order& order) {
        // The closing of the pay window is the signal awaited here, and it does not say whether
        // the player paid; that is left to the server.
        confirmOnFirstStatusIf([](const Status& status) { return status.level == KYIphone6ANE::CLOSE_WINDOW; });
        call("payOwnOrder", order.id(), concat(order.price()), text("app_id"), "", order.productName(), text("pay_key"),
             text("bundle_id"));
    }},
    {{63}, [](const Order& order) {
        confirmOnFirst({SdkEvent::kPageClosed, SdkEvent::kWebViewClosed, SdkEvent::kPayFinished});
        call("exchangeGoods", order.price(), order.id(), order.productName(), "0", 0);
    }},
    {{64, 65}, [](const Order& order) {
        confirmOnFirstSuccess();
        // Nearly the same values as in payInFullForm(), but in another order, with the order id
        // first.
        call("pay", order.id(), order.packageId(), kGoodsName, concat(order.price()), 1, kGoodsName, order.zone(),
             kExtInfo, order.uid(), player("name"), player("lv"), player("gold"), player("vip_lv"), kNoGuild,
             order.zone());
    }},
};

// Here the SDK shows the whole store and the player chooses inside it, so there is no Order to
// build. The server is asked when the store closes, whether or not something was bought.
const Row<> kOwnStores[] = {
    {{1}, [] {
        confirmOnFirst({SdkEvent::kStoreClosed});
        call("pay", Json::stringify($pf_userObj), Json::stringify($pf_serverObj), player("name"));
    }},
    {{29}, [] {
        confirmOnFirst({SdkEvent::kStoreClosed});
        call("showStore");
    }},
};
// clang-format on

}  // namespace

void GlobalPay::pay(const std::string& packageId, const Value& row) {
    if (!MainConfig::$canPay) return GlobalFunction::popError(getLanguageStr(kPayClosed));
    // On Windows the server is asked for a test payment, and neither an Order nor an SDK is
    // involved.
    if (MainConfig::$isWindows) {
        return SendServiceAMFFun::send_user_local_pay_test(Value::object({{"pid", packageId}}),
                                                           [](const Value&) { confirm(); });
    }

    // The time is taken once, so the ids that a route draws from this order all carry the same
    // moment.
    const Order order(packageId, row, {player("uid"), GlobalData::$mServiceID}, Clock::wallMs(),
                      getLanguageStr(kCoins));
    // An edition with a row in the table ends here, and so does one without a row when it is not
    // on iOS: it pays nothing.
    if (runRow(kRoutes, order) || !GlobalStaticConst::$isIOS) return;
    // What remains is iOS without a store SDK. Editions 43, 51 and 52 reach the web page only this
    // way, whereas 44 to 50 have it in the table and never get here.
    currentIsAmong({43, 51, 52}) ? payOnWebPage(order) : buy_os(packageId);
}

// An edition without a row in kOwnStores does nothing.
void GlobalPay::payByOther() {
    runRow(kOwnStores);
}
