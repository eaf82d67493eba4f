// Leaving the app, and going to the background and back.

#include "editions/ane_events_dispatcher.h"
#include "editions/flows/sdk_flow.h"
#include "game/global/app_state.h"
#include "game/global/main_config.h"
#include "game/global/quit_game.h"
#include "platform/animation/animation_clock.h"
#include "platform/host/host.h"

using namespace AneEventsDispatcher;
using namespace GlobalPFANE;
using namespace SdkFlow;

namespace {

Scope exitDialog;
/// Ends at the next activation, or a quick return would leave the SDK stopped in the foreground.
Scope delayedStop;

// The timer belongs to `delayedStop`, so resetting that scope cancels it.
void stopAfter(double seconds, std::function<void()> stop) {
    // The main clock stands still in the background.
    AnimationClock::system().after(&delayedStop, seconds, std::move(stop));
}

/// Shows the exit dialog of the publisher's SDK, and leaves when the status says that the player agreed.
void askPublisher(bool (*hasAgreed)(const Status&)) {
    // The test is a plain function pointer, so it can be copied into the handler and used long
    // after this call, but the lambdas in the table must capture nothing. A status that does not
    // agree leaves the handler waiting.
    awaitStatus([hasAgreed](const Status& status) {
        // Done before the test for agreement, so on ed11 every status passes through it.
        if (currentEdition() == 11) signOutOnRefusal(status);
        if (!hasAgreed(status)) return;
        // Waiting ends first, so that a status caused by the next calls is not taken for another
        // answer. The SDK is told before `outApp`, which may end the app.
        stopAwaiting();
        pnOnDestory();
        outApp();
    });
    pnExit();
}

void leaveAfter(const char* farewell) {
    call(farewell);
    outApp();
}

// A delay of 0 stops the SDK directly, without a timer. ed14 waits 1 second, ed15 half a second,
// and ed60 and ed61 not at all.
void resumeOrStop(bool active, double stopDelay) {
    if (active) return pnOnResume();
    if (stopDelay == 0) return pnOnStop();
    stopAfter(stopDelay, pnOnStop);
}

// clang-format off
const Row<> kExits[] = {
    {{11, 14, 15, 18, 25, 60, 61}, [] { askPublisher([](const Status& status) { return status.code == "Exit"; }); }},
    {{27}, [] { askPublisher([](const Status& status) { return status.code == "onThirdExiterProvide"; }); }},
    {{13, 23}, [] { askPublisher([](const Status& status) { return status.level == "0"; }); }},
    {{58}, [] {
        awaitStatus([](const Status& status) {
            // Here the answer is in the JSON that the status carries and not in its own code.
            if (status.json()["code"].text() == "0") outApp();
        });
        call("loginout");
    }},
    {{26}, [] {
        listenOnce(MainConfig::classMainExtension, exitDialog, {SdkEvent::kStatus}, [](const Value& status) {
            if (status["code"] == "ConfirmExit") outApp();
        });
        pnExit();
    }},
    // Its dialog closes the app by itself.
    {{20}, pnExit},
    {editionRange(31, 38, {21}), [] {
        // These editions leave without waiting for an answer from the dialog.
        pnExit();
        outApp();
    }},
    {{16}, [] { leaveAfter("store.exit"); }},
    {{17}, [] { leaveAfter("pfdestroy"); }},
    {{28}, [] { leaveAfter("exit"); }},
    {{56}, [] { leaveAfter("destroy"); }},
    {{8}, [] {
        showPfWindow(FloatWindow::destroy);
        outApp();
    }},
    {{40}, [] {
        // ed40 is an iOS edition, where `outApp` calls `quitGame` instead of closing the app. The
        // handler is therefore still there when the SDK sends its exit notification later.
        awaitStatus([](const Status& status) {
            if (status.code == SdkCode::kExitNotification) outApp();
        });
        outApp();
    }},
};

const Row<bool> kActivities[] = {
    {{14}, [](bool active) { resumeOrStop(active, 1); }},
    {{15}, [](bool active) { resumeOrStop(active, 0.5); }},
    {{60, 61}, [](bool active) { resumeOrStop(active, 0); }},
    {{17}, [](bool active) {
        if (active) return void(call("pfOnResume"));
        // Both calls wait together, so a return within half a second sends neither of them.
        stopAfter(0.5, [] {
            call("pfOnPause");
            call("pfonStop");
        });
    }},
    {{29}, [](bool active) { call(active ? "didBecomeActiveWithVistorBindDelegate" : "didEnterBackground"); }},
};
// clang-format on

}  // namespace

// An edition with a row leaves in its own way. For the others the main SDK decides: ed10 has one
// and goes through `outApp`, while an edition with an empty slot only quits the game.
void GlobalPFANE::extPF_quit() {
    if (runRow(kExits)) return;
    MainConfig::classMainExtension ? outApp() : GlobalFunction::quitGame();
}

void GlobalPFANE::outApp() {
    if (GlobalStaticConst::$isIOS) return GlobalFunction::quitGame();
    // These farewells must come before the host quits. iOS has already returned above, so they are
    // sent on other platforms only.
    if (currentIsAmong({6, 7})) call("exit");
    if (currentIsAmong({1})) call("closeSession");
    Host::current()->quit();
}

void GlobalPFANE::activity_pf(bool active) {
    // Comes before the check below, so a waiting stop is cancelled even when the game is no longer
    // running. A second deactivation likewise starts the delay afresh.
    delayedStop.reset();
    if (!GlobalData::$isGameing) return;
    runRow(kActivities, active);
    // The table fills the first slot on ed02 to ed04 and the second on ed05, so at most one of
    // them holds an SDK.
    for (const Weak<NativeSdk>& analytics : {MainConfig::classADbrix, MainConfig::classIgawCommonExtension}) {
        callOn(analytics, active ? "startSession" : "endSession");
    }
}
