#pragma once

#include "core/events.h"
#include "platform/scene/timer.h"

/// Keeps the screens from taking touches while a request is out, and puts the busy veil up when it takes over a second.
class RequestWatch : public Owner {
public:
    RequestWatch();

    /// Ends the wait after a failure, of which no reply event tells.
    void restoreRoot();

private:
    void onSend(const Event& event);
    void onReply(const Event& event);

    Timer mVeilDelay;
};
