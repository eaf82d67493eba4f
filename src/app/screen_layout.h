#pragma once

#include "platform/scene/geometry.h"

/// How the stage, which is always 640 wide, lies on a screen.
struct ScreenLayout {
    static constexpr double BASE_WIDTH = 640;
    static constexpr double BASE_HEIGHT = 960;

    /// A taller screen extends the stage; a shorter one, and a tablet, show it at its design size between bars.
    ScreenLayout(Size screen, bool tablet);

    /// Sets the stage metrics of `GlobalData`.
    void publish() const;

    /// In the device's pixels.
    Size screen;
    Rect viewPort;
    Size stage{BASE_WIDTH, BASE_HEIGHT};
    bool tablet;
    bool letterboxed = false;
};
