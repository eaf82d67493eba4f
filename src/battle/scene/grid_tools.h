#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/geometry.h"

/// Plane geometry for the battle view, where y grows downward. The direction and the distance between two points are
/// `DisplayTools::directionOf` and `distanceOf`.
namespace GameMapTools {

/// Between (x, y) and (angle, length).
Point gridToVector(double x, double y);
Point vectorToGrid(double angle, double distance);

struct WallHit {
    /// A left or right side, rather than the top or the bottom.
    bool isSide;
    double time;
    Point pos;
};
/// When and where a moving point reaches the edge of a box.
WallHit getHitTime(Point from, Point speed, const Rect& box);

/// How much larger something is drawn at a height.
double getZScale(int z);
/// A length in thousandths of a cell, as cells to one decimal.
std::string toGridStr(int value);
/// A lane and a depth as one text, and back.
std::string getPosID(int lane, int depth);
Point getIDPos(std::string_view id);

enum Direction { DIR_RIGHT, DIR_DOWN, DIR_LEFT, DIR_UP };
struct GridStep {
    Direction dir;
    Point point;
};
/// One step along the axes toward what remains of a way, walking its shorter part first.
GridStep checkStep(Point from, Point remaining, double length);

// The cells of simple shapes, column by column.
using Cells = std::vector<Point>;
/// Strictly between two cells of one row or column, in order; nothing for any other pair.
std::optional<Cells> getBetweenPosList(Point from, Point to);
/// The centre, then its row, then its column.
Cells getCrossPosList(Point centre, int radius);
Cells getSquarePosList(Point centre, int radius);
Cells getDiamondPosList(Point centre, int radius);
Cells getCirclePosList(Point centre, int radius);
Cells getRingPosList(Point centre, int inner, int outer);
Cells getIntersectionPosList(const Cells& first, const Cells& second);

}  // namespace GameMapTools
