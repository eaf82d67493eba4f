/*
 * Works out where list items stand along the scrolling direction and which of them lie in view.
 * Setters store sizes and mark the placement stale; the next query calls `update`, which rebuilds
 * the line starts and the total length in one run over the items. Sizes not yet measured are
 * guessed from `mTypical`, so positions shift as real sizes arrive.
 */
#include "platform/controls/item_placement.h"

#include "core/numbers.h"

ItemPlacement::ItemPlacement(const ListLayout& layout, int count) : mLayout(layout), mSizes(count) {}

void ItemPlacement::setView(Size view) {
    mStale |= std::exchange(mView, view) != view;
}

void ItemPlacement::setItemSize(int index, Size size) {
    const Size before = sizeOf(index);
    mSizes[index] = size;
    if (isTiled()) {
        // Tiles share one size that only grows: 100 by 80 followed by 90 by 120 gives 100 by 120.
        mTypical = {std::max(before.width, size.width), std::max(before.height, size.height)};
    } else if (!mTypical && (isHorizontal() ? size.width : size.height) > 0) {
        // The first item with a length becomes the guess for all unmeasured ones, so every start
        // may move.
        mTypical = size;
        mStale = true;
    }
    mStale |= sizeOf(index) != before;
}

void ItemPlacement::insertItem(int index) {
    mSizes.emplace(mSizes.begin() + index);
    mStale = true;
}

void ItemPlacement::removeItem(int index) {
    mSizes.erase(mSizes.begin() + index);
    mStale = true;
}

Size ItemPlacement::sizeOf(int index) const {
    const Size typical = mTypical.value_or(Size{});
    return isTiled() ? typical : mSizes[index].value_or(typical);
}

Size ItemPlacement::innerView() const {
    const Padding& padding = mLayout.padding;
    return {mView.width - padding.left - padding.right, mView.height - padding.top - padding.bottom};
}

void ItemPlacement::update() {
    if (!std::exchange(mStale, false)) return;
    const Size room = innerView();
    if (isTiled() && mTypical) {
        const double pitch = std::max(1.0, mTypical->width + mLayout.gapX);
        // One gap is added to the room because the last tile in a row needs none: a room of 320
        // with tiles of 100 and a gap of 10 gives 330 / 110 = 3.
        mItemsPerLine = std::max(1, cutToInt((room.width + mLayout.gapX) / pitch));
    }

    const double gap = isHorizontal() ? mLayout.gapX : mLayout.gapY;
    double next = 0;
    mLineStarts.clear();
    for (int index = 0; index < count(); index += mItemsPerLine) {
        mLineStarts.push_back(next);
        // Never steps back, even with a negative gap, since the binary searches in `itemsBetween`
        // need the starts in ascending order.
        next += std::max(0.0, (isHorizontal() ? sizeOf(index).width : sizeOf(index).height) + gap);
    }
    // Leaves out the gap after the last line: lengths 40 and 60 with a gap of 5 start at 0 and 45,
    // and the run is 105.
    const double run = count() > 0 ? next - gap : 0;

    const Padding& padding = mLayout.padding;
    const double lead = isHorizontal() ? padding.left + alignedOffset(mLayout.hAlign, std::max(0.0, room.width - run))
                                       : padding.top + alignedOffset(mLayout.vAlign, std::max(0.0, room.height - run));
    for (double& start : mLineStarts) start += lead;
    mLength = run + (isHorizontal() ? padding.left + padding.right : padding.top + padding.bottom);
}

double ItemPlacement::length() {
    update();
    return mLength;
}

double ItemPlacement::startOf(int index) {
    update();
    return mLineStarts[index / mItemsPerLine];
}

double ItemPlacement::middleOf(int index) {
    return startOf(index) + (isHorizontal() ? sizeOf(index).width : sizeOf(index).height) / 2;
}

Rect ItemPlacement::boxOf(int index) {
    const double start = std::round(startOf(index));
    const auto [width, height] = sizeOf(index);
    if (isHorizontal()) {
        const double y = mLayout.padding.top + alignedOffset(mLayout.vAlign, innerView().height - height);
        return {start, std::round(y), width, height};
    }
    const double pitch = width + mLayout.gapX;
    // With one item per line this comes to the inner width less the item's own, so columns and
    // tiles share the formula.
    const double spare = innerView().width - (mItemsPerLine * pitch - mLayout.gapX);
    const double x = mLayout.padding.left + alignedOffset(mLayout.hAlign, spare) + index % mItemsPerLine * pitch;
    return {std::round(x), start, width, height};
}

ItemPlacement::Range ItemPlacement::itemsBetween(double from, double to) {
    update();
    const int first = static_cast<int>(std::ranges::upper_bound(mLineStarts, from) - mLineStarts.begin()) - 1;
    const int end = static_cast<int>(std::ranges::lower_bound(mLineStarts, to) - mLineStarts.begin());
    // Lines without length at the very start share their place with the first that has one.
    const int firstLine = first < 0 || mLineStarts[first] == mLineStarts.front() ? 0 : first;
    return {firstLine * mItemsPerLine, std::min(count(), end * mItemsPerLine)};
}
