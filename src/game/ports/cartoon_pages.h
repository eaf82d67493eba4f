#pragma once

#include <string_view>

#include "core/value.h"
#include "game/ports/port.h"

class DisplayObject;

/// What the overlay asks of the sequencer of the opening comic, `LayoutUICartoon`.
class CartoonPages {
public:
    virtual ~CartoonPages() = default;

    /// The overlay adds and removes it, but never disposes it.
    virtual DisplayObject* view() { return nullptr; }
    /// Adds a panel to the page, which scrolls no further than `end`.
    virtual void show(const Value& /*step*/, std::string_view /*textureName*/, int /*end*/) {}
    /// Cuts the present panel short, and has the overlay move on.
    virtual void nextStep() {}
    virtual void clear() {}
};

inline CartoonPages& cartoonPages() {
    return Port<CartoonPages>::get();
}
