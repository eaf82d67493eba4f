#include "net/server_clock.h"

#include <algorithm>
#include <optional>

#include "core/clock.h"
#include "core/log.h"

namespace SendAndSelect {

double $systemTimer_nowSecond = 0;
std::function<void()> $serviceTimeCallFunBySec;

namespace {

std::optional<double> nextTickMs;
/// While paused, the moment from which the clock has stood still.
std::optional<double> stoppedAtMs;

}  // namespace

void setSystem(double seconds) {
    $systemTimer_nowSecond = seconds;
    if (!nextTickMs) nextTickMs = Clock::steadyMs() + Clock::kSecondMs;
    // A reply that arrives in the background already includes the time away so far.
    if (stoppedAtMs) stoppedAtMs = Clock::steadyMs();
}

void pauseClock() {
    if (!stoppedAtMs) stoppedAtMs = Clock::steadyMs();
}

void resumeClock() {
    const auto stoppedAt = std::exchange(stoppedAtMs, std::nullopt);
    if (!stoppedAt || !nextTickMs) return;
    const double now = Clock::steadyMs();
    $systemTimer_nowSecond += std::max(0.0, (now - *stoppedAt) / Clock::kSecondMs - 1);
    while (*nextTickMs <= now) *nextTickMs += Clock::kSecondMs;
}

void tickClock() {
    while (nextTickMs && !stoppedAtMs && *nextTickMs <= Clock::steadyMs()) {
        *nextTickMs += Clock::kSecondMs;
        $systemTimer_nowSecond += 1;
        // A copy, because the hook may replace itself.
        if (const auto hook = $serviceTimeCallFunBySec) Log::guarded("server clock hook", hook);
    }
}

void resetClock() {
    $systemTimer_nowSecond = 0;
    $serviceTimeCallFunBySec = nullptr;
    nextTickMs.reset();
    stoppedAtMs.reset();
}

}  // namespace SendAndSelect
