#pragma once

#include <functional>
#include <string_view>

#include "game/ports/port.h"

/// What shared code asks of the edition's SDK. Screens call `GlobalPFANE` itself.
class EditionSdk {
public:
    virtual ~EditionSdk() = default;

    /// Shows or hides the SDK's floating toolbar, on the editions that have one.
    virtual void showToolbar(bool /*shown*/) {}
    /// Shares one of the edition's texts, by its number, about the thing named.
    virtual void pfShare(int /*text*/, std::string_view /*name*/) {}
};

inline EditionSdk& editionSdk() {
    return Port<EditionSdk>::get();
}
