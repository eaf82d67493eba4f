/*
 * Places an instant within the war and prices or sorts what depends on it. The phase search takes
 * the war's start from the timetable, finds the round that holds the instant, and then tries each
 * step's span within that round. Round starts and step spans build on the same durations, so a
 * change to a bout's make-up has to reach both. Inspire prices and divisions depend on
 * configuration alone.
 */
#include "rules/guild_war.h"

#include <cmath>

#include "core/numbers.h"

namespace Rules {

namespace {

constexpr int kSeventh = 7;

/// Strictly inside.
bool within(double from, double to, double nowMs) {
    return from < nowMs && nowMs < to;
}

}  // namespace

double guildWarRoundStart(const GuildWarTiming& timing, double windowStart, int round) {
    if (round <= 1) return windowStart;
    // Round 2 starts one whole bout after the first member sign-up, not after the war's start.
    return windowStart + timing.guildSignUp + timing.match + (round - 1) * timing.bout();
}

GuildWarWindow guildWarStepSpan(const GuildWarTiming& timing, double windowStart, int round, int step) {
    // Round 1 starts with the guild sign-up, so its member sign-up has to be worked out apart; in
    // later rounds the two coincide.
    const double signUp =
        round == 1 ? windowStart + timing.guildSignUp + timing.match : guildWarRoundStart(timing, windowStart, round);
    switch (step) {
        case kGuildSignUp:
            if (round != 1) return {};
            return {windowStart, windowStart + timing.guildSignUp};
        case kMatch:
            if (round != 1) return {};
            return {windowStart + timing.guildSignUp, signUp};
        case kMemberSignUp: return {signUp, signUp + timing.memberSignUp};
        case kGetReady: return {signUp + timing.memberSignUp, signUp + timing.memberSignUp + timing.getReady};
        case kFight: {
            const double from = signUp + timing.memberSignUp + timing.getReady;
            return {from, from + timing.fight};
        }
        case kInterval: {
            if (round >= kGuildWarBouts) return {};
            const double from = signUp + timing.memberSignUp + timing.getReady + timing.fight;
            return {from, from + timing.interval};
        }
        default: return {};
    }
}

GuildWarPhase guildWarPhase(const GuildWarTiming& timing, double nowMs) {
    // Before the anchor this start lies ahead, so no round matches and the phase stays 0, 0.
    const double window = guildWarTimetable(timing, nowMs).fightStart;
    GuildWarPhase phase;
    for (int round = 1; round <= kGuildWarBouts; ++round) {
        const double from = guildWarRoundStart(timing, window, round);
        // A round lasts until the next begins, its interval included; the last has none and ends
        // with its fight.
        const double to = round < kGuildWarBouts ? guildWarRoundStart(timing, window, round + 1)
                                                 : from + timing.memberSignUp + timing.getReady + timing.fight;
        if (within(from, to, nowMs)) phase.round = round;
    }
    if (phase.round == 0) return phase;
    for (int step = kGuildSignUp; step <= kInterval; ++step) {
        const GuildWarWindow span = guildWarStepSpan(timing, window, phase.round, step);
        if (span.end > span.start && within(span.start, span.end, nowMs)) phase.step = step;
    }
    return phase;
}

double guildWarInspireCost(const Value& useCoin, int made) {
    if (made <= 0) return std::ceil(useCoin[0].numberOr(0));
    const double c1 = useCoin[1].numberOr(0), c2 = useCoin[2].numberOr(0), c3 = useCoin[3].numberOr(0);
    const double c4 = useCoin[4].numberOr(0);
    const double n = made;
    // With prices [10, 20, 2, 5, 3] the first inspire costs 10, the next 20 + 3 = 23, then 40 + 3
    // + 5 = 48. The whole sum is rounded up once.
    return std::ceil(c1 * std::pow(c2, n - 1) + c4 + c3 * (n - 1));
}

int guildWarDivision(const Value& divisions, double warZone, bool openSeventh) {
    int open = 0;
    for (const auto& [key, pair] : divisions.members()) {
        const int division = cutToInt(textToNumber(key));
        const double low = pair[0].numberOr(0), high = pair[1].numberOr(0);
        if (warZone >= low && warZone <= high) return division;
        // Only remembered, so that a later division can still win. With 7 as [61, 70] and 8 as
        // [71, 80], war zone 75 gives 8, and 90 gives 7 if the seventh is open, else 0.
        if (openSeventh && division == kSeventh && warZone >= low) open = division;
    }
    return open;
}

}  // namespace Rules
