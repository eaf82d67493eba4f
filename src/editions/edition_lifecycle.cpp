/*
 * Runs the current edition's SDKs alongside the app: it starts push, the trackers and the
 * carrier's SDK when it is built, the main SDK on request, and passes on activation, deactivation
 * and the back key. EditionSwitch and the edition number decide which steps run. The SDK slots
 * must be filled before construction, because the trackers are taken from them there.
 */
#include "editions/edition_lifecycle.h"

#include "editions/ane_events_dispatcher.h"
#include "editions/flows/sdk_flow.h"
#include "editions/notifications_ios.h"
#include "editions/sdk_settings.h"
#include "game/global/app_state.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/system_alert.h"
#include "platform/host/app_events.h"
#include "platform/scene/stage.h"

using namespace AneEventsDispatcher;
using namespace GlobalPFANE;
using namespace SdkFlow;

std::string GlobalPFANE::ed26Level;

EditionLifecycle::EditionLifecycle() {
    Port<EditionSdk>::connect(this, this);
    if (EditionSwitch::subscribesToPush()) subscribeToPush();
    startTrackers();
    if (currentEdition() == 26) startCarrierSdk();
    Stage::current()->on(AppEvents::kContextLost, this, &EditionLifecycle::onContextLost);
}

// The callbacks and values cleared here are globals that outlive this object, so a later run would
// otherwise start with those of the last one.
void EditionLifecycle::onDispose() {
    mCarrierLogin.reset();
    $serviceUpdateFun = $setTxtsFun = $progressdelFun = nullptr;
    $progressSetFun = nullptr;
    $statusFun = nullptr;
    ed26Level.clear();
    isShowFloat = false;
    GlobalData::$notificationsIOS_token.clear();
    RefCounted::onDispose();
}

void EditionLifecycle::subscribeToPush() {
    NotificationsIOS& notifications = NotificationsIOS::getInstance();
    notifications.init(MainConfig::$isDebug);
    notifications.on(NotificationsIOS::EVENT_TOKEN, this, [](const Event& event) {
        GlobalData::$notificationsIOS_token = event.data["tokenId"].text();
        setPF_token(GlobalData::$notificationsIOS_token);
    });
    // Comes after the listener is set, so that a token delivered at once is not missed.
    notifications.subFun();
}

void EditionLifecycle::startTrackers() {
    using SdkSettings::text;
    if (const Weak<NativeSdk>& installs = MainConfig::classIOS_tw_ios_ad) {
        callOn(installs, "init", text("advertiser_id"), text("conversion_key"));
        callOn(installs, "setPackageName", text("package_name"));
    }
    if (MainConfig::classTalkClass) callOn(MainConfig::classTalkClass, "init", text("tracker_key"), "Store");
    if (MainConfig::classInmobileClass) callOn(MainConfig::classInmobileClass, "init", text("ads_key"));
}

/// The carrier names the user at the first login only, and later just says "success".
void EditionLifecycle::startCarrierSdk() {
    listen(mCarrierLogin, {SdkEvent::kStatus}, [this](const Value& data) {
        const Status status(data);
        if (status.code == SdkCode::kLoginSuccess) {
            // At the first login the level is the user id, which is stored. A later status with
            // the level "success" reads it back below.
            ed26Level = status.level;
            GlobalLocalStore::seted26Uid(status.level);
            mCarrierLogin.reset();
        }
        if (status.level == "success") ed26Level = GlobalLocalStore::geted26Uid();
        GlobalLocalStore::$pf_token_curr = ed26Level;
    });
    // The listener above is already in place, so it also hears statuses sent while the SDK starts.
    setUserListener();
    pnInit({SdkSettings::text("carrier_key")});
}

void EditionLifecycle::startSdk(std::function<void()> ready) {
    if (!EditionSwitch::startsSdkWithLogos()) return ready();
    // Some SDKs report their success again.
    mReady = std::move(ready);
    // `mReady` is emptied before it runs, so a repeated success finds nothing left to run.
    extPF_init(whileAlive(this, [this] { proceed(std::exchange(mReady, nullptr)); }));
}

void EditionLifecycle::onActivate() {
    // Comes first because it also cancels a delayed stop left by the last deactivation.
    activity_pf(true);
    if (EditionSwitch::restartsSdkOnActivation()) {
        pnOnDestory();
        pnOnResume();
    }
    if (currentEdition() == 8) showPfWindow(FloatWindow::resume);
    if (currentEdition() == 39) extPF_bbs(Page::showToolbar);
}

void EditionLifecycle::onDeactivate() {
    activity_pf(false);
    if (currentEdition() == 8) showPfWindow(FloatWindow::pause);
    if (currentEdition() == 39) extPF_bbs(Page::hideToolbar);
    if (currentEdition() == 40) extPF_bbs(Page::pause);
}

void EditionLifecycle::onBackKey() {
    if (EditionSwitch::backKeyQuitsAtOnce()) return extPF_quit();
    // Further presses are ignored while the dialog is open. The flag is set in the same step and
    // cleared by either answer, so the key works again if the player stays.
    if (std::exchange(mAsksToLeave, true)) return;
    // Stands after the check above, so the SDK is paused once for each dialog and not at each
    // press.
    if (EditionSwitch::pausesSdkBeforeExitDialog()) pnOnPause();

    const auto answer = [this](bool leaves) {
        return whileAlive(this, [this, leaves] {
            mAsksToLeave = false;
            if (leaves) extPF_quit();
        });
    };
    // Entries 3 to 6 are used, so the array needs at least seven. Entry 5 goes with the answer
    // that leaves, entry 6 with the one that stays.
    const auto& texts = MainConfig::ERROR_ARR;
    GlobalFunction::tipsOS_ios(texts[3], texts[4], texts[5], answer(true), texts[6], answer(false));
}

void EditionLifecycle::onContextLost() {
    if (GlobalStaticConst::$isAndroid) extPF_quit();
}

void EditionLifecycle::showToolbar(bool shown) {
    extPF_bbs(shown ? Page::showToolbar : Page::hideToolbar);
}

void EditionLifecycle::pfShare(int text, std::string_view name) {
    // The qualifier is needed: without it this method would call itself.
    GlobalPFANE::pfShare(text, name);
}
