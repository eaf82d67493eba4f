/*
 * Keeps the placement, look and stage membership of a scene object and derives matrices, bounds
 * and touch hits from them. A setter for placement or look does nothing when the value stays the
 * same; otherwise it ends in `markChanged`, which reaches the stage only while the object is on
 * it. Seldom-set values live in a `Rare` block: getters fall back to defaults without it, and
 * setters create it. Layout requests gather in one shared queue that `layOutAll` drains.
 */
#include "platform/scene/display_object.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "platform/scene/stage.h"

namespace {

/// Laying out may ask for more of it, as when a list makes rows that hold labels, but not without end.
constexpr int kMaxLayoutPasses = 32;

// Stand in for objects without a `Rare` block, so that the getters can return a reference without
// creating one.
const std::shared_ptr<const Filter> kNoFilter;
const std::string kNoName;

// The references are weak, so an object that goes away while it waits is skipped by `layOutAll`.
std::vector<Weak<DisplayObject>>& layoutQueue() {
    static std::vector<Weak<DisplayObject>> queue;
    return queue;
}

}  // namespace

DisplayObject::DisplayObject() = default;

void DisplayObject::setPosition(double x, double y) {
    if (mPosition.x == x && mPosition.y == y) return;
    mPosition = {x, y};
    markChanged();
}

// Moves by the gap between the wanted and the present middle, so pivot, scale and rotation need no
// separate handling. At x 10 with the middle at 30, centering at 50 gives x 30.
void DisplayObject::centerAt(Point center) {
    setPosition(mPosition + (center - bounds().center()));
}

void DisplayObject::centerX(double x) {
    moveBy(x - bounds().center().x, 0);
}

void DisplayObject::centerY(double y) {
    moveBy(0, y - bounds().center().y);
}

DisplayObject::Rare& DisplayObject::rare() {
    if (!mRare) mRare = std::make_unique<Rare>();
    return *mRare;
}

void DisplayObject::setPivot(double x, double y) {
    if (pivot() == Point{x, y}) return;
    rare().pivot = {x, y};
    markChanged();
}

// The position stays as it is, so the object shifts until its middle lies there.
void DisplayObject::centerPivot() {
    const Point center = localBounds().center();
    setPivot(center.x, center.y);
}

void DisplayObject::setScale(double scaleX, double scaleY) {
    if (mScale == Point{scaleX, scaleY}) return;
    mScale = {scaleX, scaleY};
    markChanged();
}

void DisplayObject::setRotation(double radians) {
    if (rotation() == radians) return;
    rare().rotation = radians;
    markChanged();
}

void DisplayObject::setSkew(double x, double y) {
    if (skew() == Point{x, y}) return;
    rare().skew = {x, y};
    markChanged();
}

double DisplayObject::width() const {
    return bounds().width;
}

double DisplayObject::height() const {
    return bounds().height;
}

void DisplayObject::setWidth(double width) {
    const double unscaled = localBounds().width;
    // Replaces the present scale instead of multiplying it: 50 units asked to be 100 wide get a
    // scale of 2. An object without width keeps its scale, which avoids a division by zero.
    if (unscaled > 0) setScaleX(width / unscaled);
}

void DisplayObject::setHeight(double height) {
    const double unscaled = localBounds().height;
    if (unscaled > 0) setScaleY(height / unscaled);
}

void DisplayObject::setSize(double width, double height) {
    setWidth(width);
    setHeight(height);
}

void DisplayObject::setAlpha(double alpha) {
    // Written so that NaN fails the comparison and becomes 0.
    const double clamped = alpha > 0 ? std::min(alpha, 1.0) : 0;
    if (std::exchange(mAlpha, clamped) != clamped) markChanged();
}

void DisplayObject::setVisible(bool visible) {
    if (std::exchange(mVisible, visible) != visible) markChanged();
}

void DisplayObject::setCoversBeneath(bool covers) {
    if (std::exchange(mCoversBeneath, covers) == covers) return;
    // Off the stage the flag alone is enough, since `enterStage` registers the object later.
    if (covers && mOnStage) Stage::current()->addCover(this);
    markChanged();
}

void DisplayObject::setBlend(Blend blend) {
    if (this->blend() == blend) return;
    rare().blend = blend;
    markChanged();
}

const std::shared_ptr<const Filter>& DisplayObject::filter() const {
    return mRare ? mRare->filter : kNoFilter;
}

void DisplayObject::setFilter(std::shared_ptr<const Filter> filter) {
    if (this->filter() == filter) return;
    rare().filter = std::move(filter);
    markChanged();
}

const std::string& DisplayObject::name() const {
    return mRare ? mRare->name : kNoName;
}

