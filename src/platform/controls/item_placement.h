#pragma once

#include <optional>
#include <vector>

#include "platform/controls/list_layout.h"

/// Where the items of a `ListLayout` stand. An item that has not been measured counts as large as the first that was.
/// Finding the items in view takes a binary search, so a long list costs no more to scroll than a short one.
class ItemPlacement {
public:
    struct Range {
        int first = 0;
        int end = 0;

        bool contains(int index) const { return index >= first && index < end; }
    };

    ItemPlacement(const ListLayout& layout, int count);

    void setView(Size view);
    void setItemSize(int index, Size size);
    void insertItem(int index);
    void removeItem(int index);
    bool hasMeasuredAny() const { return mTypical.has_value(); }

    /// Along the direction of scrolling, padding included.
    double length();
    Rect boxOf(int index);
    /// Where an item begins along the direction of scrolling, and its middle.
    double startOf(int index);
    double middleOf(int index);
    /// The items of which any part lies between two places along that direction.
    Range itemsBetween(double from, double to);

private:
    bool isHorizontal() const { return mLayout.flow == ListLayout::Flow::horizontal; }
    bool isTiled() const { return mLayout.flow == ListLayout::Flow::tiled; }
    int count() const { return static_cast<int>(mSizes.size()); }
    Size sizeOf(int index) const;
    Size innerView() const;
    void update();

    ListLayout mLayout;
    Size mView;
    std::vector<std::optional<Size>> mSizes;
    /// The guess for unmeasured items; for tiles, the size of all.
    std::optional<Size> mTypical;
    /// Where each line of items begins: a line is one item, or a row of tiles.
    std::vector<double> mLineStarts;
    int mItemsPerLine = 1;
    double mLength = 0;
    bool mStale = true;
};
