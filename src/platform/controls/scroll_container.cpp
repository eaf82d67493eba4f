/*
 * Gives the base scroller its content length, by placing children from a list layout or, without
 * one, by measuring them where they stand.
 */
#include "platform/controls/scroll_container.h"

#include "core/numbers.h"
#include "platform/controls/item_placement.h"

ScrollContainer::ScrollContainer() : mMaxSize{kInfinity, kInfinity} {}

ScrollContainer::ScrollContainer(Size size, std::optional<ListLayout> layout) : mLayout(layout), mMaxSize(size) {
    setSize(size.width, size.height);
    setHorizontal(layout && layout->flow == ListLayout::Flow::horizontal);
}

void ScrollContainer::setMaxSize(Size size) {
    mMaxSize = size;
    invalidate();
}

// Measured from the origin and not from the leftmost child, because scrolling starts at 0:
// children spanning -20 to 100 count as 100.
Size ScrollContainer::contentSize() const {
    const Rect bounds = content()->localBounds();
    return {std::max(0.0, bounds.right()), std::max(0.0, bounds.bottom())};
}

Size ScrollContainer::naturalSize() const {
    const Size whole = contentSize();
    return {std::min(whole.width, mMaxSize.width), std::min(whole.height, mMaxSize.height)};
}

// Runs on each layout pass. All item sizes go into the placement before the first box is read
// back.
double ScrollContainer::arrangeContent() {
    if (!mLayout) return contentSize().height;
    const Container& items = *content();
    ItemPlacement placement(*mLayout, items.numChildren());
    placement.setView(size());
    for (int index = 0; index < items.numChildren(); ++index) {
        placement.setItemSize(index, {items.childAt(index)->width(), items.childAt(index)->height()});
    }
    for (int index = 0; index < items.numChildren(); ++index) {
        const Rect box = placement.boxOf(index);
        items.childAt(index)->setPosition(box.x, box.y);
    }
    return placement.length();
}
