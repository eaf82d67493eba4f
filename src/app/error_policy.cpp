/*
 * Decides what the player sees and what happens next when a request fails. The constructor
 * subscribes to four kinds of failure: a broken connection, a refusal by the server, a server
 * fault and a timeout. Each handler first puts the screens in order, through the request watch or
 * by closing panels, and then shows a dialog whose button carries the recovery. Refusals split by
 * return code into session errors and ordinary ones. Most recoveries end in `reload` or `reLogin`,
 * which call each other and choose their way by how far the start-up has come.
 */
#include "app/error_policy.h"

#include <algorithm>

#include "app/configuration.h"
#include "app/request_watch.h"
#include "core/strings.h"
#include "core/tools.h"
#include "editions/global_pfane.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/edition_checks.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/quit_game.h"
#include "game/global/system_alert.h"
#include "game/ports/guide.h"
#include "game/ui/frame_skin.h"
#include "game/ui/game.h"
#include "game/ui/layout_ui_pop.h"
#include "net/operations.h"
#include "net/remoting_connect.h"
#include "platform/device/device.h"

using GlobalLanguageStr::getStr;

namespace {

using Action = std::function<void()>;

// Return codes with a road of their own. Each is also the id of its text.
constexpr int kSeeForum = 10000;
// Besides being a code of its own, this is the lower bound of the session errors: `onRefusal`
// sends every code from here up to `showSessionError`.
constexpr int kLoginInvalid = 100000;
constexpr int kClientTooOld = 100001;
constexpr int kConfigChanged = 100002;
constexpr int kBackToStart = 100004;

constexpr MessageId kTitle{90010};
constexpr MessageId kOk{20021};
constexpr MessageId kLeave{20248};
constexpr MessageId kForum{20204};
constexpr MessageId kUpdate{90680};
constexpr MessageId kClientTooNew{90681};
constexpr MessageId kServerFault{100003};
constexpr MessageId kTimedOut{20183};
constexpr char kLogInAgain[] = "重新登錄遊戲";
/// Before the configuration no table holds a text, so the English game brings its own word for the button.
constexpr char kLogInAgainInEnglish[] = "Log in again";

// An empty action becomes one that does nothing, so callers may pass {} for a dialog that merely
// closes.
void showDialog(const std::string& text, const std::string& button, Action action) {
    GlobalFunction::tipsOS_ios(
        getStr(kTitle), text, button, action ? std::move(action) : [] {});
}

/// The code's text, or else the server's own words. Before the first configuration there may be neither.
std::string explain(int code, const Value& reply) {
    const std::string text = getStr(code, GlobalLanguageStr::escaped(reply["data"]["msg"]).text());
    // Before `$isService` is set, a code 100050 with no text from either source gives the server
    // fault text followed by " #100050". Afterwards the empty text is returned as it is.
    return text.empty() && !GlobalData::$isService ? concat(getStr(kServerFault), " #", code) : text;
}

// The effect is switched off just for this closing and on again afterwards, whatever it was
// before.
void closePanelsAtOnce() {
    LayoutUIPop::_effect = false;
    game().closePopForPanel();
    LayoutUIPop::_effect = true;
}

// The row for the current edition in a table of the client configuration. Callers take an empty
// text to mean that the edition has no such entry.
std::string editionEntry(const char* table) {
    return GlobalData::$mConfig_client[table][GlobalLocalStore::$pf_type_curr].text();
}

bool hasForum() {
    return !editionEntry("version_bbs_url").empty();
}

void openForum() {
    // The address is looked up when the inner function is called, not when the dialog is built.
    GlobalPFANE::extPF_bbs(GlobalPFANE::Page::forum, [] { Device::openUrl(editionEntry("version_bbs_url")); });
}

void update() {
    const std::string address = editionEntry("update_url");
    // The edition's own address goes first, and the common one stands in when it is empty. The
    // client then quits, since the running version is the one that the server refused.
    Device::openUrl(address.empty() ? GlobalData::$mConfig_client["app_update_url"].text() : address);
    GlobalPFANE::extPF_quit();
}

// Only ed01 goes back through the game's own quit and then changes the login. For the others the
// edition's quit is the whole answer.
void endInvalidLogin() {
    if (!GlobalLocalStore::isEdition({"ed01"})) return GlobalPFANE::extPF_quit();
    GlobalFunction::quitGame();
    GlobalPFANE::changeLogin();
}

bool isNewerThanEveryRelease() {
    const std::vector<Value> releases = GlobalData::$mConfig_client["app_version"].elements();
    // `all_of` is true for an empty list, so without the first test a configuration that lists no
    // release would make every client count as too new.
    return !releases.empty() && std::ranges::all_of(releases, [](const Value& release) {
        return Tools::compareVersion(SendAndSelect::$appVersion, release.text()) == 1;
    });
}

}  // namespace

