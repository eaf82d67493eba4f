/*
 * Turns field units into battle-view pixels and back. setLanes and setOpenLanes change the shared
 * lineOffset, on which lineToPixel and pixelToPos depend, so a pixel worked out before such a call
 * may no longer fit its lane.
 */
#include "battle/scene/game_map_config.h"

#include <algorithm>

#include "core/numbers.h"
#include "game/global/stage_metrics.h"

namespace GameMapConfig {

namespace {

constexpr double kFieldWidth = 3 * LINE_OFFSET;
/// The view's scale is that of the usual lane, whatever length the configuration gives it.
constexpr double kUsualLaneLength = 3000;
/// The pixels above position 0, and below the lane's other end.
constexpr int kTopMargin = 140;
constexpr int kBottomMargin = 80;

int rounded(double value) {
    return cutToInt(roundHalfUp(value));
}

// The total stays 3600 units, so fewer lanes are wider: three get 1200 each, two get 1800. With a
// spread of 0.25, two lanes allow offsets up to 450. A count below 1 is taken as 1, which avoids
// dividing by zero.
void shareWidth(int lanes, double spread) {
    lineOffset = rounded(kFieldWidth / std::max(lanes, 1));
    sideOffset = rounded(lineOffset * spread);
}

}  // namespace

int lineOffset = LINE_OFFSET;
int sideOffset = 400;

void setLanes(int count) {
    shareWidth(count, 0.4);
}

void setOpenLanes(int count) {
    shareWidth(count, 0.25);
}

double FIGHT_WIDTH() {
    return GlobalData::$mStageWidth;
}

double FIGHT_HEIGHT() {
    return GlobalData::$mStageHeight;
}

double LANDFORM_POS() {
    return (FIGHT_HEIGHT() - kTopMargin - kBottomMargin) / kUsualLaneLength;
}

double LANDFORM_OFFSET() {
    return FIGHT_WIDTH() / 3 / LINE_OFFSET;
}

int lineToPixel(double column, double offset) {
    return offsetToPixel((column + 0.5) * lineOffset + offset);
}

int offsetToPixel(double offset) {
    return rounded(offset * LANDFORM_OFFSET());
}

int posToPixel(double pos) {
    return rounded(pos * LANDFORM_POS()) + kTopMargin;
}

Point pixelToPos(double x, double y) {
    return {roundHalfUp(cutToInt(x) / LANDFORM_OFFSET() - lineOffset / 2.0), roundHalfUp(cutToInt(y) / LANDFORM_POS())};
}

}  // namespace GameMapConfig
