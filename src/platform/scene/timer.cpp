/*
 * Runs a callback at an interval on the system animation clock; each restart first disposes of the
 * earlier run, so that two never go on together.
 */
#include "platform/scene/timer.h"

Timer::Timer(const Owner* owner, double seconds, std::function<void()> callback, int repeatCount)
    : mOwner(owner), mSeconds(seconds), mCallback(std::move(callback)), mRepeatCount(repeatCount) {}

Timer::~Timer() {
    stop();
}

void Timer::start() {
    if (!running()) restart();
}

void Timer::restart() {
    stop();
    mRun = AnimationClock::system().every(mOwner, mSeconds, mCallback, mRepeatCount);
}

void Timer::stop() {
    if (mRun) mRun->dispose();
}

bool Timer::running() const {
    return mRun && mRun->subject();
}
