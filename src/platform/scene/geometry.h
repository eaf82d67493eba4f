#pragma once

#include <cstdint>

/// 0xRRGGBB.
using Color = std::uint32_t;

/// Factors for red, green and blue. Above 1 they brighten.
struct Tint {
    float red = 1, green = 1, blue = 1;

    static constexpr Tint of(Color color) {
        return {(color >> 16 & 255) / 255.f, (color >> 8 & 255) / 255.f, (color & 255) / 255.f};
    }
    Tint operator*(Tint other) const { return {red * other.red, green * other.green, blue * other.blue}; }
    bool operator==(const Tint&) const = default;
};

struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point point) const { return point.x >= x && point.x < right() && point.y >= y && point.y < bottom(); }
    Rect united(const Rect& other) const;
    Rect intersected(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// An affine transformation: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    /// The upright box around the transformed rectangle.
    Rect apply(const Rect& rect) const;
    /// This transformation followed by the other.
    Matrix then(const Matrix& other) const;
    Matrix inverted() const;

    /// Scales, then turns, then moves.
    static Matrix placing(Point position, Point scale = {1, 1}, double radians = 0);
};
