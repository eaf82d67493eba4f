#pragma once

#include <memory>
#include <string>

#include "platform/render/blend.h"
#include "platform/scene/child_list.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_events.h"

class Container;
class Filter;
class Painter;

/// Anything in the scene. Its parent owns it; disposing it takes it off its parent and ends its listeners, timers and
/// tweens. Lengths are stage pixels, y grows downward, and angles are radians, clockwise.
class DisplayObject : public EventDispatcher {
public:
    ~DisplayObject() override = default;

    static void* operator new(std::size_t size) { return ObjectPool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::release(block, size); }

    double x() const { return mPosition.x; }
    double y() const { return mPosition.y; }
    Point position() const { return mPosition; }
    void setX(double x) { setPosition(x, y()); }
    void setY(double y) { setPosition(x(), y); }
    void setPosition(double x, double y);
    void setPosition(Point position) { setPosition(position.x, position.y); }
    void moveBy(double dx, double dy) { setPosition(x() + dx, y() + dy); }
    /// Moves the object so that the middle of its bounds lies at this place in its parent.
    void centerAt(Point center);
    void centerX(double x);
    void centerY(double y);

    /// The point of the object's own space that sits at its position, and about which it scales and turns.
    Point pivot() const { return mRare ? mRare->pivot : Point{}; }
    void setPivot(double x, double y);
    void centerPivot();

    double scaleX() const { return mScale.x; }
    double scaleY() const { return mScale.y; }
    void setScaleX(double scale) { setScale(scale, scaleY()); }
    void setScaleY(double scale) { setScale(scaleX(), scale); }
    void setScale(double scale) { setScale(scale, scale); }
    void setScale(double scaleX, double scaleY);
    double rotation() const { return mRare ? mRare->rotation : 0; }
    void setRotation(double radians);
    Point skew() const { return mRare ? mRare->skew : Point{}; }
    void setSkew(double x, double y);

    /// The size of the bounds in the parent's space. Setting one scales the object, unless it lays itself out.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    void setSize(double width, double height);

    double alpha() const { return mAlpha; }
    /// Clamped to 0..1. An object of alpha 0 still takes touches.
    void setAlpha(double alpha);
    bool visible() const { return mVisible; }
    void setVisible(bool visible);
    /// Says that the object paints every pixel of its bounds opaquely. While one such object lies over all of the
    /// picture, upright and at full opacity, with nothing above it that fades, filters or clips it, nothing drawn
    /// before it is drawn: it would only be painted over.
    bool coversBeneath() const { return mCoversBeneath; }
    void setCoversBeneath(bool covers);
    bool touchable() const { return mTouchable; }
    /// When false, touches pass through the object and everything in it.
    void setTouchable(bool touchable) { mTouchable = touchable; }
    Blend blend() const { return mRare ? mRare->blend : Blend{}; }
    void setBlend(Blend blend);
    const std::shared_ptr<const Filter>& filter() const;
    void setFilter(std::shared_ptr<const Filter> filter);

    const std::string& name() const;
    void setName(std::string name);
    /// The words that the object shows, if any, so that it can be found by them.
    virtual std::string shownText() const { return {}; }

    Container* parent() const { return mParent; }
    bool isOnStage() const { return mOnStage; }
    void removeFromParent();

    /// From the object's own space to its parent's.
    Matrix transform() const;
    /// From the object's own space to another's; null is the root's.
    Matrix transformTo(const DisplayObject* space) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    virtual Rect localBounds() const = 0;
    virtual Rect boundsIn(const DisplayObject* space) const;
    /// In the parent's space.
    Rect bounds() const;
    /// The topmost visible, touchable object at a point of this object's own space.
    virtual DisplayObject* hitTest(Point local);

    /// Calls a handler, which takes a `TouchEvent&` or nothing, when a touch that began on this object ends.
    template <class OwnerType, class Handler>
    void onTouchEnded(OwnerType* owner, Handler handler) {
        on(Events::kTouch, owner, [owner, handler](TouchEvent& touch) mutable {
            if (touch.ended()) callWithTouch(owner, handler, touch);
        });
    }

    /// Draws the object in its own space.
    virtual void draw(Painter& painter) = 0;

    /// Runs `onLayout` at once if it was requested. For getters whose answer depends on it.
    void layOutNow();
    /// The same for all objects. The host calls it at every step and before every picture.
    static void layOutAll();

protected:
    DisplayObject();
    /// Run just before the listeners of `kAddedToStage` and `kRemovedFromStage`.
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}
    /// Says that the object looks different now, so that the next frame is drawn.
    void markChanged() {
        if (mOnStage) markStageChanged();
    }
    /// Asks for one call of `onLayout` before the next picture or the end of the step, on the stage or off it.
    void requestLayout();
    virtual void onLayout() {}

    EventDispatcher* bubbleParent() const override;
    void onListenerAdded(std::string_view name) override;
    void onDispose() override;

private:
    friend class Container;
    friend class Stage;

    template <class OwnerType, class Handler>
    static void callWithTouch([[maybe_unused]] OwnerType* owner, Handler& handler, [[maybe_unused]] TouchEvent& touch) {
        if constexpr (std::is_invocable_v<Handler&, TouchEvent&>) {
            handler(touch);
        } else if constexpr (std::is_invocable_v<Handler&>) {
            handler();
        } else if constexpr (std::is_invocable_v<Handler&, OwnerType*, TouchEvent&>) {
            (owner->*handler)(touch);
        } else {
            (owner->*handler)();
        }
    }

    void markStageChanged();

    /// Tell the object and all below it.
    virtual void enterStage();
    virtual void leaveStage();

    /// What most objects keep as they were made, held apart so that every object stays small: disposing or drawing
    /// a large tree then goes through fewer cache lines.
    struct Rare {
        static void* operator new(std::size_t size) { return ObjectPool::allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::release(block, size); }

        Point pivot;
        Point skew;
        double rotation = 0;
        Blend blend;
        std::shared_ptr<const Filter> filter;
        std::string name;
        /// A container's clipping rectangle.
        std::unique_ptr<const Rect> clip;
    };
    Rare& rare();

    // What disposing and destroying an object read comes first, in 64 bytes, a cache line's worth: a container's
    // children among it, and nothing that few objects set.
    Container* mParent = nullptr;
    std::unique_ptr<Rare> mRare;
    bool mVisible = true;
    bool mTouchable = true;
    bool mOnStage = false;
    bool mLeavingStage = false;
    bool mNeedsLayout = false;
    bool mWantsFrames = false;
    bool mGetsFrames = false;
    bool mCoversBeneath = false;
    /// A container's children, held here rather than by the container so that they lie in that line too; every other
    /// object leaves it empty, so that it holds one pointer.
    ChildList mChildren;
    Point mPosition;
    Point mScale{1, 1};
    double mAlpha = 1;
};