void DisplayObject::setName(std::string name) {
    // Clearing a name that was never set creates no block.
    if (mRare || !name.empty()) rare().name = std::move(name);
}

void DisplayObject::removeFromParent() {
    if (mParent) mParent->removeChild(this);
}

Matrix DisplayObject::transform() const {
    Matrix matrix{mScale.x, 0, 0, mScale.y};
    const Point pivot = this->pivot();
    // Sine and cosine are left out for an upright object. Otherwise each axis has its own angle,
    // and skew is the difference: a scale of 2 and a quarter turn give about a 0, b 2, c -2, d 0.
    if (mRare && (mRare->rotation != 0 || mRare->skew.x != 0 || mRare->skew.y != 0)) {
        const double alongX = mRare->rotation + mRare->skew.y;
        const double alongY = mRare->rotation + mRare->skew.x;
        matrix = {mScale.x * std::cos(alongX), mScale.x * std::sin(alongX), -mScale.y * std::sin(alongY),
                  mScale.y * std::cos(alongY)};
    }
    // Chosen so that the pivot lands on the position. With scale 2, pivot x 10 and position x 100,
    // tx is 80, and 2 * 10 + 80 is 100 again.
    matrix.tx = mPosition.x - matrix.a * pivot.x - matrix.c * pivot.y;
    matrix.ty = mPosition.y - matrix.b * pivot.x - matrix.d * pivot.y;
    return matrix;
}

Matrix DisplayObject::transformTo(const DisplayObject* space) const {
    Matrix matrix;
    for (const DisplayObject* step = this; step != space; step = step->mParent) {
        // The walk passed the root without meeting `space`, so it is no ancestor: go on from the
        // root down into it by the inverse of its own path. A null `space` ends the loop before
        // this.
        if (!step) return matrix.then(space->transformTo(nullptr).inverted());
        matrix = matrix.then(step->transform());
    }
    return matrix;
}

Point DisplayObject::localToGlobal(Point local) const {
    return transformTo(nullptr).apply(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return transformTo(nullptr).inverted().apply(global);
}

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
    return transformTo(space).apply(localBounds());
}

Rect DisplayObject::bounds() const {
    return boundsIn(mParent);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    return mVisible && mTouchable && localBounds().contains(local) ? this : nullptr;
}

void DisplayObject::markStageChanged() {
    Stage::current()->mChanged = true;
}

void DisplayObject::requestLayout() {
    // While the flag is set, further requests add nothing to the queue.
    if (std::exchange(mNeedsLayout, true)) return;
    layoutQueue().emplace_back(this);
    markChanged();
}

void DisplayObject::layOutNow() {
    // The flag is cleared before the call, so a request made inside `onLayout` counts as a new
    // one. A queue entry left over from an earlier direct call finds it cleared and does nothing.
    if (std::exchange(mNeedsLayout, false) && !isDisposed()) onLayout();
}

void DisplayObject::layOutAll() {
    for (int pass = 0; pass < kMaxLayoutPasses && !layoutQueue().empty(); ++pass) {
        // Takes the whole queue first, because a layout may add to it during the loop. Those
        // additions wait for the next pass, and what is left after the last pass waits for the
        // next call.
        for (const Weak<DisplayObject>& object : std::exchange(layoutQueue(), {})) {
            if (object) Log::guarded("layout", [&] { object->layOutNow(); });
        }
    }
}

void DisplayObject::enterStage() {
    if (std::exchange(mOnStage, true)) return;
    if (mWantsFrames) Stage::current()->addFrameListener(this);
    if (mCoversBeneath) Stage::current()->addCover(this);
    Log::guarded(Events::kAddedToStage, [this] { onAddedToStage(); });
    // The hook above may have taken the object off the stage again, in which case its listeners
    // hear nothing.
    if (mOnStage && listensAtAll()) dispatch(Events::kAddedToStage);
}

void DisplayObject::leaveStage() {
    // `mOnStage` stays true while the hook and listeners run, so the second flag is what stops a
    // nested call from telling them twice.
    if (!mOnStage || std::exchange(mLeavingStage, true)) return;
    Log::guarded(Events::kRemovedFromStage, [this] { onRemovedFromStage(); });
    // A large tree leaving the stage asks this of every object in it, and most have no listener.
    if (listensAtAll()) dispatch(Events::kRemovedFromStage);
    mOnStage = mLeavingStage = false;
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return mParent;
}

void DisplayObject::onListenerAdded(std::string_view name) {
    if (name != Events::kEnterFrame.name) return;
    mWantsFrames = true;
    if (mOnStage) Stage::current()->addFrameListener(this);
}

void DisplayObject::onDispose() {
    // Done before the base class ends the listeners.
    if (mParent) removeFromParent();
    if (mRare) mRare->filter = nullptr;
    EventDispatcher::onDispose();
}
