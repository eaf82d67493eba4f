// The SDKs' own pages, toolbars and floating windows.

#include "editions/flows/sdk_flow.h"
#include "editions/sdk_settings.h"
#include "game/global/local_store.h"
#include "game/global/player.h"
#include "game/global/quit_game.h"
#include "rules/player_record.h"

using namespace GlobalPFANE;
using namespace SdkFlow;

// Becomes true when a window is created; pause and resume are passed to the SDK only then.
bool GlobalPFANE::isShowFloat = false;

namespace {

using Otherwise = const Continuation&;

Scope userCentre;

bool isToolbar(Page page) {
    return page == Page::showToolbar || page == Page::hideToolbar;
}

void pageOfEd16(Page page, Otherwise otherwise) {
    if (page == Page::forum) proceed(otherwise);
    if (page != Page::userCentre) return;
    // Empties the router first, so that no handler of an earlier flow reacts to what happens in
    // the user centre.
    stopAwaiting();
    call("store.userCenter");
}

// One SDK function serves both ways: true shows the buoy and false hides it. Pages other than the
// toolbar's go to the continuation.
void buoy(Page page, Otherwise otherwise) {
    if (!isToolbar(page)) return proceed(otherwise);
    call("buoy", page == Page::showToolbar);
}

void pageOfEd57(Page page, Otherwise otherwise) {
    if (!isToolbar(page)) return proceed(otherwise);
    callWithAccount(page == Page::showToolbar ? "showToolbar" : "hideToolbar");
}

/// Any page of ed40, and its toolbar too, lets the player leave the account or take another.
void followAccountOfEd40(const Status& status) {
    constexpr int kCancelled = -12;
    // The notice alone does not sign out; the SDK must also say that nobody is logged in.
    if (status.code == SdkCode::kLeaveNotification && !call("isLogined")) signOut();
    if (status.code != SdkCode::kLoginNotification) return;
    // Only result 1 without the cancel code counts as a new login. Error -12, or result 0 from a
    // level that could not be parsed, keeps the stored account.
    if (const LoginNotification login(status); login.error == kCancelled || login.result != 1) return;
    storeLogin(call("loginUin"), call("sessionId"));
    // Not `signOut`, which would clear the login that has just been stored for the next start.
    GlobalFunction::quitGame();
}

void pageOfEd40(Page page, Otherwise) {
    // Takes the router before the page opens, also from the login's handler, so account changes
    // are judged by `followAccountOfEd40` from here on.
    awaitStatus(followAccountOfEd40);
    switch (page) {
        case Page::forum: call("enterForum", 0); break;
        case Page::showToolbar: call("showToolBar", 1); break;
        case Page::hideToolbar: call("hideToolBar"); break;
        case Page::appCentre: call("enterAppCenter", 0, SdkSettings::number("app_id")); break;
        case Page::feedback: call("userFeedback"); break;
        case Page::userSettings: call("enterUserSetting", 2); break;
        case Page::pause: call("pause"); break;
        default: break;
    }
}

void pageOfEd54(Page page, Otherwise otherwise) {
    if (page == Page::forum) proceed(otherwise);
    if (page != Page::userCentre) return;
    listenOnce(MainConfig::classMainExtension, userCentre, {SdkEvent::kStatus}, [](const Value& data) {
        const Status status(data);
        if (status.level != KYIphone6ANE::LOGOUT) return;
        // The code is kept as the new credential, so the game is quit without the clearing that
        // `signOut` does.
        GlobalLocalStore::$pf_uid_curr = status.code;
        GlobalFunction::quitGame();
    });
    call("userCenter");
}

/// Here the continuation also follows a new login made inside the user centre.
void pageOfEd63(Page page, Otherwise otherwise) {
    if (page == Page::forum) proceed(otherwise);
    if (page != Page::userCentreView) return;
    call("showCenterView");
    // Has to precede the two calls below, because it resets the scope that they add to. A login
    // inside the centre ends all of these listeners together.
    listenOnce(MainConfig::classMainExtension, userCentre, {SdkEvent::kLoggedIn},
               [otherwise](const Value& login) { exchangeLoginCode(login, otherwise); });
    // Closing the page ends the wait, so a later login elsewhere does not run this continuation.
    listen(userCentre, {SdkEvent::kPageClosed, SdkEvent::kWebViewClosed}, [](const Value&) { userCentre.reset(); });
    listen(userCentre, {SdkEvent::kLoggedOff}, [](const Value&) { signOut(); });
}

// The empty row of ed13 and ed23 is needed: it counts as handled, so `extPF_bbs` does not run the
// continuation for them.
const Row<Page, Otherwise> kPages[] = {
    {{13, 23}, [](Page, Otherwise) {}},
    {{16}, pageOfEd16},
    {{39, 56}, buoy},
    {{40}, pageOfEd40},
    {{54}, pageOfEd54},
    {{57}, pageOfEd57},
    {{63}, pageOfEd63},
};

void createFloatWindow() {
    const Value& player = GlobalData::$userData();
    // Without a player nothing is sent, and a window already there stays. Otherwise the old window
    // is destroyed before its replacement is created.
    if (!player) return;
    call("destroyFloatView");
    call("createFloatView", GlobalLocalStore::$pf_userid, "player", GlobalData::$mServiceID, player["uid"].text(),
         player["name"].text(), player[PlayerRecord::lv].text(), "", SdkSettings::text("float_window"), "1");
    isShowFloat = true;
}

void floatWindowOfEd08(FloatWindow state) {
    if (state == FloatWindow::create) createFloatWindow();
    if (state == FloatWindow::resume && isShowFloat) call("resumeFloatView");
    if (state == FloatWindow::pause && isShowFloat) call("pauseFloatView");
    if (state == FloatWindow::destroy) call("destroyFloatView");
}

// The requested state is not looked at: each call shows the platform window.
void platformWindowOfEd28(FloatWindow) {
    const Value& player = GlobalData::$userData();
    call("showPlatform", GlobalData::$mServiceID, player["name"].text(), player["uid"].text(), "");
}

const Row<FloatWindow> kWindows[] = {{{8}, floatWindowOfEd08}, {{28}, platformWindowOfEd28}};

}  // namespace

void GlobalPFANE::extPF_bbs(Page page, Continuation otherwise) {
    // The continuation runs here only when no row applies. A row may run it, keep it for later or
    // drop it.
    if (!runRow(kPages, page, otherwise)) proceed(otherwise);
}

void GlobalPFANE::extStatus() {
    if (currentIsAmong({6, 7})) call("callSettings");
}

void GlobalPFANE::showPfWindow(FloatWindow state) {
    // The result is not needed, since an edition without a row has no window to show.
    runRow(kWindows, state);
}
