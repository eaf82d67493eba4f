#pragma once

#include "platform/controls/pop_up_manager.h"

/// An alert with a rule of its own about the taps that close it. Any other is closed by a tap outside it.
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
class AlertQueue : public PopUpContentManager {
public:
    /// Closes the shown alert, then shows this one, over a dark overlay when it is modal.
    void addOne(DisplayObject* alert, bool modal = false);
    /// Disposes the shown alert.
    void close() override;

    /// When false, no tap closes an alert or moves the queue.
    bool isRandomTouchClose = true;

protected:
    void onStageTouch(TouchEvent& touch) override;
    void onBackKey() override;

private:
    Alert::TapRule tapRule() const;
    bool mayClose() const;

    /// The alert that was shown when the present touch began. One touch acts on no other.
    Weak<DisplayObject> mTouchedAlert;
    double lastTime = 0;
};
