#pragma once

#include "platform/controls/control.h"

namespace Events {
/// The scroll position changed.
inline constexpr std::string_view kScroll = "scroll";
/// A drag, throw or animated scroll has come to rest.
inline constexpr std::string_view kScrollComplete = "scrollComplete";
}  // namespace Events

/// A thumb along a scroller's right edge, which shows while the content moves.
class ScrollBar : public Container {
public:
    /// The thumb's height at this moment is its least.
    ScrollBar(DisplayObject* thumb, double inset);

    void place(Size view, double position, double maxPosition);

private:
    Ref<DisplayObject> mThumb;
    double mInset;
    double mLeastLength;
};

/// A clipped view of a longer content layer that is dragged, thrown or wheeled along one axis. It is the base of `List`
/// and `ScrollContainer`. The content always stands on whole units.
class Scroller : public Control {
public:
    Container* content() const { return mContent; }

    /// From 0 to `maxScrollPosition`, and beyond while an elastic edge is stretched.
    double scrollPosition() const { return mPosition; }
    double maxScrollPosition();
    /// The position is kept within the content as it is at the next layout, so `scrollTo(kInfinity)` goes to the end.
    void scrollTo(double position, double seconds = 0);
    void stopScrolling();
    /// True from the moment a press becomes a drag until the content rests. A drag cancels the touch for the
    /// objects in the content.
    bool isScrolling() const { return mMotion != Motion::none; }

    /// The nearest scroller around an object, or null.
    static Scroller* around(const DisplayObject* object);

    void setScrollBar(ScrollBar* bar);
    /// All on at first. A scroller that is not scrollable moves only by `scrollTo`.
    void setScrollable(bool scrollable) { mScrollable = scrollable; }
    void setElasticEdges(bool elastic) { mElastic = elastic; }
    void setMomentum(bool momentum) { mMomentum = momentum; }
    void setClipContent(bool clip);

    DisplayObject* hitTest(Point local) override;

protected:
    Scroller();

    bool isHorizontal() const { return mHorizontal; }
    void setHorizontal(bool horizontal) { mHorizontal = horizontal; }
    double viewLength() const;
    /// Arranges the content for the current position, and returns its whole length.
    virtual double arrangeContent() = 0;
    /// Glides to a place that may move on the way.
    void glideAfter(std::function<double()> target, double seconds);
    /// Moves the position and any motion under way, because content before the view grew or shrank.
    void shiftPosition(double distance);

    void layOut() override;
    void onRemovedFromStage() override;

private:
    enum class Motion { none, dragged, thrown, gliding };
    struct Glide {
        double from = 0;
        double to = 0;
        double seconds = 0;
        double elapsed = 0;
        /// When set, it gives `to` anew at every step.
        std::function<double()> target;
    };

    void onTouch(const TouchEvent& touch);
    void startDrag();
    void drag(const TouchEvent& touch);
    void release();
    void onWheel(WheelEvent& wheel);
    void advance(const FrameEvent& frame);
    void advanceThrow(double seconds);
    void advanceGlide(double seconds);
    void glideTo(double position, double seconds);
    void setMotion(Motion motion);
    void moveTo(double position);
    double along(Point point) const { return mHorizontal ? point.x : point.y; }
    double clamped(double position) const;

    Ref<Container> mContent;
    Ref<ScrollBar> mBar;
    Scope mMotionScope;
    Motion mMotion = Motion::none;
    Glide mGlide;
    double mPosition = 0;
    double mMaxPosition = 0;
    double mReportedPosition = 0;
    /// Where the finger alone would have put the content, and the same at the last step.
    double mDragPosition = 0;
    double mSampledPosition = 0;
    double mVelocity = 0;
    /// Whether the running touch began here.
    bool mPressed = false;
    bool mHorizontal = false;
    bool mScrollable = true;
    bool mElastic = true;
    bool mMomentum = true;
    bool mClipContent = true;
};
