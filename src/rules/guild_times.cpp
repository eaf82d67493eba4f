/*
 * Turns the configured durations into absolute instants and answers from them what is open now and
 * what comes next. The war's timing is first converted to milliseconds, then laid out as a
 * timetable for one instant; the countdown and the sign-up check only read that timetable. The
 * boss window is separate and needs just its own settings and the clock.
 */
#include "rules/guild_times.h"
#include "core/clock.h"

#include <cmath>

namespace Rules {

namespace {

using Clock::kDayMs;
using Clock::kHourMs;
using Clock::kMinuteMs;

}  // namespace

GuildWarTiming GuildWarTiming::fromTable(const Value& time) {
    const auto minutes = [&time](const char* key) { return time[key].numberOr(0) * kMinuteMs; };
    // The anchor is taken as it stands, while the other entries are minutes and get converted. A
    // missing entry counts as 0.
    return {.anchorMs = time["start_time"].numberOr(0),
            .cycle = minutes("cycle"),
            .guildSignUp = minutes("guild_sign_up"),
            .match = minutes("match"),
            .memberSignUp = minutes("member_sign_up"),
            .getReady = minutes("get_ready"),
            .fight = minutes("fight"),
            .interval = minutes("interval")};
}

GuildWarTimetable guildWarTimetable(const GuildWarTiming& timing, double nowMs) {
    GuildWarTimetable table;
    // The remainder takes the sign of the dividend, so before the anchor this aligns on the first start ahead.
    const double offset = timing.cycle > 0 ? std::fmod(nowMs - timing.anchorMs, timing.cycle) : 0;
    // With an anchor of 1000 and a cycle of 100, 1250 gives the start 1200. Before the anchor, 850
    // leaves a remainder of -50 and gives 900.
    const double start = nowMs - offset;
    const double firstSignUp = start + timing.guildSignUp + timing.match;
    table.fightStart = start;
    table.guildSignUpEnd = start + timing.guildSignUp;
    for (int bout = 0; bout < kGuildWarBouts; ++bout) {
        const double opens = firstSignUp + bout * timing.bout();
        table.memberSignUps[bout] = {opens, opens + timing.memberSignUp};
    }
    // Seven bouts but six intervals, so the war ends with the last fight.
    table.fightOver = firstSignUp + kGuildWarBouts * (timing.memberSignUp + timing.getReady + timing.fight) +
                      (kGuildWarBouts - 1) * timing.interval;
    table.nextGame = start + timing.cycle;
    // Needs the start and the end of the last fight, so both are set before this.
    if (table.isRunning(nowMs)) {
        table.bout = 1;
        for (int bout = 2; bout <= kGuildWarBouts; ++bout) {
            // A bout begins with its member sign-up, so an interval still belongs to the bout
            // before it, and bout 1 also covers the guild sign-up and the match.
            if (nowMs >= table.memberSignUps[bout - 1].start) table.bout = bout;
        }
    }
    return table;
}

GuildWarCountdown guildWarCountdown(const GuildWarTimetable& table, double nowMs) {
    const auto until = [nowMs](std::string kind, double target) {
        return GuildWarCountdown{std::move(kind), target - nowMs};
    };
    if (!table.isRunning(nowMs)) {
        // The table's start lies ahead only before the anchor; otherwise this war is over and the
        // next one counts.
        return until("NextGameTime", table.fightStart > nowMs ? table.fightStart : table.nextGame);
    }
    if (nowMs < table.guildSignUpEnd) return until("GuildBMTime", table.guildSignUpEnd);
    for (const GuildWarWindow& window : table.memberSignUps) {
        if (window.holds(nowMs)) return until("MemberBMTime", window.end);
    }
    // Expects the instant that the table was built for: a running war has a bout of at least 1,
    // which keeps this index valid.
    const GuildWarWindow& current = table.memberSignUps[table.bout - 1];
    if (nowMs >= current.end) {
        if (table.bout == kGuildWarBouts) return until("", table.nextGame);
        // Bouts count from 1 and the array from 0, so the bout's own number is the index of the
        // following one.
        return until("NextMemberBMTime2", table.memberSignUps[table.bout].start);
    }
    // Left for the match of bout 1, since later bouts are only current once their sign-up has
    // opened.
    return until("NextMemberBMTime", current.start);
}

bool isGuildWarSignUp(const GuildWarTimetable& table, double nowMs) {
    if (nowMs >= table.fightStart && nowMs < table.guildSignUpEnd) return true;
    for (const GuildWarWindow& window : table.memberSignUps) {
        if (window.holds(nowMs)) return true;
    }
    return false;
}

GuildBossWindow guildBossWindow(const Value& boss, double nowMs) {
    GuildBossWindow window{.nowMs = std::ceil(nowMs)};
    const Value first = boss["open_times"][0];
    // Without a first opening time the window stays closed, with both its ends 0.
    if (!first.isArray()) return window;
    const double day = std::floor(window.nowMs / kDayMs) * kDayMs;
    window.startMs = day + first[0].number() * kHourMs + first[1].number() * kMinuteMs;
    window.endMs = window.startMs + boss["duration"].numberOr(0) * kMinuteMs;
    window.can = window.nowMs >= window.startMs && window.nowMs < window.endMs;
    return window;
}

}  // namespace Rules
