#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "editions/edition_set.h"
#include "editions/edition_table.h"
#include "editions/global_pfane.h"
#include "editions/native_sdk.h"
#include "editions/sdk_protocol.h"

/// The words in which the flows of this folder are written.
namespace SdkFlow {

using GlobalPFANE::Continuation;

/// What some editions do for one operation.
template <class... Arguments>
struct Row {
    Editions editions;
    void (*run)(Arguments...);
};

/// Runs the edition's row; false when it has none. The main SDK's slot is filled only on the edition's own platform,
/// so without it no row applies.
template <class AnyRow, std::size_t count>
bool runRow(const AnyRow (&rows)[count], const auto&... arguments) {
    const AnyRow* row = MainConfig::classMainExtension ? rowOfEdition(rows) : nullptr;
    if (row) row->run(arguments...);
    return row != nullptr;
}

inline void proceed(const Continuation& next) {
    // A copy, because it may replace itself.
    if (const Continuation step = next) step();
}

// Calling

/// Does nothing when the slot is empty.
Value callOn(const Weak<NativeSdk>& sdk, std::string_view function, const auto&... arguments) {
    return sdk ? sdk->call(function, Value::array({Value(arguments)...})) : Value();
}

/// Calls the main SDK.
Value call(std::string_view function, const auto&... arguments) {
    return callOn(MainConfig::classMainExtension, function, arguments...);
}

/// Every call to the SDK of ed57 begins with the four settings of its account.
Value callWithAccount(std::string_view function, std::initializer_list<Value> arguments = {});

// The status router, which holds one handler at a time

struct Status {
    explicit Status(const Value& eventData);
    /// The level as JSON; absent when it is none.
    Value json() const;

    std::string code;
    std::string level;
};

/// Sends the main SDK's events of this kind to the router, for the rest of the run.
void routeStatuses(std::string_view kind = SdkEvent::kStatus);
/// Takes the router over from whichever flow was waiting.
void awaitStatus(std::function<void(const Status&)> handler);
void stopAwaiting();
/// Counts the calls of `awaitStatus`, so that a flow can tell whether another has taken the router from it since.
unsigned routerTakeovers();

/// Listens to an SDK directly, until the scope is reset. The handler gets the event's data.
void listenTo(const Weak<NativeSdk>& sdk, const Scope& scope, std::initializer_list<std::string_view> kinds,
              const std::function<void(const Value&)>& handler);
/// The same on the main SDK.
void listen(const Scope& scope, std::initializer_list<std::string_view> kinds,
            const std::function<void(const Value&)>& handler);
/// Handles the first of these events only, in place of whatever the scope was waiting for.
void listenOnce(const Weak<NativeSdk>& sdk, Scope& scope, std::initializer_list<std::string_view> kinds,
                std::function<void(const Value&)> handler);

// The platform's account

void storeLogin(const Value& userId, const Value& token);
void forgetLogin();
/// Follows the SDK's notice that its account has been left: the login screen must not enter it again.
void signOut();
/// ed11 leaves the game on two statuses, whichever flow is waiting.
void signOutOnRefusal(const Status& status);

/// Stores the account and server that the SDK of ed01 or ed29 has chosen. False for a refusal.
bool storePublisherChoice(const Value& eventData);
/// ed63: has the game server exchange the SDK's login code for a token.
void exchangeLoginCode(const Value& eventData, const Continuation& next);

/// What the SDK of ed40 says of a login.
struct LoginNotification {
    explicit LoginNotification(const Status& status);
    int error = 0;
    int result = 0;
};

}  // namespace SdkFlow