// The watch is kept by reference and must outlive this object.
ErrorPolicy::ErrorPolicy(RequestWatch& watch, std::function<void()> sendConfig)
    : mWatch(watch), mSendConfig(std::move(sendConfig)) {
    SendAndSelect::getConnectNetRemoting()->on(RemotingConnect::NET_ERROR, this, &ErrorPolicy::re_error);
    // A fight test still hears of a broken connection, subscribed above, but of none of the
    // failures below.
    if (MainConfig::$isFightTest) return;
    EventDispatcher& requests = *SendAndSelect::$SendServiceAMFDispatcher;
    requests.on(NetEvent::ERROR_BROADCAST, this, &ErrorPolicy::onRefusal);
    requests.on(NetEvent::ERROR_SERVICE, this, &ErrorPolicy::onFault);
    requests.on(NetEvent::NET_TIMEOUT, this, &ErrorPolicy::onTimeout);
}

// After a fault the pending request is not sent again: the button reloads, unlike the one in
// `onTimeout`, which resends.
void ErrorPolicy::onFault() {
    closePanelsAtOnce();
    SendAndSelect::reSetServiceData();
    showDialog(getStr(kServerFault), getStr(kOk), [this] { reload(); });
}

void ErrorPolicy::onTimeout() {
    // While the battle is in the list of panels they are all left as they are, so that the resend
    // can carry on from the same screen.
    const bool inBattle = std::ranges::count(GlobalData::$panelSortArr, std::string_view(MainEvent::STAGE_GAME)) > 0;
    if (!inBattle) closePanelsAtOnce();
    showDialog(getStr(kTimedOut), getStr(kOk), SendAndSelect::reSend);
}

void ErrorPolicy::re_error() {
    // Background requests are dropped before the test below, so a connection that breaks with
    // nothing else pending brings up no dialog.
    SendAndSelect::forgetBackgroundRequests();
    if (SendAndSelect::pendingMethods().empty()) return;
    mWatch.restoreRoot();

    // The array is read by position and must hold at least three entries: title, text and button.
    const std::string& title = MainConfig::ERROR_ARR[0];
    const std::string& text = MainConfig::ERROR_ARR[1];
    const std::string& retry = MainConfig::ERROR_ARR[2];
    if (hasTipBackground()) {
        GlobalFunction::popAlert(title, text, DialogOptions{.ok = DialogButton{SendAndSelect::reSend, retry}});
    } else {
        GlobalFunction::tipsOS_ios(title, text, retry, SendAndSelect::reSend);
    }
}

void ErrorPolicy::onRefusal(const Event& event) {
    const Value& reply = event.data;
    if (SendServiceAMFFun::isIgnored(reply["method"].text())) return;
    // The refused request is forgotten after this; a spoilt reply may name another method than its request's.
    mWatch.restoreRoot(SendAndSelect::pendingMethod(reply["params"]["actionID"].text()));
    const int code = reply["return_code"].integer();
    // Code 10000 goes to `showRefusal` and 100002 to `showSessionError`. The method's name matters
    // only to the former.
    if (code >= kLoginInvalid) {
        showSessionError(code, explain(code, reply));
    } else {
        showRefusal(code, explain(code, reply), reply["method"].text());
    }
}

