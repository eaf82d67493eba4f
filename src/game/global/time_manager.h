#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/scene/timer.h"

/// One timer behind all countdowns, so that they change in the same frame. It runs only while a name is registered.
class TimeManager : public RefCounted {
public:
    /// Receives the whole seconds since the program started.
    using Tick = std::function<void(int seconds)>;

    static TimeManager& instance();

    /// Calls every second, until the name is unregistered or the owner disposed. Ignored while the name is taken.
    void regsiter(const std::string& name, const Owner* owner, Tick tick);
    void unregister(const std::string& name);
    bool running() const { return mTimer.running(); }

private:
    struct Entry {
        Lifetime owner;
        Tick tick;
    };

    void tickAll();
    void dropEnded();

    std::map<std::string, std::shared_ptr<Entry>> mEntries;
    Timer mTimer{this, 1, [this] { tickAll(); }};
};
