#pragma once

#include "platform/scene/container.h"

/// A black veil over the whole screen with one rounded hole.
class HoleMask : public Container {
public:
    /// Touches pass through the hole's box when it is `open`, and are caught everywhere else.
    HoleMask(const Rect& hole, double cornerRadius, double alpha, bool open);

    DisplayObject* hitTest(Point local) override;

private:
    Rect mOpening;
};
