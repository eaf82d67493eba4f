/*
 * Works out the peak's calendar from one list of settings, and answers what a place or uid means
 * for squads and robots. The list holds the start at place 2, the cycle's days at 3 and the closed
 * hours at 4. isClosed and secondsUntilClosed both build on intoCycle, so they must change
 * together.
 */
#include "rules/peak.h"

#include <cmath>

#include "core/numbers.h"

namespace Rules {

namespace {

constexpr double kHour = 3600, kDay = 24 * kHour;

/// A key's lower and upper place; a single place is both.
std::pair<double, double> placesOf(std::string_view key) {
    const auto dash = key.find('-');
    if (dash == std::string_view::npos) return {textToNumber(key), textToNumber(key)};
    return {textToNumber(key.substr(0, dash)), textToNumber(key.substr(dash + 1))};
}

}  // namespace

double PeakSchedule::cycleSeconds() const {
    return kDay * mList[3].number();
}

double PeakSchedule::closedSeconds() const {
    return kHour * mList[4].number();
}

double PeakSchedule::firstCycleEnd() const {
    return secondsOf(mList[2]) + cycleSeconds();
}

double PeakSchedule::intoCycle(double now) const {
    return std::fmod(now - secondsOf(mList[2]), cycleSeconds());
}

// With a cycle of 7 days and 24 closed hours, 530000 s into it 74800 s are left, fewer than 86400,
// so it is closed.
bool PeakSchedule::isClosed(double now) const {
    return cycleSeconds() - intoCycle(now) < closedSeconds();
}

double PeakSchedule::secondsUntilClosed(double now) const {
    return cycleSeconds() - intoCycle(now) - closedSeconds();
}

int hiddenSquads(const Value& hideTeam, int rank) {
    int hidden = 0;
    for (const auto& [key, count] : hideTeam.members()) {
        const auto [lowest, highest] = placesOf(key);
        // Where ranges overlap, the last matching key decides.
        if (rank >= lowest && rank <= highest) hidden = count.integer();
    }
    return hidden;
}

bool isSquadHidden(int hidden, int squad) {
    if (hidden < 1 || hidden > PeakSchedule::kSquads) return false;
    // With 1 hidden only squad 2 is face down, with 3 all are; a figure outside 1 to 3 hides none.
    return squad >= PeakSchedule::kSquads - hidden;
}

int robotWins(const Value& constants, int rank) {
    return Tools::toInt(std::pow(constants[0].number() / (rank + constants[1].number()), constants[2].number()) +
                        constants[3].number());
}

bool isRobotId(std::string_view uid) {
    return uid.find('r') != std::string_view::npos;
}

}  // namespace Rules
