/*
 * Keeps a rectangle's size and tint, and marks the object changed only when a setter brings a
 * different value.
 */
#include "platform/scene/quad.h"

#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"

Quad::Quad(double width, double height, Color color, double alpha) : mSize{width, height}, mTint(Tint::of(color)) {
    setAlpha(alpha);
}

Color Quad::color() const {
    // Factors outside 0 to 1 are clamped before rounding, so a tint of 1.5, 0.5, 0 reads back as
    // 0xFF8000.
    const auto channel = [](float factor) {
        return static_cast<Color>(std::lround(std::clamp(factor, 0.f, 1.f) * 255));
    };
    return channel(mTint.red) << 16 | channel(mTint.green) << 8 | channel(mTint.blue);
}

void Quad::setColor(Color color) {
    setTint(Tint::of(color));
}

void Quad::setTint(Tint tint) {
    if (std::exchange(mTint, tint) != tint) markChanged();
}

void Quad::draw(Painter& painter) {
    painter.fill(localBounds(), mTint);
}

void Quad::setLocalSize(Size size) {
    if (std::exchange(mSize, size) != size) markChanged();
}
