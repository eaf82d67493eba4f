// Logging in to each edition's SDK.

#include "core/json.h"
#include "core/strings.h"
#include "editions/ane_events_dispatcher.h"
#include "editions/flows/sdk_flow.h"
#include "game/global/global_config.h"
#include "game/global/local_store.h"
#include "game/global/quit_game.h"

using namespace GlobalLocalStore;
using namespace SdkCode;
using namespace SdkFlow;
using AneEventsDispatcher::pnLogin;

namespace {

using Next = const Continuation&;

/// What a status means to a login.
enum class Verdict {
    // Asks nothing and keeps the handler, so the next status is judged afresh.
    ignore,
    /// Ask the SDK again.
    retry,
    /// Logged in, and nothing more is awaited.
    done,
    /// Logged in; later statuses are judged too, since the player may change accounts inside the SDK.
    doneAndWatching,
    signOut,
    // Clears the credentials and quits the game as `signOut` does, then asks the SDK for the next
    // login straight away.
    signOutAndRetry,
};

/// Reads a status, and stores the credentials that it brings.
using Judge = std::function<Verdict(const Status&)>;

/// The listeners of the logins that do not go through the router.
Scope listeners;

// Installs the handler before the first `ask`, since the SDK may answer during that very call. A
// retry only repeats `ask` under the same handler. With `judgeOnce`, for example, a failed login
// gives `retry` and asks again, and the success after it gives `done`, which empties the router
// and runs `next`.
void logIn(Next next, void (*ask)(), Judge judge) {
    awaitStatus([next, ask, judge = std::move(judge)](const Status& status) {
        switch (judge(status)) {
            case Verdict::ignore: return;
            case Verdict::retry: return ask();
            // The router is emptied first, because the continuation may install a handler of its
            // own, which a later `stopAwaiting` would remove.
            case Verdict::done: stopAwaiting(); return proceed(next);
            case Verdict::doneAndWatching: return proceed(next);
            case Verdict::signOut: return signOut();
            case Verdict::signOutAndRetry: signOut(); return ask();
        }
    });
    ask();
}

void askLogin() {
    call("login");
}

// The publisher's SDK

Verdict judgeOnce(const Status& status) {
    // A logout also falls through to the retry below, so the credentials are cleared and the login
    // is asked for again.
    if (status.code == kLogout) forgetLogin();
    if (status.code != kLoginSuccess) return Verdict::retry;
    const Value user = status.json();
    storeLogin(user[currentEdition() == 21 ? "username" : "uid"], user["token"]);
    if (currentEdition() == 21) GlobalConfig::ppw_timer = user["jset"].text();
    // Set after `storeLogin`, which does not touch `$pf_userid`.
    if (currentEdition() == 25) $pf_userid = user["nick"].text();
    return Verdict::done;
}

// Builds a judge from the verdicts for a logout, a failure and any other status that is not a
// success. Since success keeps watching, these verdicts hold after the login too: on ed18 a later
// logout signs out, while a failure asks again. The verdicts are captured by value, as the judge
// outlives this call.
Judge watching(Verdict onLogout, Verdict onFailure, Verdict otherwise) {
    return [=](const Status& status) {
        if (status.code == kLogout) return onLogout;
        if (status.code == kLoginFail) return onFailure;
        if (status.code != kLoginSuccess) return otherwise;
        storeLogin(status.json()["uid"], status.json()["token"]);
        return Verdict::doneAndWatching;
    };
}

/// These SDKs are asked once a run. From then on they report by themselves, and another account ends the game.
void logInOncePerRun(Next next) {
    // The first success clears this flag. From then on a call ends here without running its
    // continuation.
    if (!MainConfig::classANESyncEvent) return;
    // `$pf_token_curr` holds the user id, as `storeLogin` fills it. The last id is kept apart from
    // it because a logout clears the global, and it sits behind a shared pointer so that every
    // copy of the judge sees the same value.
    logIn(next, pnLogin, [lastUser = std::make_shared<std::string>($pf_token_curr)](const Status& status) {
        if (status.code == kLogout) forgetLogin();
        if (status.code != kLoginSuccess) return Verdict::retry;
        storeLogin(status.json()["uid"], status.json()["token"]);
        MainConfig::classANESyncEvent = false;
        // Puts the new id in place and yields the one before. Starting from an empty id, a login
        // as A continues; A again continues as well; B after A quits the game, even when a logout
        // came in between, since that does not clear `lastUser`.
        const std::string before = std::exchange(*lastUser, $pf_token_curr);
        if (before.empty() || before == $pf_token_curr) return Verdict::doneAndWatching;
        GlobalFunction::quitGame();
        return Verdict::ignore;
    });
}

// Android stores

Verdict judgeEd06(const Status& status) {
    constexpr int kCancelled = -1;
    if (status.code != FUN_ID_LOGIN) return Verdict::ignore;
    const Value answer = status.json();
    // An error of -1 asks again, any other nonzero error just waits, and 0 goes on to the data.
    if (const int error = answer["errno"].integer()) return error == kCancelled ? Verdict::retry : Verdict::ignore;
    if (!answer["data"]) return Verdict::retry;
    $pf_token_curr = answer["data"]["access_token"].text();
    return Verdict::done;
}

Verdict judgeEd08(const Status& status) {
    // Either code brings the user as JSON. The login stays watched, so a later one of these
    // statuses replaces the three values and runs the continuation again.
    if (status.code != "1000" && status.code != "1006") return Verdict::ignore;
    const Value user = status.json();
    $pf_sign = user["sign"].text();
    $pf_timestamp = user["timestamp"].text();
    $pf_userid = user["uid"].text();
    return Verdict::doneAndWatching;
}

Verdict judgeEd16(const Status& status) {
    // The level holds the user id and the token in one text: "42;abc" stores 42 and abc, while
    // "42" has a single part and asks again.
    const std::vector<std::string> parts = split(status.level, ";");
    if (status.code != "LOGIN_ANE_SUCESS" || parts.size() < 2) return Verdict::retry;
    storeLogin(parts[0], parts[1]);
    return Verdict::done;
}

Verdict judgeEd17(const Status& status) {
    if (status.code == kChangeAccount) return Verdict::signOut;
    if (status.code != "fun_id_login") {
        // The repeat goes through a function of its own, so the verdict is `ignore`; `retry` would
        // call "login" on top of it.
        call("loginAgain");
        return Verdict::ignore;
    }
    const Value user = status.json();
    if (user["resultCode"].text() != "0") return Verdict::signOut;
    storeLogin(user["UID"], user["AccessToken"]);
    return Verdict::doneAndWatching;
}

Verdict judgeEd39(const Status& status) {
    // Must be sorted out before the catch-all below, which would answer it with another login.
    if (status.code == FUN_ID_SUBMIT) return Verdict::ignore;
    if (status.code == FUN_ID_LOGOUT) return Verdict::signOut;
    if (status.code != FUN_ID_LOGIN_TRUE) return Verdict::retry;
    const Value answer = status.json();
    // "userinfo" is itself JSON held as text inside the answer, so it needs a second parse.
    storeLogin(Json::tryParse(answer["userinfo"].text())["BriefUser"]["id"], answer["accesstoken"]);
    return Verdict::doneAndWatching;
}

Verdict judgeEd56(const Status& status) {
    if (status.code == FUN_ID_CHANGE) return Verdict::signOut;
    const Value user = status.json();
    // The right code is not enough: unless "loginStatus" is 1 as well, the login is asked for
    // again.
    if (status.code != FUN_ID_LOGIN || user["loginStatus"].integer() != 1) return Verdict::retry;
    storeLogin(user["userID"], user["accesstoken"]);
    return Verdict::doneAndWatching;
}

Verdict judgeEd57(const Status& status) {
    if (status.level.empty()) {
        // Read before `forgetLogin` clears it. An empty level after a login means that the player
        // has left, and signs out; without a login before it, the SDK is simply asked again.
        const bool wasLoggedIn = !$pf_token_curr.empty();
        forgetLogin();
        return wasLoggedIn ? Verdict::signOut : Verdict::retry;
    }
    // A level that is not empty only signals the login; the credentials themselves are fetched
    // from the SDK by three more calls.
    $pf_token_curr = callWithAccount("getUserId").text();
    $pf_sign = callWithAccount("getSign").text();
    $pf_timestamp = callWithAccount("getTimestamp").text();
    return Verdict::doneAndWatching;
}

Verdict judgeEd58(const Status& status) {
    if (status.code != FUN_ID_LOGIN) return Verdict::ignore;
    const Value user = Json::tryParse(status.json()["user"].text());
    storeLogin(user["uid"], user["token"]);
    $pf_userid = user["username"].text();
    return Verdict::done;
}

// Stores the whole level in `$pf_uid_curr`, where `storeLogin` puts the token. The judge keeps the
// pointer and not the text, so `successCode` must outlive it, as a string literal does.
Judge levelIsToken(const char* successCode) {
    return [successCode](const Status& status) {
        if (status.code != successCode) return Verdict::retry;
        $pf_uid_curr = status.level;
        return Verdict::done;
    };
}

// SDKs with events of their own

void logInAndChooseServer(Next next) {
    listeners.reset();
    listen(listeners, {SdkEvent::kLogin}, [next](const Value& data) {
        // A refused choice leaves the listener waiting for another one. After an accepted choice
        // the account and server are stored before the update hook and the continuation run.
        if (!storePublisherChoice(data)) return;
        listeners.reset();
        proceed(GlobalPFANE::$serviceUpdateFun);
        proceed(next);
    });
    askLogin();
}

void logInOverseas(Next next) {
    listenOnce(MainConfig::classMainExtension, listeners, {SdkEvent::kUserSuccess}, [next](const Value& user) {
        storeLogin(user["uid"], user["loginkey"]);
        proceed(next);
    });
    // The login is completed by the event above. The router's part is only to ask again on each
    // status, so its empty continuation is never reached.
    logIn({}, askLogin, [](const Status&) { return Verdict::retry; });
}

void logInWithSignature(Next next) {
    listenOnce(MainConfig::classMainExtension, listeners, {SdkEvent::kLoginInfo}, [next](const Value& data) {
        const Value user = Json::tryParse(data.text());
        $pf_userid = user["userid"].text();
        $pf_sign = user["sign"].text();
        $pf_timestamp = user["timestamp"].text();
        // For ed24 the timestamp takes the token's place in the store. On ed28 `$pf_token_curr`
        // and `$pf_uid_curr` stay as they were.
        if (currentEdition() == 24) storeLogin($pf_userid, $pf_timestamp);
        proceed(next);
    });
    askLogin();
}

// iOS stores

void logInEd40(Next next) {
    if (call("isLogined")) return proceed(next);
    awaitStatus([next](const Status& status) {
        if (status.code != kLoginNotification) return;
        if (const LoginNotification login(status); login.result == 1 && login.error == 0) {
            call("hideToolBar");
            storeLogin(call("loginUin"), call("sessionId"));
            proceed(next);
        }
        // Reached after a successful login too. The login is opened again only if the SDK says
        // that nobody is logged in.
        if (call("isLogined")) return;
        call("hideToolBar");
        call("login", 0);
    });
    call("login", 0);
}

/// The SDK's start has opened its login already.
void logInEd54(Next next) {
    listeners.reset();
    listen(listeners, {SdkEvent::kStatus}, [next](const Value& data) {
        const Status status(data);
        // The roles are swapped compared with the judges above: the level names the event, and the
        // code carries the credential.
        if (status.level != KYIphone6ANE::LOGIN) return;
        $pf_uid_curr = status.code;
        proceed(next);
    });
}

void logInEd63(Next next) {
    listenOnce(MainConfig::classMainExtension, listeners, {SdkEvent::kLoggedIn},
               [next](const Value& login) { exchangeLoginCode(login, next); });
    // Must come after `listenOnce`, which resets the scope. Sharing that scope means that the
    // first login also removes these listeners, so a page closing afterwards does not open the
    // login view again.
    listen(listeners, {SdkEvent::kLoginPageClosed, SdkEvent::kWebViewClosed, SdkEvent::kLoggedOff},
           [](const Value&) { call("showLoginView"); });
    call("showLoginView");
}

Verdict judgeEd64(const Status& status) {
    constexpr std::string_view kEquals = " = ";
    if (status.code == "LogoutCallBack") return Verdict::signOut;
    if (status.code != "LoginCallBack") return Verdict::retry;
    const Value fields = Value::object();
    // Each line is one field: "uid = 5" sets "uid" to "5". The separator includes its spaces.
    for (const std::string& line : split(status.level, "\n")) {
        fields.set(field(line, kEquals, 0), field(line, kEquals, 1));
    }
    storeLogin(fields["uid"], fields["sessionid"]);
    return Verdict::doneAndWatching;
}

// clang-format off
const Row<Next> kLogins[] = {
    {editionRange(31, 38, {21, 25}), [](Next next) { logIn(next, pnLogin, judgeOnce); }},
    {{11}, [](Next next) { logIn(next, pnLogin, watching(Verdict::signOut, Verdict::signOut, Verdict::ignore)); }},
    {{13, 23}, [](Next next) {
        logIn(next, pnLogin, watching(Verdict::signOutAndRetry, Verdict::retry, Verdict::retry));
    }},
    {{18, 27}, [](Next next) { logIn(next, pnLogin, watching(Verdict::signOut, Verdict::retry, Verdict::retry)); }},
    {{14, 15, 60, 61}, logInOncePerRun},

    {{6, 7}, [](Next next) {
        logIn(next, [] { call("callLogin", false, true, true, true, true, "", false, false, true); }, judgeEd06);
    }},
    {{16, 55}, [](Next next) { logIn(next, [] { call("store.login"); }, judgeEd16); }},
    {{17}, [](Next next) { logIn(next, askLogin, judgeEd17); }},
    {{39}, [](Next next) { logIn(next, askLogin, judgeEd39); }},
    {{56}, [](Next next) { logIn(next, askLogin, judgeEd56); }},
    {{57}, [](Next next) { logIn(next, [] { callWithAccount("login", {true}); }, judgeEd57); }},
    {{58}, [](Next next) { logIn(next, askLogin, judgeEd58); }},
    {{59}, [](Next next) { logIn(next, askLogin, levelIsToken(FUN_ID_LOGIN)); }},
    {{62}, [](Next next) { logIn(next, [] { call("commonLogin", true, false); }, levelIsToken("LogssinOk")); }},

    {{1, 29}, logInAndChooseServer},
    {{2, 3, 4, 5}, logInOverseas},
    {{8}, [](Next next) {
        // The statuses must be led to the router before `logIn` asks, or the answer would have no
        // way to the judge.
        routeStatuses();
        logIn(next, askLogin, judgeEd08);
    }},
    {{24, 28}, logInWithSignature},

    {{40}, logInEd40},
    {{54}, logInEd54},
    {{63}, logInEd63},
    {{64, 65}, [](Next next) {
        routeStatuses();
        logIn(next, askLogin, judgeEd64);
    }},
};
// clang-format on

}  // namespace

// An edition without a row, or a run without the main SDK, continues at once with no login.
// Otherwise the row alone decides when, and whether, `next` runs.
void GlobalPFANE::extPF_login(Continuation next) {
    if (!runRow(kLogins, next)) proceed(next);
}
