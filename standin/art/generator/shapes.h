#pragma once

#include "art/generator/entry.h"
#include "art/generator/json_files.h"
#include "art/generator/mask.h"

namespace art {

/// Where a layer is drawn: a box about the origin, and the map from there to the canvas.
struct Box {
    double width = 0, height = 0;
    double centreX = 0, centreY = 0;
    double xx = 1, yx = 0, xy = 0, yy = 1;  ///< only turns and mirrors, so that lengths stay as they are

    /// The box of a layer that lies in this one, from its `x`, `y`, `w`, `h`, `size`, `inset`, `rotate` and `flip`.
    Box place(const Step& step) const;
    /// The centre of a canvas pixel in this box, where -0.5 and 0.5 are its edges.
    std::pair<float, float> locate(int x, int y) const {
        const double dx = x + .5 - centreX;
        const double dy = y + .5 - centreY;
        return {(dx * xx + dy * yx) / width, (dx * xy + dy * yy) / height};
    }
};

/// What shapes are made from, besides their arguments.
struct Materials {
    const IconSet& icons;
    bool english = false;
    /// Chinese lettering in traditional characters, for the editions whose texts are traditional.
    bool traditional = false;
    std::string glyph;  ///< stands in for empty texts while a bitmap font is drawn
};

/// Fills `mask` with the primitive's shape.
void drawShape(const Step& step, const Box& box, const Materials& materials, Mask& mask);

}  // namespace art
