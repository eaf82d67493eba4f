#include "rules/peak.h"

#include <cmath>

namespace Rules {

bool PeakSchedule::isClosed(double now) const {
    constexpr double kHour = 3600, kDay = 24 * kHour;
    const double cycle = kDay * mList[3].number();
    return cycle - std::fmod(now - secondsOf(mList[2]), cycle) < kHour * mList[4].number();
}

}  // namespace Rules
