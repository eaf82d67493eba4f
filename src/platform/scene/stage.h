#pragma once

#include "platform/render/painter.h"
#include "platform/scene/container.h"

/// The root of everything shown. There is one at a time, made by the `Host`.
class Stage : public Container {
public:
    explicit Stage(Size size);
    ~Stage() override;

    /// Null while there is no host.
    static Stage* current();

    /// The logical size. The host fits it into the window, with bars where the shapes differ.
    Size size() const { return mSize; }
    void setStageSize(Size size);

    /// Drawn above all children and touched before them: for the start logos and system dialogs.
    Container* systemLayer() const { return mSystemLayer; }

    /// Delivers one step of a touch, given in stage coordinates.
    void touch(TouchPhase phase, Point position);
    /// Sends the rest of the running touch to `taker`. The object on which it began, and that one's parents below the
    /// taker, are told that it is cancelled; so they never see it end. With null, nobody gets the rest.
    void takeOverTouch(DisplayObject* taker);
    void wheel(Point position, Point notches);
    /// Sends `kEnterFrame` to all that listen for it.
    void advance(double seconds);

    /// The stage itself is hit where nothing else is.
    DisplayObject* hitTest(Point local) override;

    void draw(Painter& painter) override;

    /// True when anything on the stage has changed its looks since the last call.
    bool takeChanged();

protected:
    void onDispose() override;

private:
    friend class DisplayObject;

    void addFrameListener(DisplayObject* object);
    void addCover(DisplayObject* object);
    /// The way down to the last drawn of the objects that cover all drawn before them, or nothing when none does now.
    std::vector<Painter::CoverStep> topCoverPath(const Painter& painter);

    Size mSize;
    Ref<Container> mSystemLayer;
    std::vector<Weak<DisplayObject>> mFrameListeners;
    std::vector<Weak<DisplayObject>> mCovers;
    Weak<DisplayObject> mTouched;
    Point mTouchStart;
    Point mTouchPosition;
    bool mChanged = true;
};
