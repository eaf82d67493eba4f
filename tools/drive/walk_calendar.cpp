#include "drive/walk_calendar.h"

#include <algorithm>

#include "core/clock.h"
#include "rules/guild_times.h"
#include "rules/schedules.h"

namespace {

/// How finely the next opening is looked for, how far into it the clocks stop, and how far ahead it may lie.
constexpr double kLookEveryMs = 5 * Clock::kMinuteMs;
constexpr double kIntoTheWindowMs = Clock::kMinuteMs;
constexpr double kFurthestMs = 14 * Clock::kDayMs;

bool tournamentIn(const Value& tables, double ms, std::string_view phase) {
    const auto now = Rules::currentTournamentPhase(Rules::Tables(tables), ms / 1000);
    return now && now->time == phase;
}

Rules::GuildWarTiming guildWarTiming(const Value& tables) {
    return Rules::GuildWarTiming::fromTable(tables["association_simple"]["the_guild_pvp"]["time"]);
}

/// Between `from` and `to` after the end of a member sign-up of the war.
bool inABout(const Value& tables, double ms, double from, double to) {
    const Rules::GuildWarTimetable war = Rules::guildWarTimetable(guildWarTiming(tables), ms);
    return std::ranges::any_of(war.memberSignUps,
                               [&](const auto& window) { return ms >= window.end + from && ms < window.end + to; });
}

std::vector<WalkCalendar::Window> windows() {
    return {
        {"the zone boss",
         [](const Value& tables, double ms) { return Rules::BossSchedule(Rules::Tables(tables), ms / 1000).isOpen(); }},
        {"the guild boss",
         [](const Value& tables, double ms) {
             return Rules::guildBossWindow(tables["association_simple"]["guild_BOSS"], ms).can;
         }},
        // Bets and flowers are taken until a while before the round's fight.
        {"a tournament round's bets and flowers",
         [](const Value& tables, double ms) {
             const auto now = Rules::currentTournamentPhase(Rules::Tables(tables), ms / 1000);
             return now && now->time == "battle" && ms < now->fans;
         }},
        {"the tournament's gifts", [](const Value& tables, double ms) { return tournamentIn(tables, ms, "grant"); }},
        {"the guild war's guild sign-up",
         [](const Value& tables, double ms) {
             const Rules::GuildWarTimetable war = Rules::guildWarTimetable(guildWarTiming(tables), ms);
             return ms >= war.fightStart && ms < war.guildSignUpEnd;
         }},
        {"a guild war bout's member sign-up",
         [](const Value& tables, double ms) {
             const Rules::GuildWarTimetable war = Rules::guildWarTimetable(guildWarTiming(tables), ms);
             return std::ranges::any_of(war.memberSignUps, [ms](const auto& window) { return window.holds(ms); });
         }},
        // Between a bout's member sign-up and its fight, while the sides are inspired.
        {"a guild war bout's time to get ready",
         [](const Value& tables, double ms) { return inABout(tables, ms, 0, guildWarTiming(tables).getReady); }},
        {"a guild war bout's fight",
         [](const Value& tables, double ms) {
             const Rules::GuildWarTiming timing = guildWarTiming(tables);
             return inABout(tables, ms, timing.getReady, timing.getReady + timing.fight);
         }},
        // From the welfare's draw to its end, while the winning numbers' prizes are claimed.
        {"the welfare's claims",
         [](const Value& tables, double ms) {
             const Value welfare = tables["ploy_system_simple"]["welfare"];
             const double draw = welfare["start_time"].number() + welfare["duration"].number() * Clock::kMinuteMs;
             return ms >= draw && ms < welfare["end_time"].number();
         }},
    };
}

}  // namespace

WalkCalendar::WalkCalendar(int acts) : mWindows(windows()) {
    // A short walk plays on one day, or two.
    constexpr int kFewestActsBetween = 1000;
    mSpacing = std::max(kFewestActsBetween, acts / int(mWindows.size() + 1));
}

/// How far from `nowMs` the window next opens, a minute into it; 0 when it does not open within a fortnight. A window
/// that holds already is left for its next opening, since the walk is in it.
double WalkCalendar::nextOpening(const Window& window, const Value& tables, double nowMs) {
    double ahead = kLookEveryMs;
    while (ahead < kFurthestMs && window.holds(tables, nowMs + ahead)) ahead += kLookEveryMs;
    for (; ahead < kFurthestMs; ahead += kLookEveryMs) {
        if (!window.holds(tables, nowMs + ahead)) continue;
        // Back to its opening, since some windows, such as the time to get ready for a bout, are short.
        double opening = ahead;
        while (opening > Clock::kMinuteMs && window.holds(tables, nowMs + opening - Clock::kMinuteMs)) {
            opening -= Clock::kMinuteMs;
        }
        return opening + kIntoTheWindowMs;
    }
    return 0;
}

std::pair<std::string_view, double> WalkCalendar::next(const Value& tables, double nowMs) {
    // The soonest of those still to come, so that what follows from the day that the walk began, such as the bouts of
    // the war that a leader signed his guild up for, comes before what lies days ahead.
    std::size_t soonest = mNext;
    double soonestMs = 0;
    for (std::size_t i = mNext; i < mWindows.size(); ++i) {
        const double ms = nextOpening(mWindows[i], tables, nowMs);
        if (ms > 0 && (soonestMs == 0 || ms < soonestMs)) {
            soonest = i;
            soonestMs = ms;
        }
    }
    std::rotate(mWindows.begin() + mNext, mWindows.begin() + soonest, mWindows.begin() + soonest + 1);
    return {mWindows[mNext++].name, soonestMs};
}
