/*
 * Turns points, speeds and cell coordinates into angles, hit times, texts and lists of cells. The
 * functions keep no state, so they can be called in any order. The shapes share one scan over the
 * square around a centre and differ in the test that they hand to it; the circle is a ring without
 * a hole.
 */
#include "battle/scene/grid_tools.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"

namespace GameMapTools {

namespace {

double timeToWall(double at, double speed, double low, double high) {
    // Standing still reaches no wall. A point already beyond the wall that it moves toward gets 0
    // instead of a negative time.
    return speed == 0 ? kInfinity : std::max(((speed < 0 ? low : high) - at) / speed, 0.0);
}

template <class Test>
Cells cellsAround(Point centre, int radius, Test isInside) {
    Cells cells;
    // The test gets offsets from the centre, not cells. A negative radius yields no cells.
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dy = -radius; dy <= radius; ++dy) {
            if (isInside(dx, dy)) cells.push_back({centre.x + dx, centre.y + dy});
        }
    }
    return cells;
}

}  // namespace

Point gridToVector(double x, double y) {
    // The point returned holds the angle in radians as x and the length as y.
    return {std::atan2(y, x), std::hypot(x, y)};
}

Point vectorToGrid(double angle, double distance) {
    return {std::cos(angle) * distance, std::sin(angle) * distance};
}

WallHit getHitTime(Point from, Point speed, const Rect& box) {
    const double acrossTime = timeToWall(from.x, speed.x, box.x, box.x + box.width);
    const double alongTime = timeToWall(from.y, speed.y, box.y, box.y + box.height);
    const double time = std::min(acrossTime, alongTime);
    // From (0, 0) at speed (2, 1) in a box of 10 by 10, the side is reached after 5 and the bottom
    // after 10, so the hit is at (10, 5) on a side. A tie counts as top or bottom.
    return {acrossTime < alongTime, time, {from.x + speed.x * time, from.y + speed.y * time}};
}

double getZScale(int z) {
    // Height 2500 gives 1.5; anything below 0 stays at 1, and anything above 5000 at 2.
    return std::clamp(1 + z / 5000.0, 1.0, 2.0);
}

std::string toGridStr(int value) {
    // 1250 becomes 12.5, rounds up to 13 and reads 1.3.
    return numberToText(roundHalfUp(value / 100.0) / 10);
}

std::string getPosID(int lane, int depth) {
    return concat(lane, "_", depth);
}

Point getIDPos(std::string_view id) {
    const auto number = [&](std::size_t index) -> double { return cutToInt(textToNumber(field(id, "_", index))); };
    return {number(0), number(1)};
}

GridStep checkStep(Point from, Point remaining, double length) {
    const bool xFirst = std::abs(remaining.x) < std::abs(remaining.y);
    const double first = std::min(std::abs(xFirst ? remaining.x : remaining.y), length);
    const double alongX = xFirst ? first : length - first;
    const double alongY = length - alongX;
    const Point point{from.x + (remaining.x > 0 ? alongX : -alongX), from.y + (remaining.y > 0 ? alongY : -alongY)};

    // The step ends on the shorter axis if that axis used up the whole length. With (3, 10)
    // remaining, a step of 5 goes 3 across and 2 down and reports down; a step of 2 stays across
    // and reports right.
    const bool endsAlongX = xFirst == (first == length);
    if (endsAlongX) return {remaining.x > 0 ? DIR_RIGHT : DIR_LEFT, point};
    return {remaining.y > 0 ? DIR_DOWN : DIR_UP, point};
}

std::optional<Cells> getBetweenPosList(Point from, Point to) {
    if (from.x != to.x && from.y != to.y) return std::nullopt;
    const double steps = std::abs(to.x - from.x) + std::abs(to.y - from.y);
    Cells cells;
    // From (0, 0) to (0, 3) this gives (0, 1) and (0, 2). Equal or neighbouring cells give an
    // empty list, which differs from the missing one for a slanting pair.
    for (int i = 1; i < steps; ++i) {
        cells.push_back({from.x + (to.x - from.x) / steps * i, from.y + (to.y - from.y) / steps * i});
    }
    return cells;
}

Cells getCrossPosList(Point centre, int radius) {
    Cells cells{centre};
    // Both arms leave out the centre, which is already in the list.
    for (const Cells& arm : {cellsAround(centre, radius, [](int dx, int dy) { return dx != 0 && dy == 0; }),
                             cellsAround(centre, radius, [](int dx, int dy) { return dx == 0 && dy != 0; })}) {
        cells.insert(cells.end(), arm.begin(), arm.end());
    }
    return cells;
}

Cells getSquarePosList(Point centre, int radius) {
    return cellsAround(centre, radius, [](int, int) { return true; });
}

Cells getDiamondPosList(Point centre, int radius) {
    return cellsAround(centre, radius, [&](int dx, int dy) { return std::abs(dx) + std::abs(dy) <= radius; });
}

Cells getCirclePosList(Point centre, int radius) {
    return getRingPosList(centre, 0, radius);
}

Cells getRingPosList(Point centre, int inner, int outer) {
    return cellsAround(centre, outer,
                       [&](int dx, int dy) { return std::hypot(dx, dy) >= inner && std::hypot(dx, dy) <= outer; });
}

Cells getIntersectionPosList(const Cells& first, const Cells& second) {
    Cells shared;
    for (const Point& a : first) {
        for (const Point& b : second) {
            // Keeps the order of the first list; a cell that one list holds twice comes out twice.
            if (a.x == b.x && a.y == b.y) shared.push_back(a);
        }
    }
    return shared;
}

}  // namespace GameMapTools
