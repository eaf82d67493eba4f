/*
 * Gives a container a size of its own and gathers changes into a single layout pass. A change
 * marks the control invalid and asks for a layout; `onLayout` then runs `validate`, which calls
 * `layOut` if it is still due. A control off the stage keeps the mark, and joining the stage makes
 * the request. `PressTracker` separately turns a series of touch steps into taps.
 */
#include "platform/controls/control.h"

#include "core/log.h"

Size Control::size() const {
    if (mWidth && mHeight) return {*mWidth, *mHeight};
    const Size natural = naturalSize();
    return {mWidth.value_or(natural.width), mHeight.value_or(natural.height)};
}

Size Control::naturalSize() const {
    const Rect children = Container::localBounds();
    return {std::max(0.0, children.right()), std::max(0.0, children.bottom())};
}

void Control::setWidth(double width) {
    resize(mWidth, width);
}

void Control::setHeight(double height) {
    resize(mHeight, height);
}

void Control::resize(std::optional<double>& side, double length) {
    length = std::max(0.0, length);
    if (side == length) return;
    side = length;
    invalidate();
    dispatch(Events::kResize);
}

void Control::invalidate() {
    mInvalid = true;
    if (isOnStage()) requestLayout();
}

void Control::validate() {
    if (!mInvalid || mLayingOut || isDisposed()) return;
    // Cleared before `layOut` runs, so a change made during layout marks the control again for a
    // later pass, while `mLayingOut` stops a nested call.
    mInvalid = false;
    mLayingOut = true;
    Log::guarded("layout", [this] { layOut(); });
    mLayingOut = false;
}

void Control::onLayout() {
    if (!isOnStage()) return;
    validate();
    if (!std::exchange(mCreated, true)) dispatch(Events::kCreationComplete);
}

void Control::onAddedToStage() {
    requestLayout();
    Container::onAddedToStage();
}

Rect Control::localBounds() const {
    const Size extent = size();
    return {0, 0, extent.width, extent.height};
}

DisplayObject* Control::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Children are asked first, so one that sticks out of the rectangle can still be hit.
    if (DisplayObject* child = Container::hitTest(local)) return child;
    return localBounds().contains(local) ? this : nullptr;
}

bool PressTracker::follow(const TouchEvent& touch, const DisplayObject& object) {
    if (touch.began()) mDown = true;
    if (touch.began() || !mDown) return false;

    const Rect bounds = object.boundsIn(nullptr);
    const Point at = touch.position;
    // A part that sticks out of the object's bounds can be tapped as well, by a finger that stays put.
    const bool near = at == touch.start || (at.x >= bounds.x - mTolerance && at.x <= bounds.right() + mTolerance &&
                                            at.y >= bounds.y - mTolerance && at.y <= bounds.bottom() + mTolerance);
    // Only a move that stays near keeps the press, so a finger that strays and returns no longer
    // taps.
    mDown = near && touch.moved();
    return near && touch.ended();
}
