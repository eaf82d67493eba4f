#pragma once

#include <functional>
#include <string_view>

#include "game/ports/port.h"

/// What other screens ask of the hub. It is connected from login to logout, shown or not.
class Hub {
public:
    virtual ~Hub() = default;

    /// Opens the activity hub on one of its functions; without an id, on the first that is still running.
    virtual void gotoOpenActivityPanel(std::string_view /*id*/ = {}) {}

    // The red dots of the activities, the friends, the soul shop and the mail.
    virtual void awardIcon() {}
    virtual void friendIcon() {}
    virtual void getSoulIcon(bool /*ready*/) {}
    virtual void mailIcon(bool /*waiting*/) {}
};

inline Hub& hub() {
    return Port<Hub>::get();
}

/// What the hub asks of the features behind its buttons. Each sets its own at file scope; one that is not set says no.
namespace HubSignals {

/// Whether the player has souls enough for some exchange.
inline bool (*soulExchangeReady)() = nullptr;
/// How many tasks have a reward waiting.
inline int (*checkTaskComplete)() = nullptr;

}  // namespace HubSignals