void ErrorPolicy::showSessionError(int code, const std::string& message) {
    switch (code) {
        case kClientTooOld: showOutdatedClient(message); break;
        case kConfigChanged:
            closePanelsAtOnce();
            showDialog(message, getStr(kOk), [this] { reload(); });
            break;
        case kLoginInvalid:
            // When this check is true the case ends here: no dialog appears and the panels stay
            // open.
            if (GlobalPFANE::check_isLogout()) break;
            closePanelsAtOnce();
            showDialog(message, getStr(kLeave), endInvalidLogin);
            break;
        case kBackToStart:
            closePanelsAtOnce();
            showDialog(message, getStr(kLeave), GlobalFunction::quitGame);
            break;
        default:
            // Other codes pass in silence once the game runs. Before its tables have come, nothing else would ask for
            // them again, and the loading screen would wait for ever.
            if (!GlobalData::$isService) showDialog(message, getStr(kOk), [this] { reload(); });
            break;
    }
}

// Without a forum, updating is the one way on. A client newer than every listed release gains
// nothing from an update, so it is offered the forum alone. Otherwise the player may choose
// between the two.
void ErrorPolicy::showOutdatedClient(const std::string& message) {
    if (!hasForum()) {
        showDialog(message, getStr(kUpdate), update);
    } else if (isNewerThanEveryRelease()) {
        showDialog(getStr(kClientTooNew), getStr(kForum), openForum);
    } else {
        GlobalFunction::tipsOS_ios(getStr(kTitle), message, getStr(kUpdate), update, getStr(kForum), openForum);
    }
}

void ErrorPolicy::showRefusal(int code, const std::string& message, const std::string& method) {
    // The order of the tests matters. Until the loading status reaches 1, every refusal leads to a
    // new login, even `kSeeForum` or one of a method that would later get a plain dialog.
    if (GlobalData::$load2Status < 1) {
        showDialog(message, MainConfig::$isEnglish ? kLogInAgainInEnglish : kLogInAgain, [this] { reLogin(); });
    } else if (GlobalFunction::check_isSysErrorTips(method)) {
        // These methods get a dialog that merely closes, and they are tested before the forum
        // code, so for them `kSeeForum` offers no forum.
        showDialog(message, getStr(kOk), {});
    } else if (code == kSeeForum) {
        hasForum() ? showDialog(message, getStr(kForum), openForum) : showDialog(message, getStr(kOk), {});
    } else {
        GlobalFunction::popError(message);
    }
}

void ErrorPolicy::reload() {
    guide().skipGuide();
    // Before `$isService` is set there is no running game to refresh, so the way leads through the
    // edition's login to the first configuration request. The wrapper ties that request to this
    // object's life.
    if (!GlobalData::$isService) return GlobalPFANE::extPF_login(whileAlive(this, mSendConfig));
    game().setLoading();
    // The player has been told to log in again. With the old tables, the server says so once more if they changed.
    const OnStage<> logInAgain = drawOn(this, [](ErrorPolicy& policy) {
        game().delLoading();
        policy.reLogin();
    });
    // The same callback goes into both places, so whichever of them is called, the loading veil
    // goes and the login follows.
    Configuration::fetch(logInAgain, false, logInAgain);
}

void ErrorPolicy::reLogin() {
    if (!GlobalData::$isService) {
        // Login leads to `reload` here. If `$isService` is still unset by then, `reload` goes
        // through the login once more and then sends the configuration request, so the two do not
        // circle endlessly.
        GlobalPFANE::extPF_login(whileAlive(this, [this] { reload(); }));
    } else if (GlobalData::$mEnqueue_isLoading || !GlobalData::$isGameing) {
        // The login layer is still on its way.
        game().closePopUp();
    } else {
        // The veil and the touch lock belong to the request that failed, so they are settled
        // before the game is left.
        mWatch.restoreRoot();
        GlobalFunction::quitGame();
    }
}
