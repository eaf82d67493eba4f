#pragma once

#include "platform/scene/container.h"
#include "platform/scene/image.h"

/// What stands on the start background while the assets and the configuration load.
class LoadingScreen : public Container {
public:
    LoadingScreen();

    /// Every start shows the tip after the last one's.
    void showNextTip();
    void setProgress(double ratio);
    /// The edition's banner advertisement, if the configuration has one.
    void showAd();

private:
    void addProgressBar();
    void addTrim();

    Ref<Container> mBar;
    Ref<Image> mFill;
    Ref<Image> mAd;
};
