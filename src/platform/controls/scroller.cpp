/*
 * Turns touches, wheel notches and calls from code into one position along an axis, which layout
 * then applies to the content layer. Input selects a motion; while there is one, a frame handler
 * samples the finger's speed or advances the throw or glide. Moving only stores the position and
 * invalidates. Layout rounds it for display, reports the change, and forces it into range only at
 * rest, so that elastic edges can stretch meanwhile.
 */
#include "platform/controls/scroller.h"

#include "core/numbers.h"
#include "platform/animation/animation_clock.h"
#include "platform/scene/stage.h"

namespace {

/// How far a press must travel to become a drag.
constexpr double kDragThreshold = 10;
/// The share of the finger's way that content follows beyond an edge.
constexpr double kElasticity = 0.35;
constexpr double kSnapBackSeconds = 0.35;
/// The share of the latest step in the estimate of the finger's speed.
constexpr double kSpeedSmoothing = 0.4;
/// Speeds are units a second; friction is the rate at which a speed decays.
constexpr double kRestSpeed = 20;
constexpr double kFastestThrow = 6000;
/// A press stops content that is faster than this, and is no tap on what happened to be under it.
constexpr double kCatchSpeed = 150;
// After one second about 9% of the speed is left, so the fastest throw covers roughly 2500 units.
constexpr double kFriction = 2.4;
constexpr double kEdgeFriction = 32;
constexpr double kWheelStep = 90;
constexpr double kWheelSeconds = 0.18;
constexpr double kBarFadeSeconds = 0.3;

/// True for a scroller inside this one that has taken the touch.
bool isScrollingScroller(const DisplayObject* object) {
    const auto* scroller = dynamic_cast<const Scroller*>(object);
    return scroller && scroller->isScrolling();
}

}  // namespace

ScrollBar::ScrollBar(DisplayObject* thumb, double inset) : mThumb(thumb), mInset(inset), mLeastLength(thumb->height()) {
    addChild(thumb);
    setTouchable(false);
    setAlpha(0);
}

// With a view of 400, no inset and a limit of 1200, the thumb is 400 * 400 / 1600 = 100 long, and
// at position 600 it stands at 300 * 600 / 1200 = 150. Stretching 40 past an edge shortens it to
// 60, unless its least length is more.
void ScrollBar::place(Size view, double position, double maxPosition) {
    setVisible(maxPosition > 0);
    if (maxPosition <= 0) return;
    const double track = view.height - 2 * mInset;
    const double within = std::clamp(position, 0.0, maxPosition);
    const double length =
        std::max(mLeastLength, track * view.height / (view.height + maxPosition) - std::abs(position - within));
    mThumb->setHeight(length);
    mThumb->setPosition(view.width - mInset - mThumb->width(), mInset + (track - length) * within / maxPosition);
}

Scroller::Scroller() : mContent(add<Container>()) {
    on(Events::kTouch, this, &Scroller::onTouch);
    on(Events::kWheel, this, &Scroller::onWheel);
}

Scroller* Scroller::around(const DisplayObject* object) {
    for (Container* above = object->parent(); above; above = above->parent()) {
        if (auto* scroller = dynamic_cast<Scroller*>(above)) return scroller;
    }
    return nullptr;
}

void Scroller::setScrollBar(ScrollBar* bar) {
    discard(mBar);
    mBar = bar;
    addChild(bar);
    invalidate();
}

void Scroller::setClipContent(bool clip) {
    mClipContent = clip;
    invalidate();
}

double Scroller::viewLength() const {
    const Size view = size();
    return mHorizontal ? view.width : view.height;
}

// Validates first, because the stored limit dates from the last layout.
double Scroller::maxScrollPosition() {
    validate();
    return mMaxPosition;
}

double Scroller::clamped(double position) const {
    return std::clamp(position, 0.0, mMaxPosition);
}

void Scroller::scrollTo(double position, double seconds) {
    stopScrolling();
    if (seconds > 0) {
        glideTo(position, seconds);
    } else {
        // Only the lower end is limited here. The upper end waits for layout, which knows the new
        // content length and clamps because the motion has just been stopped.
        moveTo(std::max(0.0, position));
    }
}

