/*
 * Fits a stage of fixed width to the screen and works out the bars around it; `publish` then
 * copies the result into the globals.
 */
#include "app/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "game/global/stage_metrics.h"

ScreenLayout::ScreenLayout(Size screenSize, bool isTablet) : screen(screenSize), tablet(isTablet) {
    if (!tablet) {
        // On a 1080 by 1920 screen this gives 1137, so the stage grows to 640 by 1137. On 768 by
        // 1024 it gives 853, below 960, so the stage keeps its height and gets bars.
        const double height = std::trunc(BASE_WIDTH * screen.height / screen.width);
        letterboxed = height < BASE_HEIGHT;
        stage.height = std::max(height, BASE_HEIGHT);
    }
    const double scale = std::min(screen.width / stage.width, screen.height / stage.height);
    const Size shown{stage.width * scale, stage.height * scale};
    viewPort = {(screen.width - shown.width) / 2, (screen.height - shown.height) / 2, shown.width, shown.height};
}

void ScreenLayout::publish() const {
    using namespace GlobalData;
    $isNotFullScreen = letterboxed;
    $isNotFullScreenX = tablet ? std::trunc(viewPort.x) : letterboxed ? std::abs(screen.width - BASE_WIDTH) / 2 : 0;
    $fullScreenWidth = letterboxed ? stage.width : screen.width;
    $fullScreenHeight = screen.height;
    $mSceneStageWidth = stage.width;
    $mSceneStageHeight = stage.height;
    $mStage$Scene_w = (tablet ? viewPort.width : $fullScreenWidth) / stage.width;
    $mStage$Scene_h = screen.height / stage.height;
    setStageSize(stage.width, stage.height);
}
