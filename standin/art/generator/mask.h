#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

/// One number for each pixel of a rectangle of the canvas: how much a shape covers it, or a distance.
struct Mask {
    Mask(int left, int top, int width, int height)
        : left(left), top(top), width(width), height(height), values(static_cast<size_t>(width) * height) {}

    float& at(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
    float at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
    /// Like `at`, but beyond the edge the nearest pixel answers.
    float nearest(int x, int y) const;

    /// A copy with `change` applied to every value.
    template <class Change>
    Mask mapped(Change change) const {
        Mask result = *this;
        for (float& value : result.values) value = change(value);
        return result;
    }

    int left, top, width, height;
    std::vector<float> values;
};

Mask blurred(Mask mask, float radius);
/// The distance of each pixel from the shape's edge: positive outside, negative inside.
Mask distances(const Mask& shape);
/// The shape with everything that it encloses added.
Mask withoutHoles(const Mask& shape);
/// The shape with its edge pushed about by up to `amount` pixels, in waves of about `scale` pixels.
Mask roughened(const Mask& shape, float amount, float scale, uint64_t seed);
/// 1 on every other separate piece of the shape, beginning with the second largest, and 0 elsewhere.
Mask alternatePieces(const Mask& shape);

/// Smooth noise at many sizes, from about -1 to 1. Its largest features are about 1 across.
float noise(float x, float y);
/// A place in the noise that belongs to the seed.
float noiseOffset(uint64_t seed, int axis);

}  // namespace art
