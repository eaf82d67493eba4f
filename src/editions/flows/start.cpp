// Starting each edition's SDK.

#include "core/json.h"
#include "core/numbers.h"
#include "editions/ane_events_dispatcher.h"
#include "editions/flows/expansion_file.h"
#include "editions/flows/sdk_flow.h"
#include "editions/sdk_settings.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "platform/animation/animation_clock.h"
#include "platform/host/app_events.h"
#include "platform/host/host.h"

using namespace AneEventsDispatcher;
using namespace SdkFlow;
using GlobalPFANE::extPF_login;
using SdkSettings::text;

namespace {

using Next = const Continuation&;
using ReadyTest = bool (*)(const Status&);

/// What an SDK listens to from its start on. Starting it again replaces them.
Scope listeners;
// Kept apart from `listeners`: it holds only the one wait of `startEd63`, and the reset in
// `extPF_init` does not touch it.
Scope updateCheck;

// Compares the text itself, so only the exact level "0" passes. An empty level or "0.0" does not,
// unlike in `levelCutsToZero`.
bool levelIsZero(const Status& status) {
    return status.level == "0";
}

/// These SDKs may answer with a word, which counts as 0.
bool levelCutsToZero(const Status& status) {
    // The fraction is cut off before the comparison: "0.7" becomes 0 and passes, while "1" stays 1
    // and does not.
    return cutToInt(textToNumber(status.level)) == 0;
}

bool anyStatus(const Status&) {
    return true;
}

// Runs `then` once, at the first status that passes `isReady`. Every caller here sets this wait up
// before it calls the SDK's init, so that a status sent during that call is not missed. The lambda
// holds a copy of `then`, because the reference may be gone by the time the SDK answers.
void whenReady(ReadyTest isReady, Next then) {
    routeStatuses();
    awaitStatus([isReady, then](const Status& status) {
        // A status that fails the test is passed over and the wait goes on. There is no time limit
        // here.
        if (!isReady(status)) return;
        // Ends the wait before going on: if `then` sets up a wait of its own, stopping afterwards
        // would cancel that one.
        stopAwaiting();
        proceed(then);
    });
}

void logInWhenReady(ReadyTest isReady, Next next) {
    whenReady(isReady, [next] { extPF_login(next); });
}

/// For an SDK that gives no ready signal.
void startAndLogIn(Next next, std::string_view init, const auto&... arguments) {
    // Routing comes first, so that a status sent during the init call already has its way. The
    // login then follows at once, whatever the SDK answers.
    routeStatuses();
    call(init, arguments...);
    extPF_login(next);
}

void initPublisher(std::initializer_list<Value> arguments = {}) {
    // The listener is on before the SDK starts, so it also hears what `pnInit` may report at once.
    setUserListener();
    pnInit(arguments);
}

/// Hands the SDK the address with which another app, such as a wallet, has sent the player back.
void forwardInvocations(const char* function) {
    // The listener keeps the pointer and not the text, so `function` must outlive it, as a string
    // literal does.
    Stage::current()->on(AppEvents::kInvoke, &listeners, [function](const Event& event) {
        // Only the first argument is handed on. An invocation without arguments, such as a plain
        // launch, makes no call.
        if (!event.data["arguments"].empty()) call(function, event.data["arguments"][0]);
    });
}

void forwardBrowserReturns() {
    constexpr double kActivationDelay = 0.1;
    Stage::current()->on(AppEvents::kInvoke, &listeners, [](const Event& event) {
        const Value arguments = event.data["arguments"];
        // An opened address gives the SDK the first two arguments. Such an event then ends at the
        // next test, so it never also calls "activate".
        if (event.data["reason"] == "openUrl" && !arguments.empty()) call("browserReturn", arguments[0], arguments[1]);
        if (event.data["reason"] != "standard") return;
        // The timer belongs to `listeners`, so starting the SDK again within the 0.1 seconds drops
        // the pending call.
        AnimationClock::system().after(&listeners, kActivationDelay, [] { call("activate"); });
    });
}

void startEd01(Next next) {
    constexpr int kBound = 10000;
    // Makes the texts of the download display before `fetchAfterAd` is called at the end of this
    // start.
    proceed(GlobalPFANE::$setTxtsFun);
    call("init");
    call("showAdAndUpdate", MainConfig::VERSION_CURR_TW_ANDROID);
    listen(listeners, {SdkEvent::kBind}, [](const Value& data) {
        const Value answer = Json::tryParse(data.text());
        // An answer with any other result code leaves the stored user as it was.
        if (answer["resultCode"].integer() == kBound) GlobalLocalStore::$pf_userObj = answer["user"];
    });
    // `next` is handed to the fetch, and no login is made from here.
    ExpansionFile::fetchAfterAd(next);
}

// Goes on to `next` without a login and without waiting for a status. Edition 5 comes here too,
// but only after its expansion file has been fetched.
void startOverseas(Next next) {
    callOn(MainConfig::classADbrix, "startApplication");
    callOn(MainConfig::classADbrix, "startSession");
    callOn(MainConfig::classIgawCommonExtension, "startApplication");
    routeStatuses();
    call("init", 1, 0, 1);
    proceed(next);
}

void startEd24(Next next) {
    // Passes the closing of the app on to the SDK. The listener sits in `listeners`, so a second
    // start does not make it call "exit" twice.
    Stage::current()->on(HostEvents::kExiting, &listeners, [] {
        call("debugLog", "Event.EXITING");
        call("exit");
    });
    forwardBrowserReturns();
    call("init");
    extPF_login(next);
}

void startEd40(Next next) {
    // Readiness shows in the status code here, and the level is not looked at.
    logInWhenReady([](const Status& status) { return status.code == SdkCode::kInitNotification; }, next);
    call("init", SdkSettings::number("app_id"), text("app_key"), 0);
    // The screen settings follow init directly and do not wait for the notification that lets the
    // login begin.
    call("setScreenOrientation", 1);
    call("setAutoRotation", false);
}

void startEd63(Next next) {
    forwardInvocations("payResult");
    // The login hangs on the update check and not on a status, so this wait must be in place
    // before init.
    listenOnce(MainConfig::classMainExtension, updateCheck, {SdkEvent::kUpdateVerified},
               [next](const Value&) { extPF_login(next); });
    call("init", SdkSettings::number("app_id"), text("app_key"), 10, true, true, true, true, "关闭充值提示语", true,
         true, true, true);
}

// clang-format off
const Row<Next> kStarts[] = {
    // Behind the publisher's SDK
    {{11, 13, 18, 23, 25, 27, 60, 61}, [](Next next) {
        logInWhenReady(levelIsZero, next);
        initPublisher();
    }},
    {{14, 15}, [](Next next) {
        // These two wait for the same level as the row above, but go straight to `next` without
        // logging in.
        whenReady(levelIsZero, next);
        initPublisher();
    }},
    {editionRange(31, 38, {21}), [](Next next) {
        logInWhenReady(levelCutsToZero, next);
        // Here the SDK starts before the user listener is set, the reverse of `initPublisher`.
        // Only the status wait is in place earlier.
        pnInit();
        setUserListener();
    }},
    {{20}, [](Next next) {
        // No listener and no wait: `next` runs as soon as the call returns.
        pnInit();
        proceed(next);
    }},
    {{58}, [](Next next) {
        logInWhenReady(anyStatus, next);
        initPublisher({text("app_id"), text("app_secret")});
    }},

    // Android stores
    {{6, 7}, [](Next next) {
        // The row serves only editions 6 and 7, so whatever is not 7 is 6.
        MainConfig::$pf_notifyURI_curr = currentEdition() == 7 ? "/ed07_notify/" : "/ed06_notify/";
        startAndLogIn(next, "init");
    }},
    {{16}, [](Next next) {
        // The statuses of this SDK and of edition 55 are routed from the sync event instead of the
        // default one.
        routeStatuses(SdkEvent::kSyncStatus);
        call("store.init", text("merchant_id"), text("app_id"), text("server_id"), text("app_key"));
        extPF_login(next);
    }},
    {{55}, [](Next next) {
        routeStatuses(SdkEvent::kSyncStatus);
        call("store.init", text("app_id"), text("app_key"));
        extPF_login(next);
    }},
    {{39}, [](Next next) { startAndLogIn(next, "init", text("app_key"), text("app_secret"), false, true, false); }},
    {{56}, [](Next next) {
        startAndLogIn(next, "init", text("app_id"), text("merchant_id"), text("private_key"), nullptr);
    }},
    {{57}, [](Next next) {
        routeStatuses();
        callWithAccount("initPlatform");
        extPF_login(next);
    }},
    {{17}, [](Next next) {
        logInWhenReady(anyStatus, next);
        call("init", text("app_id"), text("app_key"), "1");
        call("activity");
    }},
    {{59}, [](Next next) {
        logInWhenReady(anyStatus, next);
        call("init", text("app_id"));
    }},
    {{62}, [](Next next) {
        logInWhenReady(anyStatus, next);
        call("init", text("app_id"), text("app_key"), "portrait");
    }},

    // Android overseas
    {{1}, startEd01},
    {{2, 3, 4}, startOverseas},
    {{5}, [](Next next) { ExpansionFile::fetch([next] { startOverseas(next); }); }},
    {{8}, [](Next next) {
        call("startAdvertising");
        ExpansionFile::fetch(next);
    }},

    // iOS
    {{24}, startEd24},
    {{28}, [](Next next) {
        // Set before init, so that an invocation arriving during the start is forwarded too.
        forwardBrowserReturns();
        call("init");
        proceed(next);
    }},
    {{29}, [](Next next) {
        call("launch", MainConfig::VERSION_CURR, MainConfig::VERSION_CURR_TW, text("store_app_id"));
        call("didBecomeActiveWithVistorBindDelegate");
        proceed(next);
    }},
    {{40}, startEd40},
    {{54}, [](Next next) {
        call("init");
        extPF_login(next);
    }},
    {{63}, startEd63},
    {{64, 65}, [](Next next) {
        // The wait looks for this code alone, whatever the level says.
        logInWhenReady([](const Status& status) { return status.code == "InitCallBack"; }, next);
        forwardInvocations("handleUrl");
        call("init");
    }},
};
// clang-format on

}  // namespace

void GlobalPFANE::extPF_init(Continuation next) {
    // Drops the listeners of an earlier start. Otherwise each further start would forward every
    // invocation once more.
    listeners.reset();
    // An edition without a row has nothing to start, so `next` runs directly.
    if (!runRow(kStarts, next)) proceed(next);
}