void Scroller::glideAfter(std::function<double()> target, double seconds) {
    scrollTo(target(), seconds);
    // Set after `scrollTo`, since starting a glide replaces the whole `mGlide` and would drop the
    // target.
    mGlide.target = std::move(target);
}

void Scroller::stopScrolling() {
    // A finger still down can't start another drag until it is pressed anew.
    mPressed = false;
    setMotion(Motion::none);
}

void Scroller::moveTo(double position) {
    mPosition = position;
    invalidate();
}

// The drag position and its last sample move together, so the shift doesn't count as finger speed.
// A glide to 0 keeps its goal and still ends at the very start.
void Scroller::shiftPosition(double distance) {
    for (double* position : {&mPosition, &mDragPosition, &mSampledPosition, &mGlide.from}) *position += distance;
    if (mGlide.to > 0) mGlide.to += distance;
}

void Scroller::layOut() {
    // Arranging can change the content's length, and with it how far the content may stand.
    constexpr int kMostPasses = 4;
    // Clamping moves the position, which may call for another arrangement with another length; the
    // bound ends the loop if the two never settle.
    for (int pass = 0; pass < kMostPasses; ++pass) {
        mMaxPosition = std::max(0.0, arrangeContent() - viewLength());
        if (isScrolling() || mPosition == clamped(mPosition)) break;
        mPosition = clamped(mPosition);
    }
    // Only the shown offset is rounded. The position keeps its fraction, so slow motion adds up
    // instead of sticking.
    const double offset = -std::round(mPosition);
    mContent->setPosition(mHorizontal ? Point{offset, 0} : Point{0, offset});
    setClipRect(mClipContent ? std::optional(localBounds()) : std::nullopt);
    // A horizontal scroller passes a limit of 0, which hides the bar.
    if (mBar) mBar->place(size(), mPosition, mHorizontal ? 0 : mMaxPosition);
    if (std::exchange(mReportedPosition, mPosition) != mPosition) dispatch(Events::kScroll);
}

// Content that has scrolled out of the view can't be touched.
DisplayObject* Scroller::hitTest(Point local) {
    return localBounds().contains(local) ? Control::hitTest(local) : nullptr;
}

void Scroller::onTouch(const TouchEvent& touch) {
    if (touch.began()) {
        mPressed = mScrollable;
        if (mPressed && mMotion == Motion::thrown && std::abs(mVelocity) > kCatchSpeed) {
            startDrag();
        } else if (mMotion == Motion::thrown || mMotion == Motion::dragged) {
            // Gliding to the current position stops content that is in range, and pulls it back if
            // it is beyond an edge.
            glideTo(mPosition, kSnapBackSeconds);
        }
    } else if (!touch.moved()) {
        release();
    } else if (mPressed && (touch.touched() == this || !isScrollingScroller(touch.touched()))) {
        drag(touch);
    }
}

void Scroller::startDrag() {
    // Undoes the elastic scaling, so that catching stretched content doesn't make it jump:
    // position -35 becomes drag position -100, which `drag` maps back to -35.
    mDragPosition = clamped(mPosition) + (mPosition - clamped(mPosition)) / kElasticity;
    mSampledPosition = mDragPosition;
    mVelocity = 0;
    setMotion(Motion::dragged);
    Stage::current()->takeOverTouch(this);
}

void Scroller::drag(const TouchEvent& touch) {
    const double finger = along(globalToLocal(touch.position));
    if (mMotion == Motion::dragged) {
        mDragPosition -= finger - along(globalToLocal(touch.previous));
    } else {
        const double travelled = finger - along(globalToLocal(touch.start));
        // Travel is compared with the start of the touch, so small steps add up to the threshold.
        // Content that fits the view never starts a drag.
        if (std::abs(travelled) < kDragThreshold || maxScrollPosition() <= 0) return;
        startDrag();
        // Only the way beyond the threshold counts: a finger 14 units up moves the content by 4,
        // without a jump of 14.
        mDragPosition -= travelled - std::copysign(kDragThreshold, travelled);
    }
    // Limiting the drag position itself lets the content follow at once when the finger turns back
    // at a hard edge.
    if (!mElastic) mDragPosition = clamped(mDragPosition);
    moveTo(clamped(mDragPosition) + (mDragPosition - clamped(mDragPosition)) * kElasticity);
}

