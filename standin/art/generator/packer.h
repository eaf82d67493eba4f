#pragma once

#include "art/generator/canvas.h"

namespace art {

/// Pictures arranged in rows on pages, each with its edge repeated one pixel outward.
struct Packing {
    struct Spot {
        size_t page;
        int x, y;
    };

    std::vector<Canvas> pages;
    std::vector<Spot> spots;  ///< in the order of the pictures
};

Packing pack(const std::vector<Canvas>& pictures);

}  // namespace art
