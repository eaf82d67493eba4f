#pragma once

#include <functional>

#include "platform/scene/container.h"

/// Shows one of a row of pages, each as wide as the stage, and turns them by swipes. A neighbouring page exists only
/// while it is being dragged or slides into view, so it is never out of date.
class SwipePager : public Container {
public:
    class Pages {
    public:
        virtual ~Pages() = default;
        /// Builds a page at x 0 of the holder. A preview is one that is not in view yet.
        virtual DisplayObject* addPage(Container& holder, int index, bool isPreview) = 0;
        virtual bool canTurnTo(int index) const = 0;
        /// Where on the stage a swipe may begin while that page is in view.
        virtual Rect swipeZone(int index) const = 0;
        /// The pages have come to rest, on another one or on the same.
        virtual void onSettled(bool hasTurned) = 0;
    };

    /// `pages` outlives the pager.
    explicit SwipePager(Pages* pages);

    /// Builds a page anew and shows it at once, whatever was moving.
    void show(int index);
    int index() const { return mIndex; }
    DisplayObject* page() const { return mPage; }
    void setSwipeable(bool swipeable) { mSwipeable = swipeable; }

private:
    void onTouch(const TouchEvent& touch);
    void drag(double dx);
    void release(Point travel);
    void setOffset(double offset);
    /// By one page in either direction, or with 0 back home.
    void slide(int step);
    void settle(int step);

    Pages& mPages;
    Ref<Container> mHolder;
    Ref<DisplayObject> mPage;
    Ref<DisplayObject> mNeighbour;
    int mIndex = 0;
    /// 1 for the page to the right, -1 for that to the left.
    int mNeighbourSide = 0;
    bool mSwipeable = true;
    bool mIsSwiping = false;
    Scope mSlide;
};
