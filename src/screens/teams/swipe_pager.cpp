/*
 * Touches move the page in view together with a neighbour that is built when first dragged in, and
 * a released swipe ends in a tween that brings in the neighbour or returns the old page. Control
 * runs from onTouch to drag on each move, then through release and slide to settle, which swaps
 * the two pages and reports the outcome. The holder's touchability serves as the lock: it is off
 * from slide until settle or show, so no swipe starts during the tween.
 */
#include "screens/teams/swipe_pager.h"

#include <cmath>

#include "game/global/global_config.h"
#include "game/global/stage_metrics.h"
#include "platform/animation/animation_clock.h"
#include "platform/scene/quad.h"
#include "platform/scene/stage.h"

using GlobalData::$mStageWidth;

namespace {

constexpr double kSlideSeconds = 0.5;
/// A press that has travelled further is no tap on what lies under the finger.
constexpr double kTapTolerance = 15;

/// Dragging to the left brings in the page on the right.
int sideOf(double dx) {
    return dx < 0 ? 1 : dx > 0 ? -1 : 0;
}

}  // namespace

SwipePager::SwipePager(Pages* pages) : mPages(*pages) {
    // It catches the swipes that begin on nothing touchable.
    add<Quad>($mStageWidth, GlobalData::$mStageHeight, 0, 0);
    mHolder = add<Container>();
    on(Events::kTouch, this, &SwipePager::onTouch);
}

void SwipePager::show(int index) {
    // The tween goes first, as its steps would otherwise move pages that are discarded below.
    mSlide.reset();
    mIsSwiping = false;
    discard(mNeighbour);
    discard(mPage);
    mHolder->setTouchable(true);
    mIndex = index;
    mPage = mPages.addPage(*mHolder, index, false);
}

void SwipePager::onTouch(const TouchEvent& touch) {
    if (touch.began()) {
        mIsSwiping = mSwipeable && mHolder->touchable() && mPages.swipeZone(mIndex).contains(touch.start);
        return;
    }
    if (!mIsSwiping || touch.cancelled()) return;

    // Truncation turns a travel of -0.8 into 0, for which sideOf finds no side.
    const Point travel{std::trunc(touch.position.x - touch.start.x), touch.position.y - touch.start.y};
    drag(travel.x);
    if (touch.ended()) return release(travel);
    if (std::abs(travel.x) > kTapTolerance && touch.touched() != this) Stage::current()->takeOverTouch(this);
}

void SwipePager::drag(double dx) {
    const int side = sideOf(dx);
    // With no page on that side the row stays at 0, and release then has nothing to slide.
    if (side == 0 || !mPages.canTurnTo(mIndex + side)) return setOffset(0);
    if (!mNeighbour || side != mNeighbourSide) {
        discard(mNeighbour);
        mNeighbourSide = side;
        mNeighbour = mPages.addPage(*mHolder, mIndex + side, true);
    }
    setOffset(dx);
}

void SwipePager::release(Point travel) {
    using GlobalConfig::PAGE_NEXT_RECT;
    mIsSwiping = false;
    // A page at 0 needs no tween, so onSettled is not called either. Any other x came from drag,
    // which has set mNeighbourSide.
    if (mPage->x() == 0) return discard(mNeighbour);
    const bool turns = std::abs(travel.y) > PAGE_NEXT_RECT.height || std::abs(travel.x) > PAGE_NEXT_RECT.width;
    slide(turns ? mNeighbourSide : 0);
}

void SwipePager::setOffset(double offset) {
    mPage->setX(offset);
    // On a stage 640 wide, an offset of -200 puts the right neighbour at 440, edge to edge with
    // the page.
    if (mNeighbour) mNeighbour->setX(offset + mNeighbourSide * $mStageWidth);
}

void SwipePager::slide(int step) {
    mHolder->setTouchable(false);
    tween(&mSlide, kSlideSeconds)
        .animate(mPage->x(), -step * $mStageWidth, [this](double offset) { setOffset(offset); })
        .onComplete(this, [this, step] { settle(step); });
}

void SwipePager::settle(int step) {
    // After the swap mNeighbour holds the old page, so the same discard serves a turn and a
    // return.
    if (step != 0) std::swap(mPage, mNeighbour);
    discard(mNeighbour);
    mIndex += step;
    mHolder->setTouchable(true);
    mPages.onSettled(step != 0);
}
