/*
 * Passes the push notifier's events on under this class's own names and subscribes the device
 * through it. `init` finds the notifier and puts the listeners on, so it has to run before
 * `subFun`. The push token and local reminders go to other SDK objects and need no `init`.
 */
#include "editions/notifications_ios.h"

#include "core/log.h"
#include "editions/flows/sdk_flow.h"
#include "platform/scene/one_per_stage.h"

using SdkFlow::callOn;

NotificationsIOS& NotificationsIOS::getInstance() {
    return onePerStage<NotificationsIOS>();
}

void NotificationsIOS::init(bool isDebug) {
    mIsDebug = isDebug;
    // A repeated call changes only the debug flag, so no listener is put on twice. The reference
    // is weak: once the notifier is gone, `init` looks it up anew.
    if (mNotifier) return;
    mNotifier = SdkRegistry::find(SdkName::kRemoteNotifier);
    if (!mNotifier) return;
    passOn(SdkEvent::kPushToken, EVENT_TOKEN);
    passOn(SdkEvent::kPushNotification, EVENT_NOTIFICATION);
    passOn(SdkEvent::kStatus, SdkEvent::kStatus);
}

void NotificationsIOS::passOn(std::string_view from, std::string_view as) {
    // `as` is kept as a view, so it must name text that lives on, such as the constants used in
    // `init`.
    mNotifier->on(from, this, [this, as](const Event& event) {
        // Only the kind: the fields hold the device's token.
        if (mIsDebug) Log::info("push: ", event.type);
        dispatch(as, event.data);
    });
}

void NotificationsIOS::subFun() {
    // An empty answer means no supported style, so there is nothing to subscribe to.
    if (callOn(mNotifier, "supportedNotificationStyles").text().empty()) return;
    callOn(mNotifier, "subscribe", Value::array({"alert", "badge", "sound"}));
}

void GlobalPFANE::setPF_token(const std::string& token) {
    callOn(MainConfig::classIOS_tw_obj, "didRegisterForRemoteNotifications", token);
}

void GlobalPFANE::sendIOSlocalNotification(double seconds, const std::string& text) {
    constexpr double kShortestDelay = 30;
    const double delay = roundHalfUp(seconds);
    // The rounded value counts: 29.5 becomes 30 and passes, 29.4 becomes 29 and does not. Written
    // as a negated test, it also turns away NaN.
    if (!(delay >= kShortestDelay) || text.empty()) return;
    callOn(MainConfig::classIOSLocalNotification, "pnCancelAllLocalNotification");
    callOn(MainConfig::classIOSLocalNotification, "pnPushLocalNotification", delay, text);
}
