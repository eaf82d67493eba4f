#pragma once

#include <functional>

#include "platform/animation/animation_clock.h"

/// A repeating call that can be stopped and started again. Hold it as a member: it ends with its owner or with itself.
///
///     Timer mBlink{this, 0.5, [this] { mCaret->setVisible(!mCaret->visible()); }};
class Timer {
public:
    /// It calls `repeatCount` times after each start, or for ever when that is 0. It waits for `start`.
    Timer(const Owner* owner, double seconds, std::function<void()> callback, int repeatCount = 0);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    /// Does nothing while it runs.
    void start();
    /// Starts with a whole interval ahead, running or not.
    void restart();
    void stop();
    bool running() const;

    /// Takes effect at the next start.
    void setInterval(double seconds) { mSeconds = seconds; }

private:
    const Owner* mOwner;
    double mSeconds;
    std::function<void()> mCallback;
    int mRepeatCount;
    Weak<Animation> mRun;
};
