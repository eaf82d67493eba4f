#pragma once

#include "platform/scene/container.h"

class QOZ_Button;

/// The buttons "slower" and "faster", which step `GameMapLayer::fpsLv`, and the factor that is chosen.
class SpeedControl : public Container {
public:
    SpeedControl();

    void refreshRate();

private:
    void onRateReduce();
    void onRateIncrease();

    QOZ_Button* mReduce;
    QOZ_Button* mIncrease;
    Container* mRate;
};
