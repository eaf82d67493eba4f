#pragma once

#include "platform/scene/container.h"

/// A row of `max` stars of which `lv` are filled. The first one's centre is one step to the right of the origin.
class QOZ_StarLevel : public Container {
public:
    QOZ_StarLevel(int lv, int max, double scale);

    /// The x of the last star's centre.
    double width() const override { return mWidth; }

private:
    double mWidth = 0;
};