void Scroller::release() {
    mPressed = false;
    if (mMotion != Motion::dragged) return;
    // Content stretched past an edge is never thrown; it glides back.
    if (mMomentum && mPosition == clamped(mPosition) && std::abs(mVelocity) > kRestSpeed) {
        mVelocity = std::clamp(mVelocity, -kFastestThrow, kFastestThrow);
        setMotion(Motion::thrown);
    } else {
        glideTo(mPosition, kSnapBackSeconds);
    }
}

void Scroller::onWheel(WheelEvent& wheel) {
    // Returning before the event is stopped leaves it to objects further up, such as an outer
    // scroller.
    if (!mScrollable || mMotion == Motion::dragged || maxScrollPosition() <= 0) return;
    wheel.stopPropagation();
    const double notches = wheel.notches.y + (mHorizontal ? wheel.notches.x : 0);
    // Adds to the goal of a running glide, so quick notches aren't lost: three from 0 aim at 270
    // if the content is long enough.
    glideTo(clamped((mMotion == Motion::gliding ? mGlide.to : mPosition) + notches * kWheelStep), kWheelSeconds);
}

void Scroller::glideTo(double position, double seconds) {
    mGlide = {mPosition, position, seconds};
    const bool alreadyThere = position == mPosition && position == clamped(position);
    setMotion(alreadyThere ? Motion::none : Motion::gliding);
}

void Scroller::setMotion(Motion motion) {
    const bool wasScrolling = isScrolling();
    mMotion = motion;
    // Going from drag to throw to glide keeps the frame handler and the bar as they are; only
    // starting and coming to rest pass this line.
    if (wasScrolling == isScrolling()) return;
    if (mBar) stopAnimationsOf(mBar);
    if (isScrolling()) {
        on(Events::kEnterFrame, &mMotionScope, [this](const FrameEvent& frame) { advance(frame); });
        if (mBar) mBar->setAlpha(1);
    } else {
        mMotionScope.reset();
        if (mBar) tween(mBar, kBarFadeSeconds).fadeTo(0);
        // The layout after coming to rest is the one that clamps the position.
        invalidate();
        dispatch(Events::kScrollComplete);
    }
}

void Scroller::advance(const FrameEvent& frame) {
    // The time is a divisor below.
    if (frame.passedSeconds <= 0) return;
    if (mMotion == Motion::thrown) {
        advanceThrow(frame.passedSeconds);
    } else if (mMotion == Motion::gliding) {
        advanceGlide(frame.passedSeconds);
    } else {
        const double speed = (mDragPosition - std::exchange(mSampledPosition, mDragPosition)) / frame.passedSeconds;
        // A steady 1000 units a second is estimated as 400, then 640. A finger held still loses
        // 40% of the estimate each frame, so pausing before lifting weakens the throw.
        mVelocity = std::lerp(mVelocity, speed, kSpeedSmoothing);
    }
}

void Scroller::advanceThrow(double seconds) {
    const double position = mPosition + mVelocity * seconds;
    const bool beyondEdge = position != clamped(position);
    moveTo(mElastic ? position : clamped(position));
    // Exponential decay makes two short frames slow the content as much as one long one. Beyond an
    // edge the higher friction ends the throw quickly.
    mVelocity *= std::exp(-(beyondEdge ? kEdgeFriction : kFriction) * seconds);
    const bool spent = std::abs(mVelocity) < (beyondEdge ? kCatchSpeed : kRestSpeed);
    if (spent || (beyondEdge && !mElastic)) glideTo(mPosition, kSnapBackSeconds);
}

void Scroller::advanceGlide(double seconds) {
    mGlide.elapsed += seconds;
    const double progress = std::min(1.0, mGlide.elapsed / mGlide.seconds);
    if (mGlide.target) mGlide.to = mGlide.target();
    // Rest comes a frame after arrival: the step at full progress moves, and the next one finds
    // the content in place. If layout has changed the limit in between, it moves once more.
    if (progress == 1 && mPosition == clamped(mGlide.to)) return setMotion(Motion::none);
    moveTo(progress == 1 ? clamped(mGlide.to) : std::lerp(mGlide.from, clamped(mGlide.to), eased(Ease::out, progress)));
}

void Scroller::onRemovedFromStage() {
    stopScrolling();
    Control::onRemovedFromStage();
}
