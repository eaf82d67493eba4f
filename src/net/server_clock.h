#pragma once

#include <functional>

/// Game time. It is set by every reply and moved on once a second; every countdown and schedule compares with it.
namespace SendAndSelect {

/// The server's time in seconds since 1970; 0 until the first reply.
extern double $systemTimer_nowSecond;
/// Called after each tick, when set.
extern std::function<void()> $serviceTimeCallFunBySec;

inline double serverNowMs() {
    return $systemTimer_nowSecond * 1000;
}

/// Sets the clock, forward or back. The first call starts the ticks.
void setSystem(double seconds);

/// Stops the ticks while the application is in the background.
void pauseClock();
/// Lets them go on, and adds the time spent away less one second.
void resumeClock();

/// Counts the ticks that are due. `poll` calls it.
void tickClock();
void resetClock();

}  // namespace SendAndSelect
