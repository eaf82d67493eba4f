#pragma once

#include "platform/scene/container.h"

/// An alert with rules of its own about the taps that close it. Any other display object is closed by a tap outside it.
class Alert {
public:
    virtual ~Alert() = default;

    enum class TapRule {
        /// Not yet, or only through its own controls.
        never,
        outside,
        /// Anywhere, but not within the first 800 ms: award cards, which a hasty finger would skip.
        unhurried,
    };
    virtual TapRule tapRule() const = 0;
};

/// Shows one alert at a time, centred above the root, and decides when a tap closes it. The overlay and a running
/// battle stand still meanwhile. Screens reach it through `Game::openPopUp`.
class AlertQueue : public Container {
public:
    AlertQueue();

    /// Null when none is shown.
    DisplayObject* getContent() const { return mContent; }
    bool isOpen() const { return mContent != nullptr; }
    /// Closes the shown alert, then shows this one, over a dark overlay when it is modal.
    void addOne(DisplayObject* content, bool modal = false);
    /// Disposes the shown alert.
    void close();

    /// When false, no tap closes an alert or moves the queue.
    bool isRandomTouchClose = true;

private:
    void onStageTouch(TouchEvent& touch);
    void onTap(const TouchEvent& touch);
    bool hitsContent(Point global) const;

    Ref<DisplayObject> mContent;
    /// The alert that was shown when the present touch began. One touch acts on no other.
    Weak<DisplayObject> mTouchedAlert;
    double lastTime = 0;
    /// Lasts as long as the present alert is shown.
    Scope mShowing;
};
