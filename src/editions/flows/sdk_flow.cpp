/*
 * Connects the flows to the native SDKs and keeps the credentials that come back. Events arrive in
 * one of two ways: through the router, whose single slot is overwritten by each `awaitStatus`, or
 * through listeners that last until their `Scope` is reset. Credentials end up in the globals of
 * `GlobalLocalStore`, which the flows write through `storeLogin` or directly, and `signOut` clears
 * them before it quits the game. Since `storeLogin` crosses two of the names, code that reads
 * these globals must follow the values and not the names.
 */
#include "editions/flows/sdk_flow.h"

#include "core/json.h"
#include "core/numbers.h"
#include "core/xml.h"
#include "editions/sdk_settings.h"
#include "game/global/local_store.h"
#include "game/global/quit_game.h"
#include "net/operations.h"

using namespace GlobalLocalStore;

namespace SdkFlow {

// The settings come first in this fixed order, then the caller's arguments: "login" with true
// sends five values. The slot is used without a check, so it must be filled; `runRow` sees to that
// when it starts a row.
Value callWithAccount(std::string_view function, std::initializer_list<Value> arguments) {
    const Value all = Value::array();
    for (const char* name : {"app_id", "app_key", "partner_id", "channel_id"}) all.push(SdkSettings::text(name));
    for (const Value& argument : arguments) all.push(argument);
    return MainConfig::classMainExtension->call(function, all);
}

Status::Status(const Value& eventData) : code(eventData["code"].text()), level(eventData["level"].text()) {}

Value Status::json() const {
    return Json::tryParse(level);
}

void routeStatuses(std::string_view kind) {
    MainConfig::classMainExtension->on(kind, Owner::forever(), &EventDispatcherANE::callBack);
}

namespace {
unsigned takeovers = 0;
}

void awaitStatus(std::function<void(const Status&)> handler) {
    // Only takeovers count, not `stopAwaiting`. A flow that noted 3 and later reads 4 knows that
    // another handler has replaced its own.
    ++takeovers;
    EventDispatcherANE::$callBack = [handler = std::move(handler)](const Event& event) { handler(Status(event.data)); };
}

void stopAwaiting() {
    EventDispatcherANE::$callBack = nullptr;
}

unsigned routerTakeovers() {
    return takeovers;
}

void listenTo(const Weak<NativeSdk>& sdk, const Scope& scope, std::initializer_list<std::string_view> kinds,
              const std::function<void(const Value&)>& handler) {
    // An empty slot registers nothing, so the handler will not be called.
    if (!sdk) return;
    const std::function<void(const Event&)> listener = [handler](const Event& event) { handler(event.data); };
    // All kinds share one listener, which passes on only the data; the handler is not told which
    // kind has fired.
    for (const std::string_view kind : kinds) sdk->on(kind, &scope, listener);
}

void listen(const Scope& scope, std::initializer_list<std::string_view> kinds,
            const std::function<void(const Value&)>& handler) {
    listenTo(MainConfig::classMainExtension, scope, kinds, handler);
}

void listenOnce(const Weak<NativeSdk>& sdk, Scope& scope, std::initializer_list<std::string_view> kinds,
                std::function<void(const Value&)> handler) {
    scope.reset();
    // The scope is captured by reference, so it must outlive the listener; the flows use scopes at
    // namespace level.
    listenTo(sdk, scope, kinds, [&scope, handler = std::move(handler)](const Value& data) {
        // Reset before the handler runs, so that the handler can listen on the same scope again
        // without losing the new listener.
        scope.reset();
        handler(data);
    });
}

void storeLogin(const Value& userId, const Value& token) {
    // The names say the opposite of what they hold.
    $pf_token_curr = userId.text();
    $pf_uid_curr = token.text();
}

void forgetLogin() {
    // The server id and the objects stored by `storePublisherChoice` are not among these and stay.
    for (std::string* credential : {&$pf_token_curr, &$pf_uid_curr, &$pf_sign, &$pf_userid, &$pf_timestamp}) {
        credential->clear();
    }
}

void signOut() {
    forgetLogin();
    GlobalFunction::quitGame();
}

void signOutOnRefusal(const Status& status) {
    if (status.code == SdkCode::kLogout || status.code == SdkCode::kLoginFail) signOut();
}

bool storePublisherChoice(const Value& eventData) {
    constexpr int kAccepted = 2000;
    const Value answer = Json::tryParse(eventData.text());
    // ed01 nests the account under "user" and has a result code to check; the other answer has the
    // account at its top level, and counts as refused when it is not an object.
    if (currentEdition() == 1) {
        if (answer["resultCode"].integer() != kAccepted) return false;
        $pf_userObj = answer["user"];
        $pf_serverObj = answer["server"];
        storeLogin($pf_userObj["loginId"], $pf_userObj["password"]);
        $pf_serverid = $pf_serverObj["serverid"].text();
    } else {
        if (!answer.isObject()) return false;
        storeLogin(answer["userid"], answer["password"]);
        $pf_serverid = answer["servers"]["serverid"].text();
    }
    // Follows the crossed names: `$pf_userid` receives the user id and `$pf_sign` the password.
    $pf_userid = $pf_token_curr;
    $pf_sign = $pf_uid_curr;
    return true;
}

void exchangeLoginCode(const Value& eventData, const Continuation& next) {
    SendServiceAMFFun::send_get_token(Value::object({{"code", eventData["typeEvent"]}, {"pf", $pf_type_curr}}),
                                      RecordHalf::keeping(
                                          [](const Value& reply, const Halves::FromBelow<Continuation>& then) {
                                              // Here the token itself goes into `$pf_token_curr`,
                                              // where `storeLogin` would put a user id. It is
                                              // stored before the continuation runs.
                                              $pf_token_curr = reply["data"].text();
                                              call("getUserInfoSecurity");
                                              proceed(then.function);
                                          },
                                          Halves::FromBelow<Continuation>{next}));
}

// Text that is not valid XML leaves both numbers at 0. As a login needs result 1, the callers then
// take it as not logged in.
LoginNotification::LoginNotification(const Status& status) {
    try {
        const XmlNode level = XmlNode::parse(status.level);
        error = cutToInt(textToNumber(level.child("error").text));
        result = cutToInt(textToNumber(level.child("result").text));
    } catch (const XmlNode::Error&) {
        // Counts as a login without result.
    }
}

}  // namespace SdkFlow
