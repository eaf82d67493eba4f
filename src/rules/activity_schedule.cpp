/*
 * Decides which activity tabs are open from a snapshot of the time, the player and the
 * configuration, and works out the days of the ranking races. The functions keep no state, so the
 * same snapshot gives the same answer. Windows are counted from the zone's opening day, from the
 * player's creation or from configured dates, and they differ in whether their first and last
 * instants belong to them.
 */
#include "rules/activity_schedule.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"

namespace Rules {
namespace {

constexpr double kLevelRaceGraceMs = Clock::kHourMs;

double ms(const Value& date) {
    return date.number();
}

// Either level is enough: with levels [30, 2], a player of level 10 and VIP level 2 passes.
bool reachesLevels(const ActivityClock& clock, const Value& levels) {
    return clock.level >= levels[0].integer() || clock.vipLevel >= levels[1].integer();
}

}  // namespace

double zoneOpeningDay(double zoneOpeningMs) {
    return std::floor(zoneOpeningMs / Clock::kDayMs) * Clock::kDayMs;
}

bool isRankRaceShown(const ActivityClock& clock) {
    const Value rank = clock.ploy["rank"];
    const double firstDay = zoneOpeningDay(clock.zoneOpeningMs);
    // Day 1 is the opening day itself, so 8 gives 23:59:59 of the seventh day after it. Anything
    // later within that last second is already outside.
    const auto lastSecondOf = [firstDay](double days) { return firstDay + days * Clock::kDayMs - Clock::kSecondMs; };
    const double races = rank["gift"]["rank_sort"].size();
    // Race k ends k + 1 days after the opening day began, so with 7 races the creation limit is
    // one second before day 8 is over.
    return clock.nowMs <= lastSecondOf(std::trunc(rank["rank_end"].number())) &&
           clock.createdMs <= lastSecondOf(races + 1);
}

// The days run from the creation instant, not from midnight: 3 days from noon end at noon, that
// instant included.
bool isGambleShown(const ActivityClock& clock) {
    return clock.nowMs <= clock.createdMs + clock.ploy["gamble"]["days"].number() * Clock::kDayMs;
}

double levelRaceEndMs(const Value& ploy, double createdMs) {
    return createdMs + ploy["rank_lv"]["end_time"].number() * Clock::kDayMs + kLevelRaceGraceMs;
}

bool isLevelRaceShown(const ActivityClock& clock) {
    return clock.nowMs < levelRaceEndMs(clock.ploy, clock.createdMs);
}

bool isRouletteShown(const ActivityClock& clock) {
    const Value roulette = clock.ploy["roulette"];
    return clock.nowMs >= ms(roulette["start_time"]) && clock.nowMs <= ms(roulette["end_time"]) &&
           clock.level >= roulette["start_lv"].number();
}

// The configured dates lose their fraction of a second but the present keeps its own: an end of
// 10,900 ms closes the tab at 10,000 ms.
bool isTimePayShown(const Value& timePay, double nowMs) {
    const double now = nowMs / Clock::kSecondMs;
    const double begin = std::trunc(ms(timePay["begin_time"]) / Clock::kSecondMs);
    const double end = std::trunc(ms(timePay["end_time"]) / Clock::kSecondMs);
    return now >= begin && now < end;
}

bool isWelfareShown(const ActivityClock& clock) {
    const Value welfare = clock.ploy["welfare"];
    const double now = clock.nowMs / Clock::kSecondMs;
    const double start = std::trunc(ms(welfare["start_time"]) / Clock::kSecondMs);
    const double end = std::trunc(ms(welfare["end_time"]) / Clock::kSecondMs);
    // The start is excluded and the end included, the reverse of isTimePayShown().
    return start < now && now <= end && reachesLevels(clock, welfare["start_lv"]);
}

bool isSpendRankShown(const ActivityClock& clock) {
    const Value spend = clock.ploy["spend_rank"];
    return ms(spend["start_time"]) <= clock.nowMs && clock.nowMs < ms(spend["end_time"]) &&
           reachesLevels(clock, spend["start_lv"]);
}

GroupBuyTab groupBuyTab(const ActivityClock& clock, const Value& flag) {
    const Value groupon = clock.ploy["groupon"];
    // A group buy that the configuration no longer describes is over, and the server is told so as after its end.
    if (!groupon.isObject()) return {.shown = false, .askToClose = true};
    const double start = ms(groupon["start_time"]);
    const double sellingEnds = start + groupon["duration"].number() * Clock::kMinuteMs;
    // Before the start the tab is hidden, but the server must not be told that the group buy is
    // over.
    if (clock.nowMs < start) return {};
    if (clock.nowMs >= ms(groupon["end_time"])) return {.shown = false, .askToClose = true};
    const bool selling =
        start < clock.nowMs && clock.nowMs < sellingEnds && clock.level >= groupon["start_lv"].integer();
    // Once selling has ended, and until `end_time`, only a flag equal to 1 keeps the tab. The flag
    // also shows it to a player below the starting level.
    return {.shown = selling || (flag.exists() && flag.looseEquals(1))};
}

RaceDay::State RaceDay::stateAt(double nowMs) const {
    if (nowMs < startMs) return State::notStarted;
    return nowMs < endMs ? State::running : State::ended;
}

std::vector<RaceDay> raceDays(const ActivityClock& clock) {
    const double firstDay = zoneOpeningDay(clock.zoneOpeningMs);
    std::vector<RaceDay> races;
    int index = 0;
    for (const Value& id : clock.ploy["rank"]["gift"]["rank_sort"].elements()) {
        RaceDay race{.id = id.text(), .index = index, .startMs = firstDay + (index + 1) * Clock::kDayMs};
        race.endMs = race.startMs + Clock::kDayMs;
        // The index advances before the test, so a race left out does not shift the number or the
        // day of those after it.
        ++index;
        // The race at index 2 runs from day 3 to day 4 after the opening day began: it is listed
        // once day 2 has passed, for players created before day 4. Ended races stay listed.
        if (clock.createdMs < race.endMs && clock.nowMs > race.startMs - Clock::kDayMs) races.push_back(race);
    }
    std::ranges::reverse(races);
    return races;
}

}  // namespace Rules
