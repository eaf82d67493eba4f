#pragma once

#include "platform/text/text_format.h"

struct Padding {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;
};

/// How a list or scroll container arranges its items. In a column or a row every item keeps its own size; tiles share
/// the size of the largest, and an item stands at the top left of its tile.
///
///     ListLayout::vertical(5, {.bottom = 35})
///     ListLayout::tiled(15, 15, {.top = 10, .bottom = 15})
struct ListLayout {
    enum class Flow { vertical, horizontal, tiled };

    static ListLayout vertical(double gap = 0, Padding padding = {}, HAlign align = HAlign::center) {
        return {Flow::vertical, 0, gap, padding, align, VAlign::top};
    }
    static ListLayout horizontal(double gap = 0, Padding padding = {}, VAlign align = VAlign::top) {
        return {Flow::horizontal, gap, 0, padding, HAlign::left, align};
    }
    static ListLayout tiled(double gapX = 0, double gapY = 0, Padding padding = {}, HAlign align = HAlign::center) {
        return {Flow::tiled, gapX, gapY, padding, align, VAlign::top};
    }

    Flow flow = Flow::vertical;
    double gapX = 0;
    double gapY = 0;
    Padding padding;
    /// Along the direction of scrolling, these place a run of items that is shorter than the view.
    HAlign hAlign = HAlign::left;
    VAlign vAlign = VAlign::top;
};
