#pragma once

#include "core/owner.h"

/// The way from shared code up to a feature. `Interface` says what may be asked; its own bodies are what happens while
/// nothing is connected, such as before login.
template <class Interface>
class Port {
public:
    /// The connection ends when the owner is disposed.
    static void connect(Interface* implementation, const Owner* owner = Owner::forever()) {
        sConnected = implementation;
        sLifetime = owner->lifetime();
    }

    static Interface& get() {
        static Interface unconnected;
        return sLifetime.alive() ? *sConnected : unconnected;
    }

private:
    static inline Interface* sConnected = nullptr;
    static inline Lifetime sLifetime;
};
