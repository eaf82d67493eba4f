#pragma once

#include "game/ui/base_layer.h"

/// The box of advice under a fight's result. It shows one tip after another, and remembers on the device where it is,
/// so that the next battle goes on from there.
class HelpTips : public BaseLayer {
public:
    /// Shows the next tip, and another every ten seconds.
    void addInfo();
};
