/*
 * Does the rectangle and matrix arithmetic by which the scene places, measures and clips its
 * objects.
 */
#include "platform/scene/geometry.h"

#include <algorithm>
#include <cmath>

Rect Rect::united(const Rect& other) const {
    // Only a rectangle without both width and height is left out; a line with one of them still
    // widens the result.
    if (other.width <= 0 && other.height <= 0) return *this;
    if (width <= 0 && height <= 0) return other;
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

Rect Rect::intersected(const Rect& other) const {
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    const Rect common{left, top, std::min(right(), other.right()) - left, std::min(bottom(), other.bottom()) - top};
    return common.width > 0 && common.height > 0 ? common : Rect{};
}

// Moves one corner and the two edges from it, then shifts the corner by whatever part of an edge
// points left or up. A quarter turn of a 10 by 20 box at the origin gives the edges (0, 10) and
// (-20, 0), so the box is x -20, y 0, 20 wide and 10 high.
Rect Matrix::apply(const Rect& rect) const {
    const Point corner = apply(Point{rect.x, rect.y});
    const Point across{a * rect.width, b * rect.width};
    const Point down{c * rect.height, d * rect.height};
    return {corner.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
            corner.y + std::min(across.y, 0.0) + std::min(down.y, 0.0), std::abs(across.x) + std::abs(down.x),
            std::abs(across.y) + std::abs(down.y)};
}

Matrix Matrix::then(const Matrix& other) const {
    return {a * other.a + b * other.c,
            a * other.b + b * other.d,
            c * other.a + d * other.c,
            c * other.b + d * other.d,
            tx * other.a + ty * other.c + other.tx,
            tx * other.b + ty * other.d + other.ty};
}

// Needs a determinant other than 0. A scale of 0 on either axis flattens the plane, and nothing
// can undo that.
Matrix Matrix::inverted() const {
    const double determinant = a * d - b * c;
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}

Matrix Matrix::placing(Point position, Point scale, double radians) {
    if (radians == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {scale.x * cosine, scale.x * sine, -scale.y * sine, scale.y * cosine, position.x, position.y};
}
