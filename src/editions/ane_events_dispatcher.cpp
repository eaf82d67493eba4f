/*
 * Forwards each call under a fixed name to the SDK in `MainConfig::classMainExtension`, with its
 * arguments packed into one array. An empty slot makes every call here do nothing, and answers are
 * not returned.
 */
#include "editions/ane_events_dispatcher.h"

#include "editions/edition_table.h"
#include "editions/native_sdk.h"

namespace AneEventsDispatcher {
namespace {

void call(std::string_view function, std::initializer_list<Value> arguments = {}) {
    if (MainConfig::classMainExtension) MainConfig::classMainExtension->call(function, Value::array(arguments));
}

}  // namespace

// clang-format off
void pnInit(std::initializer_list<Value> arguments) { call("Init", arguments); }
void pnPay(std::initializer_list<Value> arguments) { call("Pay", arguments); }
void setUserListener() { call("UserListener"); }
void pnLogin() { call("Login"); }
void pnExit() { call("Exit"); }
void pnOnResume() { call("OnResume"); }
void pnOnPause() { call("OnPause"); }
void pnOnStop() { call("OnStop"); }
// The name goes to the SDK as spelt here, so respelling it would ask for another function.
void pnOnDestory() { call("OnDestory"); }
// clang-format on

}  // namespace AneEventsDispatcher
