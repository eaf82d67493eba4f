#pragma once

#include "platform/scene/container.h"

/// Two glows that turn against each other around the origin, behind a reward. They are hidden while stopped.
class QOZ_EffectLight : public Container {
public:
    /// The speeds are in degrees a frame.
    explicit QOZ_EffectLight(double scale, double firstSpeed = 1, double secondSpeed = -1);

    void start();
    void stop();

private:
    struct Glow {
        Ref<DisplayObject> image;
        double speed = 0;
    };

    void turn();

    std::array<Glow, 2> mGlows;
};
