// Changing account and server inside an SDK, and its customer service.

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

/// One switch is awaited at a time, so that an answer is applied once however many went unanswered before.
Scope pendingSwitch;

void awaitChoice(std::initializer_list<std::string_view> kinds) {
    pendingSwitch.reset();
    listen(pendingSwitch, kinds, [](const Value& data) {
        if (!storePublisherChoice(data)) return;
        pendingSwitch.reset();
        proceed($serviceUpdateFun);
    });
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
    awaitChoice({SdkEvent::kLogin});
    listen(pendingSwitch, {SdkEvent::kBind}, [](const Value& data) {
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

void helpEd01(int) {
    call("customerService", Json::stringify($pf_userObj), Json::stringify($pf_serverObj),
         GlobalData::$userData()["name"]);
}

void helpEd29(int) {
    call("customerService", GlobalData::$userData()["name"], "qoz" + GlobalData::$mServiceID,
         MainConfig::$pf_app_name_curr);
}

void helpOverseas(int code) {
    if (code != kHelpChangeAccount) return void(call("upgrade"));
    call("changeAccount");
    listenOnce(MainConfig::classMainExtension, pendingSwitch, {SdkEvent::kUserSuccess}, [](const Value& user) {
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
    runRow(kAccountSwitches);
}

void GlobalPFANE::changeService() {
    runRow(kServerSwitches);
}

void GlobalPFANE::getOtherSysHelp(int code) {
    runRow(kHelpPages, code);
}
