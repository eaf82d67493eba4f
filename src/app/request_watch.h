#pragma once

#include <string_view>

#include "core/events.h"
#include "platform/scene/timer.h"

/// Keeps the screens from taking touches while a request is out, and puts the busy veil up when it takes over a second.
class RequestWatch : public Owner {
public:
    RequestWatch();

    /// Ends the wait after a failure, of which no reply event tells: the veil goes, and the touches come back unless
    /// another request than the one that `failed` is still out. A broken connection names none, since every request
    /// that it left is still out and goes again with the retry.
    void restoreRoot(std::string_view failed = {});

private:
    void onSend(const Event& event);
    void onReply(const Event& event);

    Timer mVeilDelay;
};
