#pragma once

#include "platform/scene/container.h"
#include "platform/scene/timer.h"

class TextField;

/// The figures in the corner of a debug build: pictures drawn in the last second, and live objects and textures.
class SceneStatistics : public Container {
public:
    SceneStatistics();

private:
    void refresh();

    TextField* mFigures;
    int mPicturesBefore = 0;
    Timer mTimer{this, 1, [this] { refresh(); }};
};
