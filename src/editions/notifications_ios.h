#pragma once

#include "core/events.h"

class NativeSdk;

/// Subscribes the device to push notifications. The notifier's status events are passed on too.
class NotificationsIOS : public EventDispatcher {
public:
    /// The data is {`tokenId`}; {`data`}, the payload of a notification that came while the app ran.
    static constexpr std::string_view EVENT_TOKEN = "event_token";
    static constexpr std::string_view EVENT_NOTIFICATION = "event_notification";

    static NotificationsIOS& getInstance();

    /// With `isDebug`, the kind of each event is logged.
    void init(bool isDebug = false);
    /// Does nothing before `init`, or on a device that can show no notifications.
    void subFun();

private:
    void passOn(std::string_view from, std::string_view as);

    Weak<NativeSdk> mNotifier;
    bool mIsDebug = false;
};
