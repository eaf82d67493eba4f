/*
 * Stands in for the SDKs of the editions by answering the calls that the game makes to them.
 * react() finds the first rule in kRules that fits the edition and the function name and runs its
 * reaction, while resultOf() serves the calls that want a value back. Reactions are built by small
 * functions that wrap one another, from a bare status up to a sale with a dialog and a notice to
 * the server. They share the account held in the SimulatedSdk: a login reads it and a switch
 * changes it.
 */
#include "editions/simulated/dialects.h"

#include "core/json.h"
#include "core/strings.h"
#include "editions/edition_set.h"
#include "editions/sdk_protocol.h"
#include "editions/simulated/device_services.h"
#include "platform/device/device.h"
#include "platform/host/host.h"

using namespace SdkCode;
using namespace SdkEvent;

namespace {

using Sdk = SimulatedSdk&;
using Arguments = const Value&;
using Reaction = std::function<void(Sdk, Arguments)>;
using Members = std::initializer_list<Value::Member>;

// Fixed values, so that getTimestamp and getSign return the same pair that the logins report.
constexpr char kTimestamp[] = "1700000000";
constexpr char kSignature[] = "signature";
/// The one thing on sale in a publisher's own store.
constexpr char kOwnStorePackage[] = "coin6";

std::string json(Members members) {
    return Json::stringify(Value::object(members));
}

// Captures the pointers and not the text. Pass literals or constants, which outlive the rules, and
// never the c_str() of a temporary.
Reaction reports(const char* code, const char* level = "") {
    return [=](Sdk sdk, Arguments) { sdk.report(code, level); };
}

// The data is captured when the rule table is built, so it cannot depend on the account; rules
// that need the account have a lambda of their own.
Reaction emits(const char* kind, Value data = {}) {
    return [=](Sdk sdk, Arguments) { sdk.emit(kind, data); };
}

/// A dialog of the SDK. Without `refused` it has one button.
Reaction asks(const char* question, Reaction agreed, Reaction refused = {}) {
    return [=](Sdk sdk, Arguments arguments) {
        // This helper is used only within the call and may capture by reference. The action it
        // returns runs later, when a button is pressed, so it holds copies of the reaction and the
        // arguments. It refers to the SDK alone, which must outlive the dialog.
        const auto pressing = [&](const Reaction& reaction) -> SimulatedSdk::Action {
            // An empty reaction becomes an empty action, which is how the dialog ends up with one
            // button.
            if (!reaction) return {};
            return [&sdk, reaction, arguments] { reaction(sdk, arguments); };
        };
        sdk.ask(question, pressing(agreed), pressing(refused));
    };
}

void nothing(Sdk, Arguments) {}

// The default is nothing() and not an empty reaction, so the page keeps a button that closes it.
Reaction showsPage(const char* title, Reaction closed = nothing) {
    return asks(title, std::move(closed));
}

Reaction asksToLeave(Reaction agreed) {
    return asks("Leave the game?", std::move(agreed), reports("ExitCancel", "1"));
}

// Unlike asks(), it wraps both reactions without a test. Neither may be empty, since calling an
// empty std::function throws.
Reaction asksToPay(Reaction paid, Reaction cancelled) {
    return [=](Sdk sdk, Arguments arguments) {
        sdk.askToPay([&sdk, paid, arguments] { paid(sdk, arguments); },
                     [&sdk, cancelled, arguments] { cancelled(sdk, arguments); });
    };
}

/// A store whose own server tells the game's. The argument at `productAt` says what is bought; without one, it is the
/// publisher's own store.
Reaction sells(std::optional<int> productAt, Reaction paid, Reaction cancelled) {
    // The server is told first and `paid` runs as the follow-up, so that the purchase is already
    // known there when the client hears of it and asks. A cancelled payment sends the server
    // nothing.
    const auto notify = [productAt, paid](Sdk sdk, Arguments arguments) {
        sdk.notifyServer(productAt ? arguments[*productAt].text() : kOwnStorePackage,
                         [&sdk, paid, arguments] { paid(sdk, arguments); });
    };
    return asksToPay(notify, std::move(cancelled));
}

// The form for stores that answer by status. The level "cancel" matters as well as the code: the
// route of ed26 tells a cancelled payment by its level.
Reaction sells(int productAt, const char* successCode = kPaySuccess) {
    return sells(productAt, reports(successCode), reports("PayCancel", "cancel"));
}

// Emits the same event with the same data whether the player paid or cancelled, so the client can
// learn the outcome only from the server.
Reaction sellsAndEmits(std::optional<int> productAt, const char* kind) {
    return sells(productAt, emits(kind, "{}"), emits(kind, "{}"));
}

/// A store that hands the client a proof, which `wrap` makes of the receipt.
Reaction sellsForProof(std::string (*productOf)(Arguments), std::string (*wrap)(const std::string&)) {
    // No notice goes to the server here, because the client itself delivers the proof. `productOf`
    // digs the product out of the call: from ed03's text "a=1&product_id=P6&b=2" it takes "P6&b=2"
    // and then "P6".
    const auto prove = [=](Sdk sdk, Arguments arguments) {
        const std::string product = productOf(arguments);
        // Found out only after the player has agreed to pay, and reported as a failed payment. No
        // receipt is made for an empty product.
        if (product.empty()) return sdk.report(kPayFailed, "This store does not sell that.");
        sdk.report(kPaySuccess, wrap(SimulatedSdk::makeReceipt(product)));
    };
    return asksToPay(prove, reports(kPayFailed, "Cancelled"));
}

/// A login that is answered by a status, whose level `describe` makes.
Reaction logsIn(const char* code, std::string (*describe)(const SimulatedSdk::Account&)) {
    // Logs in without a dialog and without a way to fail. The flag is set before the report, so a
    // listener that asks isLogined at once gets true. `describe` runs at each login and so shows
    // the account as it is after a switch; being a plain function pointer, it takes only lambdas
    // without captures.
    return [=](Sdk sdk, Arguments) {
        sdk.account.isLoggedIn = true;
        sdk.report(code, describe(sdk.account));
    };
}

// The two editions expect different shapes. ed01 gets `user` and `server` side by side under a
// result code, with the id as `loginId`. The other gets the user itself, with the id as `userid`
// and the server inside it as `servers`.
void announceChoice(Sdk sdk, Arguments) {
    const Value server = Value::object({{"serverid", sdk.account.serverId()}});
    const Value user = Value::object(
        {{currentEdition() == 1 ? "loginId" : "userid", sdk.account.id()}, {"password", sdk.account.token()}});
    if (currentEdition() == 1) {
        return sdk.emitJson(kLogin, Value::object({{"resultCode", 2000}, {"user", user}, {"server", server}}));
    }
    user.set("servers", server);
    sdk.emitJson(kLogin, user);
}

void announceUser(Sdk sdk, Arguments) {
    sdk.emit(kUserSuccess, Value::object({{"uid", sdk.account.id()}, {"loginkey", sdk.account.token()}}));
}

// `choice` picks the counter to raise, the user or the zone. The result is announced with the
// function that a login uses, so the game receives a switch as a new login.
Reaction switches(int SimulatedSdk::Account::*choice, Reaction announce) {
    return [=](Sdk sdk, Arguments arguments) {
        ++(sdk.account.*choice);
        announce(sdk, arguments);
    };
}

// Position in kRules matters, as a rule without editions fits all of them. The general "Pay" rule
// reads argument 8, the order id of the long form; placed above the rule for ed26, it would hide
// that one, which reads argument 2.
struct Rule {
    /// Empty for a service that several editions share under one function name.
    Editions editions;
    // One matching name is enough. Editions that spell the same service differently can so share a
    // rule, as with "pay" and "store.pay".
    std::vector<std::string_view> functions;
    Reaction reaction;
};

using Account = const SimulatedSdk::Account&;

// The first rule that matches applies.
// clang-format off
const Rule kRules[] = {
    // Starting
    {{1}, {"showAdAndUpdate"}, emits(kAdFinished, "true")},
    {{1}, {"downloadAndExpand"}, [](Sdk sdk, Arguments) { DeviceServices::downloadExpansion(sdk, 102); }},
    {{}, {"downloadAndExpand"}, [](Sdk sdk, Arguments) { DeviceServices::downloadExpansion(sdk, 400); }},
    {{26}, {"Init", "setLogin"}, logsIn(kLoginSuccess, [](Account user) { return user.id(); })},
    {{}, {"Init"}, reports("Init", "0")},
    {{17, 59, 62}, {"init"}, reports("init")},
    {{40}, {"init"}, reports(kInitNotification)},
    {{54}, {"init"}, [](Sdk sdk, Arguments) { sdk.report(sdk.account.token(), KYIphone6ANE::LOGIN); }},
    {{63}, {"init"}, emits(kUpdateVerified)},
    {{64, 65}, {"init"}, reports("InitCallBack")},
    {{}, {"subscribe"}, emits(kPushToken, Value::object({{"tokenId", "push-token"}}))},

    // Logging in
    {{}, {"Login"}, logsIn(kLoginSuccess, [](Account user) {
        // ed21 has the same login as the others, except that it looks for the id under `username`.
        return json({{currentEdition() == 21 ? "username" : "uid", user.id()}, {"token", user.token()},
                     {"jset", kTimestamp}, {"nick", "Player"}});
    })},
    {{}, {"callLogin"}, logsIn(FUN_ID_LOGIN, [](Account user) {
        return json({{"data", Value::object({{"access_token", user.token()}})}});
    })},
    {{}, {"store.login"}, logsIn("LOGIN_ANE_SUCESS", [](Account user) { return user.id() + ";" + user.token(); })},
    {{}, {"commonLogin"}, logsIn("LogssinOk", [](Account user) { return user.token(); })},
    {{8}, {"login"}, logsIn("1000", [](Account user) {
        return json({{"uid", user.id()}, {"sign", kSignature}, {"timestamp", kTimestamp}});
    })},
    {{17}, {"login", "loginAgain"}, logsIn("fun_id_login", [](Account user) {
        return json({{"resultCode", 0}, {"UID", user.id()}, {"AccessToken", user.token()}});
    })},
    {{39}, {"login"}, logsIn(FUN_ID_LOGIN_TRUE, [](Account user) {
        // `userinfo` is JSON text inside the JSON, not an object, so the receiver has to parse
        // twice.
        return json({{"accesstoken", user.token()},
                     {"userinfo", json({{"BriefUser", Value::object({{"id", user.id()}})}})}});
    })},
    {{40}, {"login"}, logsIn(kLoginNotification, [](Account) {
        // The level says only that the login succeeded. The id and the token are to be had from
        // resultOf().
        return std::string("<login><error>0</error><result>1</result></login>");
    })},
    {{56}, {"login"}, logsIn(FUN_ID_LOGIN, [](Account user) {
        return json({{"loginStatus", 1}, {"userID", user.id()}, {"accesstoken", user.token()}});
    })},
    {{57, 59}, {"login"}, logsIn(FUN_ID_LOGIN, [](Account user) { return user.token(); })},
    {{58}, {"login"}, logsIn(FUN_ID_LOGIN, [](Account user) {
        // Here `user` is the nested JSON text, to be parsed by itself.
        return json({{"login_type", 1},
                     {"user", json({{"uid", user.id()}, {"token", user.token()}, {"username", "Player"}})}});
    })},
    {{64, 65}, {"login"}, logsIn("LoginCallBack", [](Account user) {
        // Plain text and not JSON: one "name = value" pair to a line, the token before the id.
        return concat("sessionid = ", user.token(), "\nuid = ", user.id());
    })},
    {{1, 29}, {"login"}, announceChoice},
    {{2, 3, 4, 5}, {"login"}, announceUser},
    {{24, 28}, {"login"}, [](Sdk sdk, Arguments) {
        sdk.emit(kLoginInfo, json({{"userid", sdk.account.id()}, {"sign", kSignature}, {"timestamp", kTimestamp}}));
    }},
    {{}, {"showLoginView"}, [](Sdk sdk, Arguments) {
        sdk.emit(kLoggedIn, Value::object({{"typeEvent", sdk.account.id()}}));
    }},

    // Switching
    {{1, 29}, {"switchAccount", "logout"},
     showsPage("Log in with another account", switches(&SimulatedSdk::Account::user, announceChoice))},
    {{}, {"switchServer", "changeServer"}, switches(&SimulatedSdk::Account::zone, announceChoice)},
    {{}, {"changeAccount"}, switches(&SimulatedSdk::Account::user, announceUser)},

    // Paying
    {editionRange(31, 38, {20, 21, 27}), {"Pay"}, sells(1)},
    {{26}, {"Pay"}, sells(2)},
    {{58}, {"Pay"}, sells(0)},
    {{}, {"Pay"}, sells(8)},
    {{39, 55, 64, 65}, {"pay", "store.pay"}, sells(0)},
    {editionRange(70, 82, {16, 59, 62}), {"pay", "store.pay"}, sells(2)},
    {{6, 7}, {"pay"}, sells(6)},
    {{56}, {"pay"}, sells(7)},
    {{}, {"storePurchase"}, sells(1)},
    {{}, {"payAsync"}, sells(6)},
    {{}, {"quotaPay"}, sells(0, "fun_id_pay")},
    {{}, {"uniPayAsync"}, sells(1, kBuyNotification)},
    {{}, {"payOwnOrder"}, sells(0, reports("", KYIphone6ANE::CLOSE_WINDOW), reports("", KYIphone6ANE::CLOSE_WINDOW))},
    {{}, {"exchangeGoods"}, sells(1, emits(kPayFinished), emits(kPageClosed))},
    {{24, 28}, {"buy"}, sellsAndEmits(0, kBuyState)},
    {{1, 29}, {"pay", "showStore"}, sellsAndEmits({}, kStoreClosed)},
    {{2}, {"order"}, sellsForProof([](Arguments order) { return order[1].text(); },
                                   [](const std::string& receipt) { return receipt; })},
    {{3}, {"order"}, sellsForProof(
        [](Arguments order) { return field(field(order[0].text(), "&product_id=", 1), "&", 0); },
        [](const std::string& receipt) {
            // The transaction id is the third part of the receipt between slashes, the same part
            // that the simulated Apple store uses as its identifier.
            return json({{"result", Value::object({{"txid", field(receipt, "/", 2)}, {"receipt", receipt}})}});
        })},
    {{4}, {"order"}, sellsForProof([](Arguments order) { return order[2].text(); },
                                   [](const std::string& receipt) { return json({{"receipt", receipt}}); })},

    // The Apple store
    {{}, {"open"}, [](Sdk store, Arguments) { DeviceServices::openStore(store); }},
    {{}, {"requestProductsDetails"}, emits(kDetailsReceived)},
    {{}, {"makePurchaseTransaction"}, asksToPay(
        [](Sdk store, Arguments order) { DeviceServices::purchase(store, order[0].text(), order[1].integer()); },
        emits(kPurchaseCancelled))},
    {{}, {"finishTransaction"}, [](Sdk, Arguments id) { DeviceServices::finishTransaction(id[0].text()); }},

    // Pages and sharing
    {{}, {"customerService"}, showsPage("Customer service")},
    {{}, {"enterForum"}, showsPage("Forum")},
    {{}, {"enterAppCenter"}, showsPage("App centre")},
    {{}, {"userFeedback"}, showsPage("Feedback")},
    {{}, {"upgrade", "callSettings", "enterUserSetting", "store.userCenter"}, showsPage("Account settings")},
    {{}, {"userCenter"}, showsPage("User centre", reports("", KYIphone6ANE::CLOSE_WINDOW))},
    {{}, {"showCenterView"}, showsPage("User centre", emits(kPageClosed))},
    {{8}, {"share"}, asks("Share this?", reports("share", "0"), reports("share", "1"))},
    {{28}, {"share"},
     asks("Share this?", emits(kShareResult, R"({"code":"1000"})"), emits(kShareResult, R"({"code":"-1000"})"))},
    {{}, {"submit"}, reports(FUN_ID_SUBMIT)},

    // Leaving
    {{11, 13, 14, 15, 18, 23, 25, 60, 61}, {"Exit"}, asksToLeave(reports("Exit", "0"))},
    {{26}, {"Exit"}, asksToLeave(reports("ConfirmExit"))},
    {{27}, {"Exit"}, asksToLeave(reports("onThirdExiterProvide"))},
    {{20}, {"Exit"}, asksToLeave([](Sdk, Arguments) { Host::current()->quit(); })},
    {{58}, {"loginout"}, asksToLeave(reports("loginout", R"({"code":"0"})"))},
};
// clang-format on

}  // namespace

// Stops at the first match. A function that no rule names is passed over in silence: no status, no
// event and no log entry.
void Dialects::react(SimulatedSdk& sdk, std::string_view function, const Value& arguments) {
    for (const Rule& rule : kRules) {
        const bool isSpoken = rule.editions.empty() || currentIsAmong(rule.editions);
        if (isSpoken && std::ranges::count(rule.functions, function) > 0) return rule.reaction(sdk, arguments);
    }
}

// Goes by the function name alone, whatever the edition.
Value Dialects::resultOf(const SimulatedSdk& sdk, std::string_view function) {
    if (function == "android_id" || function == "PNGetDeviceMessage") return Device::facts().id;
    if (function == "supportedNotificationStyles") return Value::array({"alert", "badge", "sound"});
    // False until a logsIn() reaction has run.
    if (function == "isLogined") return sdk.account.isLoggedIn;
    if (function == "loginUin" || function == "getUserId") return sdk.account.id();
    if (function == "sessionId") return sdk.account.token();
    if (function == "getSign") return kSignature;
    if (function == "getTimestamp") return kTimestamp;
    // Other functions yield an empty Value, so a new call that needs a result must get a line
    // above.
    return {};
}
