#pragma once

#include <functional>
#include <string>

#include "core/events.h"

class RequestWatch;

/// Turns every failed request into a dialog, whose button resends, reloads, logs in again, updates or leaves.
/// No screen ever sees a failure.
class ErrorPolicy : public Owner {
public:
    /// `sendConfig` repeats the start-up's request for the configuration.
    ErrorPolicy(RequestWatch& watch, std::function<void()> sendConfig);

private:
    void onRefusal(const Event& event);
    void onFault();
    void onTimeout();
    void re_error();

    void showSessionError(int code, const std::string& message);
    void showOutdatedClient(const std::string& message);
    void showRefusal(int code, const std::string& message, const std::string& method);

    void reload();
    void reLogin();

    RequestWatch& mWatch;
    std::function<void()> mSendConfig;
};
