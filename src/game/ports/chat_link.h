#pragma once

#include <functional>

#include "game/ports/port.h"

/// What the hub's chat button asks of the connection to the chat server.
class ChatLink {
public:
    virtual ~ChatLink() = default;

    virtual bool connected() const { return false; }
    /// Connects, and opens the chat room once it has logged in. Otherwise it calls `failed`.
    virtual void init(std::function<void()> failed) { failed(); }
    /// Opens the chat room over an open connection.
    virtual void openRoom() {}
};

inline ChatLink& chatLink() {
    return Port<ChatLink>::get();
}
