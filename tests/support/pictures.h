#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "core/strings.h"
#include "platform/render/bitmap.h"
#include "platform/scene/geometry.h"

/// Empty when the two are the same, pixel for pixel; otherwise how many pixels differ, and where the first is.
inline std::string pixelDifferences(const Bitmap& shown, const Bitmap& expected) {
    if (shown.width() != expected.width() || shown.height() != expected.height()) return "of another size";
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y) && count++ == 0) first = concat(", the first at ", x, ",", y);
        }
    }
    return count ? concat(count, " pixels differ", first) : "";
}

/// How far apart two colours stand in lightness, from 1 (the same) to 21 (black on white), as readers perceive it.
inline double contrastRatio(Color one, Color other) {
    const auto luminance = [](Color color) {
        const auto linear = [color](int shift) {
            const double channel = (color >> shift & 0xFF) / 255.0;
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(16) + 0.7152 * linear(8) + 0.0722 * linear(0);
    };
    const double first = luminance(one & 0xFFFFFF), second = luminance(other & 0xFFFFFF);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}
