#pragma once

#include <functional>
#include <string>
#include <string_view>

/// What the game asks of the edition's SDK. Every operation may be called on any edition and platform, returns at once,
/// and does nothing where the edition has no such thing. An SDK that never answers leaves its flow waiting.
namespace GlobalPFANE {

/// What follows an SDK's success. It may be empty. It can run long after the call, and on some editions more than once,
/// so a screen passes `whileAlive(this, …)`.
using Continuation = std::function<void()>;

// Starting and logging in

/// Starts the SDK. Most editions go on to `extPF_login`; three first fetch their assets.
void extPF_init(Continuation next = {});
/// Logs in to the SDK, and leaves the credentials in `GlobalLocalStore`. Without an SDK login `next` runs at once.
void extPF_login(Continuation next = {});
/// The platform user id of ed26, whose SDK logs in behind the logos.
extern std::string ed26Level;

/// How the download of the expansion file is shown: make the texts, show the progress and the status, remove the texts.
extern std::function<void()> $setTxtsFun;
extern std::function<void(double bytesDone, double bytesTotal)> $progressSetFun;
extern std::function<void(const std::string&)> $statusFun;
extern std::function<void()> $progressdelFun;

// Account and server

/// Switches the publisher's account; the publisher's server (ed01, ed29).
void changeLogin();
void changeService();
/// Runs when the publisher's SDK has chosen a server, which is then in `GlobalLocalStore::$pf_serverid`.
extern Continuation $serviceUpdateFun;

inline constexpr int kHelpChangeAccount = 2;
/// The customer service of ed01 and ed29. On ed02 to ed05 the account's upgrade, or with `kHelpChangeAccount` its
/// change.
void getOtherSysHelp(int code = 0);
/// Whether the SDK deals with an expired login by itself. None does.
inline bool check_isLogout() {
    return false;
}

// The SDK's own pages

enum class Page {
    hideToolbar = -1,
    forum = 0,
    showToolbar = 1,
    appCentre = 2,
    feedback = 3,
    userSettings = 4,
    pause = 5,
    accountManager = 44,
    userCentreView = 55,
    userCentre = 66,
};

/// Opens a page of the SDK. Where the SDK has none, most editions run `otherwise`.
void extPF_bbs(Page page, Continuation otherwise = {});
/// The store's settings page (ed06, ed07).
void extStatus();

/// True once the floating window of ed08 has been created.
extern bool isShowFloat;
enum class FloatWindow { create, resume, pause, destroy };
/// The floating window of ed08 and ed28. It is created after every game login.
void showPfWindow(FloatWindow state = FloatWindow::create);

// Leaving, and the app's life

/// Ends the game in the SDK's way, which may be through a dialog of its own. Without an SDK it only logs out.
void extPF_quit();
/// Closes the app; on iOS, where an app may not, it logs out.
void outApp();
/// Tells the SDK that the app has come to the foreground, or has left it.
void activity_pf(bool active);

// Sharing and reports

/// One of the six share texts. Numbers 2 and 3 end in `name`.
std::string getShareContent(int index = 0, std::string_view name = {});
/// Shares it on a social network and tells the player the outcome (ed08, ed28).
void pfShare(int index = 0, std::string_view name = {});
/// Opens the fan page (ed08, ed28).
void faceBook();
/// Reports the player's role, after every game login (ed39).
void pfSubmit();

// Notifications

/// Hands the push token to the SDK (ed29).
void setPF_token(const std::string& token);
/// Replaces the one reminder that is pending on an iOS device. Less than 30 seconds, or no text, changes nothing.
void sendIOSlocalNotification(double seconds, const std::string& text);

}  // namespace GlobalPFANE
