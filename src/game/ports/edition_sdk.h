#pragma once

#include <functional>

#include "game/ports/port.h"

/// What shared code asks of the edition's SDK. Screens call `GlobalPFANE` itself.
class EditionSdk {
public:
    virtual ~EditionSdk() = default;

    /// Shows or hides the SDK's floating toolbar, on the editions that have one.
    virtual void showToolbar(bool /*shown*/) {}
};

inline EditionSdk& editionSdk() {
    return Port<EditionSdk>::get();
}
