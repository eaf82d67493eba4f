/*
 * Keeps the stage's sizes as globals and scales design coordinates to them. `setStageSize` has to
 * run before the scaling functions, since until then the heights are 0 and a y scales to 0.
 */
#include "game/global/stage_metrics.h"

#include <algorithm>

#include "core/strings.h"
#include "game/global/global_config.h"
#include "game/global/ui_names.h"

namespace GlobalData {

double $fullScreenWidth = 0;
double $fullScreenHeight = 0;
bool $isNotFullScreen = false;
double $isNotFullScreenX = 0;
double $mSceneStageWidth = 0;
double $mSceneStageHeight = 0;
double $mStageWidth = 0;
double $mStageHeight = 0;
double $mStage$Scene_w = 0;
double $mStage$Scene_h = 0;
int $center_height_curr = 0;
int $center_height = 0;

void setStageSize(double width, double height) {
    $mStageWidth = width;
    $mStageHeight = height;
    $center_height_curr = cutToInt(height - GlobalConfig::TOP_HEIGHT_NORMAL);
    $center_height = $center_height_curr - GlobalConfig::BOTTOM_HEIGHT_NORMAL;
}

int formatVScaleY(double y) {
    constexpr double kDesignHeight = 960;
    // On a stage 1200 high, a y of 480 becomes 480 / 960 * 1200 = 600.
    return cutToInt(y / kDesignHeight * $mStageHeight);
}

int formatVScaleY_center(double y) {
    return cutToInt(y / GlobalConfig::CENTER_HEIGHT_iphone4 * $center_height_curr);
}

double centerAddedHeight() {
    constexpr double kDesignHeight = 960;
    constexpr double kDesignCentre =
        kDesignHeight - GlobalConfig::TOP_HEIGHT_NORMAL - GlobalConfig::BOTTOM_HEIGHT_NORMAL;
    // Both sides leave out the same two bars, so a stage 1100 high gives 140; one lower than 960
    // gives 0, not a negative height.
    return std::max(0.0, $center_height - kDesignCentre);
}

int centerRealHeight() {
    return cutToInt($mStageHeight - GlobalConfig::BOTTOM_HEIGHT_NORMAL - GlobalConfig::TOP_HEIGHT_NORMAL -
                    GlobalConfig::GAP_10);
}

std::string getUI_ICON_BOTTOM_Name(int id) {
    return concat(GlobalConstUIName::UI_ICON_BOTTOM_, id, GlobalConfig::ASSETS_NAME_END);
}

}  // namespace GlobalData
