#include "rules/utc_days.h"

#include <cmath>
#include <cstdlib>

#include "core/clock.h"

namespace Rules {

long long utcDayNumber(double ms) {
    return static_cast<long long>(std::floor(ms / Clock::kDayMs));
}

bool isSameUtcDay(double a, double b) {
    return a > 0 && b > 0 && utcDayNumber(a) == utcDayNumber(b);
}

bool isPrevUtcDay(double a, double b) {
    // Day numbers, not local noons: a change of summer time makes no day 25 hours long here.
    return a > 0 && b > 0 && std::llabs(utcDayNumber(a) - utcDayNumber(b)) == 1;
}

}  // namespace Rules
