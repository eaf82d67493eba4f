/*
 * Answers questions of date for the hub from the configuration and times it is handed. The caller
 * supplies `now`, and phases given in minutes are turned into milliseconds before they are
 * compared.
 */
#include "screens/hub/time_windows.h"

#include <cmath>

#include "core/clock.h"
#include "rules/activity_schedule.h"

namespace {

constexpr int kGuildWarRounds = 7;

}  // namespace

bool TimeWindows::isGuildWarSignUp(const Value& timing, double now) {
    const auto span = [&timing](const char* phase) { return timing[phase].number() * Clock::kMinuteMs; };
    // Before the first cycle this is 0 or less, and so in no window.
    const double elapsed = std::fmod(now - timing["start_time"].number(), span("cycle"));
    const auto within = [elapsed](double start, double length) { return elapsed > start && elapsed < start + length; };

    if (within(0, span("guild_sign_up"))) return true;
    const double firstRound = span("guild_sign_up") + span("match");
    // Each round opens with its sign-up. With 90 minutes before the first round and rounds of 30,
    // the second sign-up starts at minute 120.
    const double round = span("member_sign_up") + span("get_ready") + span("fight") + span("interval");
    for (int number = 0; number < kGuildWarRounds; ++number) {
        if (within(firstRound + number * round, span("member_sign_up"))) return true;
    }
    return false;
}

std::string TimeWindows::firstActivity(const Value& activities, double zoneOpening, double playerStart, double now) {
    for (const Value& id : activities["fun_control"].elements()) {
        const Rules::ActivityClock clock{
            .ploy = activities, .nowMs = now, .zoneOpeningMs = zoneOpening, .createdMs = playerStart};
        // The configured order decides. Only "rank" has to pass a test; another id is returned as
        // soon as it is reached.
        if (id != "rank" || Rules::isRankRaceShown(clock)) return id.text();
    }
    return {};
}
