#pragma once

#include "platform/scene/geometry.h"

/// A place on the field.
struct Spot {
    int line = 0;
    /// From the lane's centre line. It is only drawn: no rule reads it.
    double offset = 0;
    double pos = 0;
};

/// Between the field's units and the pixels of the battle view. The lane's length and the other measures that the
/// rules use are in `heroTables()->constants()`.
namespace GameMapConfig {

/// A lane's width when there are three. All lanes together are always three times as wide.
inline constexpr int LINE_OFFSET = 1200;
/// Fighters closer than this make room for each other.
inline constexpr int NEAREST_OFFSET = 700;
/// The share of the view's height by which the lanes reach above it, to slide down from there.
inline constexpr double FIGHT_EXTRA_Y = 0.2;

/// A lane's width now, and the greatest offset within it.
extern int lineOffset;
extern int sideOffset;
/// Shares the width among the lanes of a new map, or among those that are left open, which spread less.
void setLanes(int count);
void setOpenLanes(int count);

double FIGHT_WIDTH();
double FIGHT_HEIGHT();
/// Pixels for one unit along a lane, and across it.
double LANDFORM_POS();
double LANDFORM_OFFSET();

/// From the view's left edge. `column` is the lane's place among those shown.
int lineToPixel(double column, double offset = 0);
/// From the lane's centre.
int offsetToPixel(double offset = 0);
int posToPixel(double pos);
/// x from the centre line of lane 0, and y as a position. It is not the inverse of `posToPixel`: y has no margin.
Point pixelToPos(double x = 0, double y = 0);

}  // namespace GameMapConfig
