#pragma once

#include <string>

#include "core/strings.h"
#include "platform/render/bitmap.h"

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
