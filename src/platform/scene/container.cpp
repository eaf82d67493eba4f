#include "platform/scene/container.h"

#include <algorithm>

#include "core/log.h"
#include "platform/render/painter.h"

Container::Container() = default;

Container::~Container() {
    for (int i = 0; i < numChildren(); ++i) childAt(i)->mParent = nullptr;
}

void Container::addChild(DisplayObject* child) {
    addChildAt(child, std::numeric_limits<int>::max());
}

void Container::addChildAt(DisplayObject* child, int index) {
    if (!child || child->isDisposed()) return;
    for (const DisplayObject* above = this; above; above = above->mParent) {
        if (above == child) return Log::fault("A display object cannot be put inside itself: ", child->name());
    }

    Ref<DisplayObject> held = child;
    const bool onlyMoved = child->mParent == this;
    if (onlyMoved) {
        eraseChild(indexOf(child));
    } else {
        child->removeFromParent();
        // Its listeners may have ended it, or given it another parent.
        if (child->isDisposed() || child->mParent) return;
    }
    mChildren.insert(static_cast<std::size_t>(std::clamp(index, 0, numChildren())), std::move(held));
    child->mParent = this;
    markChanged();
    if (mOnStage && !onlyMoved) child->enterStage();
}

void Container::removeChild(DisplayObject* child) {
    if (child && child->mParent == this) takeOut(child, false);
}

void Container::takeOut(DisplayObject* child, bool aloneLeaves) {
    if (aloneLeaves) {
        child->DisplayObject::leaveStage();
    } else {
        child->leaveStage();
    }
    markChanged();
    if (child->mParent == this) {
        child->mParent = nullptr;
        eraseChild(indexOf(child));
    } else if (child->mParent && child->mParent->mOnStage) {
        // A listener moved it elsewhere while it was leaving.
        child->enterStage();
    }
}

void Container::removeChildren() {
    ChildList::Walk walk(mChildren);
    while (DisplayObject* child = walk.next()) removeChild(child);
}

void Container::disposeChildren() {
    // Every child goes from the bottom: the list closes up its emptied slots once, after the loop.
    ChildList::Walk walk(mChildren);
    while (DisplayObject* child = walk.next()) {
        if (child->mParent != this) continue;
        // The child alone hears now that it leaves the stage; what lies inside it hears so as it is disposed in turn,
        // so that a tree being disposed is gone through once rather than once for each level above each object.
        takeOut(child, true);
        child->dispose();
    }
}

void Container::eraseChild(int index) {
    mChildren.erase(static_cast<std::size_t>(index));
}

DisplayObject* Container::childAt(int index) const {
    return index >= 0 && index < numChildren() ? mChildren[static_cast<std::size_t>(index)].get() : nullptr;
}

DisplayObject* Container::childByName(std::string_view name) const {
    const auto found = std::find_if(mChildren.begin(), mChildren.end(),
                                    [&](const Ref<DisplayObject>& child) { return child->name() == name; });
    return found == mChildren.end() ? nullptr : found->get();
}

int Container::indexOf(const DisplayObject* child) const {
    // A plain loop, since most searches end at once: a child taken out from the bottom, as disposing does, is first.
    const Ref<DisplayObject>* const children = mChildren.begin();
    const int count = numChildren();
    for (int i = 0; i < count; ++i) {
        if (children[i].get() == child) return i;
    }
    return -1;
}

bool Container::contains(const DisplayObject* object) const {
    while (object && object != this) object = object->mParent;
    return object != nullptr;
}

void Container::sortChildren(const std::function<bool(const DisplayObject*, const DisplayObject*)>& isBehind) {
    mChildren.sort(isBehind);
    markChanged();
}

void Container::setClipRect(std::optional<Rect> rect) {
    if (clipRect() == rect) return;
    if (rect || mRare) rare().clip = rect ? std::make_unique<const Rect>(*rect) : nullptr;
    markChanged();
}

Rect Container::localBounds() const {
    Rect all;
    for (int i = 0; i < numChildren(); ++i) all = all.united(childAt(i)->bounds());
    return clip() ? all.intersected(*clip()) : all;
}

DisplayObject* Container::hitTest(Point local) {
    if (!mVisible || !mTouchable || (clip() && !clip()->contains(local))) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = childAt(i);
        if (!child || !child->mVisible || !child->mTouchable) continue;
        if (DisplayObject* hit = child->hitTest(child->transform().inverted().apply(local))) return hit;
    }
    return nullptr;
}

void Container::draw(Painter& painter) {
    if (const Rect* rect = clip(); rect && !painter.clip(*rect)) return;
    for (std::size_t i = painter.firstChildShown(*this); i < mChildren.size(); ++i) painter.drawChild(*mChildren[i]);
}

void Container::enterStage() {
    if (mOnStage) return;
    DisplayObject::enterStage();
    ChildList::Walk walk(mChildren);
    while (DisplayObject* child = walk.next()) {
        if (mOnStage && child->mParent == this) child->enterStage();
    }
}

void Container::leaveStage() {
    if (!mOnStage || mLeavingStage) return;
    DisplayObject::leaveStage();
    ChildList::Walk walk(mChildren);
    while (DisplayObject* child = walk.next()) {
        if (!mOnStage && child->mParent == this) child->leaveStage();
    }
}

void Container::onDispose() {
    // Only the container itself hears now that it leaves the stage. Each child hears it just before it is disposed, in
    // the same pass, while the container is still where it was, so that a large container's children are gone
    // through once instead of twice.
    DisplayObject::leaveStage();
    disposeChildren();
    // Let go of the list's storage while it is still in the cache, rather than when the container is destroyed.
    if (numChildren() == 0) mChildren.release();
    removeFromParent();
    DisplayObject::onDispose();
}
