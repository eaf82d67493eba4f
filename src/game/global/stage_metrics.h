#pragma once

#include <string>

#include "platform/scene/geometry.h"

/// The size of the stage, set during start-up. The design screen is 640 by 960 logical pixels.
namespace GlobalData {

/// In device pixels.
extern double $fullScreenWidth;
extern double $fullScreenHeight;
/// True when the game is letterboxed.
extern bool $isNotFullScreen;
/// Where the game's view starts on the screen, in device pixels.
extern double $isNotFullScreenX;
/// The logical size given to the scene graph.
extern double $mSceneStageWidth;
extern double $mSceneStageHeight;
/// The logical size that layouts work in. The height is 960 or more.
extern double $mStageWidth;
extern double $mStageHeight;
/// Device pixels per logical pixel.
extern double $mStage$Scene_w;
extern double $mStage$Scene_h;
/// The height below the top bar.
extern int $center_height_curr;
/// The height between the top and the bottom bar.
extern int $center_height;

/// The icon box of list rows.
inline constexpr Rect $iconRec{0, 0, 90, 90};
inline constexpr Rect $iconRec90{0, 0, 90, 90};
/// A row of the help screen's list.
inline constexpr Rect $VIPWidth{0, 0, 640, 90};

/// Sets the logical size and the two centre heights that follow from it.
void setStageSize(double width, double height);

/// Scales a y of the design screen to the real stage. It divides first, so the result may be 1 short.
int formatVScaleY(double y);
/// The same for a y within the area below the top bar.
int formatVScaleY_center(double y);
/// The usable height between the bars.
int centerRealHeight();
/// How much taller than on the 960-high design stage the area between the top bar and the bottom menu is: the room
/// that a taller stage gives a screen laid out for 960 to share out.
double centerAddedHeight();

std::string getUI_ICON_BOTTOM_Name(int id);

}  // namespace GlobalData
