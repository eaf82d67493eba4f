#pragma once

#include <string>
#include <string_view>

#include "game/ports/port.h"

/// What shared dialogs ask of the hub and the help centre.
class Hub {
public:
    virtual ~Hub() = default;

    /// Queues `PanelHelpNotice` as an alert.
    virtual void openHelpPage(const std::string& /*address*/, const std::string& /*title*/) {}
    /// Opens the activity hub on one of its functions.
    virtual void gotoOpenActivityPanel(std::string_view /*id*/) {}
};

inline Hub& hub() {
    return Port<Hub>::get();
}
