#pragma once

#include <optional>

#include "platform/scene/container.h"

namespace Events {
/// A control was given another width or height.
inline constexpr std::string_view kResize = "resize";
/// A control has been laid out on the stage for the first time.
inline constexpr std::string_view kCreationComplete = "creationComplete";
}  // namespace Events

/// A container with a size of its own, which arranges its parts once before the next picture however often it changed.
/// Setting its width or height does not scale it; until they are set, it is as large as `naturalSize` says.
class Control : public Container {
public:
    /// Before scaling.
    Size size() const;
    void setWidth(double width) override;
    void setHeight(double height) override;

    /// Asks for `layOut`. A control that is not on the stage waits until it is.
    void invalidate();
    /// Does a pending `layOut` now.
    void validate();

    Rect localBounds() const override;
    /// The control itself is hit anywhere in its rectangle where no child is.
    DisplayObject* hitTest(Point local) override;

protected:
    /// By default, from the origin to the right and lower edges of the children.
    virtual Size naturalSize() const;
    virtual void layOut() {}
    void onAddedToStage() override;

private:
    void onLayout() final;
    void resize(std::optional<double>& side, double length);

    std::optional<double> mWidth;
    std::optional<double> mHeight;
    bool mInvalid = true;
    bool mLayingOut = false;
    bool mCreated = false;
};

/// Follows the touches of a pressable object. A press is a tap when it ends on the object, unless it strayed further
/// than the tolerance or a scroller took the touch over.
class PressTracker {
public:
    explicit PressTracker(double tolerance = 0) : mTolerance(tolerance) {}

    /// True when this step completes a tap.
    bool follow(const TouchEvent& touch, const DisplayObject& object);
    bool isDown() const { return mDown; }
    void cancel() { mDown = false; }

private:
    double mTolerance;
    bool mDown = false;
};
