// Changing account and server inside an SDK, and its customer service.

#include <list>

#include "core/json.h"
#include "core/strings.h"
#include "editions/flows/sdk_flow.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/quit_game.h"

using namespace GlobalLocalStore;
using namespace GlobalPFANE;
using namespace SdkFlow;

Continuation GlobalPFANE::$serviceUpdateFun;

namespace {

/// Each switch waits for its own answer. A switch that the SDK never answered still waits, so a later answer completes
/// every one of them.
struct PendingSwitch {
    Scope listeners;
    bool answered = false;
};
// A list, because handlers keep references to its scopes and `completeSwitch` compares their
// addresses. A vector would move its elements as it grows.
std::list<PendingSwitch> pendingSwitches;

// Answered switches are removed here, when the next one begins, and not on completion: the handler
// that completes a switch still holds a reference into its entry.
Scope& newSwitch() {
    std::erase_if(pendingSwitches, [](const PendingSwitch& pending) { return pending.answered; });
    return pendingSwitches.emplace_back().listeners;
}

void completeSwitch(Scope& listeners) {
    listeners.reset();
    // Marks the entry that owns this scope, found by address; other switches keep waiting.
    for (PendingSwitch& pending : pendingSwitches) pending.answered |= &pending.listeners == &listeners;
}

// The default argument is evaluated at each call, so each call gets its own entry. The scope is
// returned so that a caller can tie further listeners to the same switch.
Scope& awaitChoice(std::initializer_list<std::string_view> kinds, Scope& pending = newSwitch()) {
    listen(pending, kinds, [&pending](const Value& data) {
        // Data that is not accepted leaves the switch waiting for the next event.
        if (!storePublisherChoice(data)) return;
        // The switch is closed before the continuation runs, so one that starts another switch
        // finds this one finished.
        completeSwitch(pending);
        proceed($serviceUpdateFun);
    });
    return pending;
}

void changeLoginEd01() {
    GlobalFunction::quitGame();
    call("switchAccount");
    awaitChoice({SdkEvent::kLogin});
}

void changeLoginEd29() {
    constexpr int kBound = 1000;
    call("logout");
    outApp();
    // Shares the login's scope, so an accepted login ends this listener too. Until then, an answer
    // with the code 1000 replaces the stored user.
    listen(awaitChoice({SdkEvent::kLogin}), {SdkEvent::kBind}, [](const Value& data) {
        const Value answer = Json::tryParse(data.text());
        if (answer["resultCode"].integer() == kBound) $pf_userObj = answer["user"];
    });
}

void changeServiceEd01() {
    call("switchServer", Json::stringify($pf_userObj), Json::stringify($pf_serverObj));
    awaitChoice({SdkEvent::kServerChange, SdkEvent::kLogin});
}

void changeServiceEd29() {
    awaitChoice({SdkEvent::kLogin});
    call("changeServer");
}

// The unused code is there to fit `Row<int>`, which passes it to every help page.
void helpEd01(int) {
    call("customerService", Json::stringify($pf_userObj), Json::stringify($pf_serverObj),
         GlobalData::$userData()["name"]);
}

void helpEd29(int) {
    call("customerService", GlobalData::$userData()["name"], "qoz" + GlobalData::$mServiceID,
         MainConfig::$pf_app_name_curr);
}

void helpOverseas(int code) {
    // Every code except `kHelpChangeAccount` leads to "upgrade". The cast drops the result of the
    // call, since this function returns nothing.
    if (code != kHelpChangeAccount) return void(call("upgrade"));
    call("changeAccount");
    Scope& pending = newSwitch();
    listenOnce(MainConfig::classMainExtension, pending, {SdkEvent::kUserSuccess}, [&pending](const Value& user) {
        completeSwitch(pending);
        storeLogin(user["uid"], user["loginkey"]);
        GlobalFunction::quitGame();
    });
    // The login's handler would answer the statuses of the switch with another login.
    stopAwaiting();
}

const Row<> kAccountSwitches[] = {{{1}, changeLoginEd01}, {{29}, changeLoginEd29}};
const Row<> kServerSwitches[] = {{{1}, changeServiceEd01}, {{29}, changeServiceEd29}};
const Row<int> kHelpPages[] = {{{1}, helpEd01}, {{29}, helpEd29}, {{2, 3, 4, 5}, helpOverseas}};

}  // namespace

void GlobalPFANE::changeLogin() {
    // The result of `runRow` is ignored here and in the two functions below: their tables cover a
    // few editions only, and the others have nothing to do.
    runRow(kAccountSwitches);
}

void GlobalPFANE::changeService() {
    runRow(kServerSwitches);
}

void GlobalPFANE::getOtherSysHelp(int code) {
    runRow(kHelpPages, code);
}
