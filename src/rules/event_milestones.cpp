/*
 * Plain arithmetic for event milestones, tier keys and discount figures, without state.
 */
#include "rules/event_milestones.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/numbers.h"

namespace Rules {

int cycledMilestoneClaimable(int count, int cycle, int threshold, int taken) {
    if (cycle <= 0) return 0;
    const int cycles = count / cycle;
    // A count of 250 with cycle 100 and threshold 50 has 2 full cycles and has just reached the
    // third milestone; with 1 taken, 2 remain.
    const int reached = cycles + (count >= cycles * cycle + threshold ? 1 : 0);
    return std::max(0, reached - taken);
}

int tierStart(std::string_view key) {
    return std::atoi(std::string(key.substr(0, key.find('-'))).c_str());
}

bool isLastTier(std::string_view key) {
    return key.find('-') == std::string_view::npos;
}

double discountFigure(double rebate) {
    return roundHalfUp((1 - rebate) * 100) / 10;
}

}  // namespace Rules
