/*
 * Works out from the configuration tables and a given `now`, in seconds, which windows are open
 * and how long each wait is. The boss's entry times combine the day's windows with a delay for
 * each player. The tournament is laid out afresh as a list of phases on each call, in
 * milliseconds, and the lookups search that list. Free draws, the transform chance and activity
 * battles are reckoned in seconds from a stored or configured instant.
 */
#include "rules/schedules.h"

#include "core/clock.h"
#include "core/numbers.h"
#include "rules/player_record.h"

namespace Rules {

namespace {

constexpr double kDaySeconds = 24 * 3600;
constexpr int kEntryWaves = 7;
constexpr int kBattleRounds = 5;

double minutesToMs(const Value& minutes) {
    return minutes.number() * Clock::kMinuteMs;
}

/// The instant a cycle ends already belongs to the next one.
double cycleStart(double first, double length, double nowMs) {
    // The negated tests also catch NaN, and a length of 0 never reaches the division. Before the
    // first cycle the result lies in the future.
    if (!(length > 0) || !(nowMs > first)) return first;
    return first + std::floor((nowMs - first) / length) * length;
}

std::vector<TournamentPhase> currentCycle(const Tables& tables, double now) {
    const Value times = tables.simple("extreme")["time"];
    const double nowMs = now * 1000;
    const double length = minutesToMs(times["cycle"]);
    const double start = cycleStart(times["start_time"].number(), length, nowMs);

    std::vector<TournamentPhase> phases;
    double reached = start;
    const auto add = [&](std::string_view name, double end) -> TournamentPhase& {
        // Each phase starts where the last one ended, as `std::exchange` hands over the old
        // `reached` and stores the new end. The returned reference holds only until the next
        // `add`, which may move the vector's contents.
        phases.push_back({name, std::exchange(reached, end), end, end - nowMs});
        return phases.back();
    };
    add("signup", reached + minutesToMs(times["signup"]));
    add("audition", reached + minutesToMs(times["auditions"][0]));
    add("select_aud", reached + minutesToMs(times["select_aud"]));
    const Value battle = times["battle_time"];
    for (int round = 0; round < kBattleRounds; ++round) {
        TournamentPhase& phase = add("battle", reached + minutesToMs(battle[0]));
        phase.timeNum = round;
        phase.team = phase.start + minutesToMs(battle[1]);
        phase.fans = phase.start + minutesToMs(battle[2]);
    }
    // The last phase takes whatever the cycle has left, so the next cycle follows without a gap.
    add("grant", start + length);
    return phases;
}

}  // namespace

double BossSchedule::startToday(const Value& time) const {
    // Rounds down to midnight UTC: at 90000 s, [2, 30] gives 86400 + 7200 + 1800 = 95400.
    return std::floor(mNow / kDaySeconds) * kDaySeconds + time[0].number() * 3600 + time[1].number() * 60;
}

bool BossSchedule::isWithin(double minutes) const {
    const double nowMs = std::ceil(mNow * 1000);
    return std::ranges::any_of(mConfig["open_times"].elements(), [&](const Value& time) {
        const double start = startToday(time) * 1000;
        return start <= nowMs && nowMs < start + minutes * Clock::kMinuteMs;
    });
}

int BossSchedule::entryDelay(const Value& uid) const {
    // With as many waves as weekdays, the step from one week to the next also moves a player on by
    // one. A uid of 12 on weekday 3 gives 15 mod 7, wave 1.
    const double wave =
        std::fmod(static_cast<double>(uid.integer()) + CivilTime::utc(mNow * 1000).weekday, kEntryWaves);
    return cutToInt(wave * mConfig["delay_times"][0].number());
}

int BossSchedule::secondsToEntry(const Value& uid) const {
    std::optional<double> nearest;
    for (const Value& time : mConfig["open_times"].elements()) {
        const double wait = startToday(time) - std::ceil(mNow);
        // The nearest window is chosen by its own start, before the player's delay is added. At
        // 15:00, windows at 12:00 and 20:00 give -10800 and 18000, so the earlier one wins.
        if (!nearest || std::abs(wait) < std::abs(*nearest)) nearest = wait;
    }
    return nearest ? cutToInt(*nearest + entryDelay(uid)) : 0;
}

BossSchedule::Entry BossSchedule::entry(const Value& uid) const {
    const int wait = secondsToEntry(uid);
    if (wait > 0 && wait < mConfig["delay_times"][1].number()) return Entry::tooEarly;
    // Subtracting the wait cancels the delay, which leaves the seconds since the window began: a
    // delay of 120 and a wait of -480 give 600. Every wave therefore has the same closing time.
    if (entryDelay(uid) - wait > mConfig["max_alive_time"].number() * 60) return Entry::over;
    return Entry::allowed;
}

std::optional<TournamentPhase> tournamentPhase(const Tables& tables, double now, std::string_view name, int round) {
    for (const TournamentPhase& phase : currentCycle(tables, now)) {
        if (phase.time == name && (name != "battle" || phase.timeNum == round)) return phase;
    }
    return std::nullopt;
}

std::optional<TournamentPhase> currentTournamentPhase(const Tables& tables, double now) {
    for (const TournamentPhase& phase : currentCycle(tables, now)) {
        // Before the first cycle the phases all lie ahead, so none holds the instant.
        if (phase.holds(now * 1000)) return phase;
    }
    return std::nullopt;
}

double secondsToFreeDraw(const Tables& tables, const Value& player, int type, double now) {
    const Value last = player[PlayerRecord::attrs][type == 0 ? "wager_free_score" : "wager_free_coin"];
    return secondsOf(last) + tables.simple("wager_free")[type].number() * 60 - now;
}

bool isFreeDrawDue(const Tables& tables, const Value& player, int type, double now) {
    // Only type 0 has a daily allowance; other types depend on the wait alone.
    const bool allowed = type != 0 || player[PlayerRecord::records][PlayerRecord::free_wager_count].integer() <
                                          tables.draws().freeScoreDraws();
    return allowed && secondsToFreeDraw(tables, player, type, now) <= 0;
}

double morphSecondsLeft(const Tables& tables, const Value& player, double now) {
    // This is a position in "params", not a number of minutes.
    constexpr int kMinutesOpen = 4;
    const Value given = player[PlayerRecord::attrs][PlayerRecord::morph]["chance"];
    if (!given) return -1;
    return tables.table("ploy_system_simple")["morph"]["params"][kMinutesOpen].number() * 60 + secondsOf(given) - now;
}

ActivityTiming activityTiming(const Tables& tables, std::string_view battleId, double now) {
    const Value battle = tables.table("battle_ploy")[battleId];
    const double start = secondsOf(battle["start_time"]);
    const double cycle = battle["cycle"].number() * 60;
    const double elapsed = now - start;
    // `fmod` keeps the sign of `elapsed`, so this is negative before the start. With a start of
    // 1000, a cycle of 3600 and a duration of 600, 8500 gives 300 into the cycle, 300 to the end
    // and 3300 to the next opening.
    const double inCycle = std::fmod(elapsed, cycle);
    return {.moreS = inCycle,
            .endS = battle["duration"].number() * 60 - inCycle,
            .startS = elapsed > 0 ? cycle - inCycle : -elapsed,
            .rulerS = tables.simple("activity_show").number() * 60,
            .s = start,
            .e = secondsOf(battle["end_time"]),
            .now = now};
}

}  // namespace Rules
