/*
 * Checks the time windows of the guild war and the rank race against fixed moments, each passed in
 * as an argument. The cases sit on a bound or close to it, where an inclusive comparison or a
 * wrong cycle length would show.
 */
#include "screens/hub/time_windows.h"

#include "core/clock.h"
#include "core/json.h"

TEST(TimeWindows, GuildWarSignUpsAreOpenIntervalsOfEveryCycle) {
    const Value timing = Json::parse(R"({"start_time": {"$date": 600000000}, "cycle": 1000, "guild_sign_up": 100,
        "match": 20, "member_sign_up": 30, "get_ready": 5, "fight": 10, "interval": 15})");
    // 0, 100 and 150 are bounds and count as shut; 1 and 121 lie just inside their windows.
    const std::pair<double, bool> cases[] = {{-950, false}, {0, false},  {1, true},    {100, false}, {121, true},
                                             {150, false},  {481, true}, {541, false}, {2050, true}};
    for (const auto& [minute, open] : cases) {
        EXPECT_EQ(TimeWindows::isGuildWarSignUp(timing, 600000000 + minute * Clock::kMinuteMs), open) << minute;
    }
}

TEST(TimeWindows, TheRankRaceEndsByUtcDays) {
    const Value activities =
        Json::parse(R"({"fun_control": ["rank", "task"], "rank": {"rank_end": 7, "gift": {"rank_sort": [1, 2]}}})");
    const double firstDay = 20000 * Clock::kDayMs;
    // One second before the end of the given day, counted from 1. A single millisecond more is
    // already too late, both for the race on day 7 and for a player who starts on day 3.
    const auto lastSecondOf = [&](int days) { return firstDay + days * Clock::kDayMs - 1000; };
    const auto first = [&](double playerStart, double now) {
        return TimeWindows::firstActivity(activities, firstDay + 23 * Clock::kHourMs, playerStart, now);
    };
    EXPECT_EQ(first(lastSecondOf(3), lastSecondOf(7)), "rank");
    EXPECT_EQ(first(lastSecondOf(3), lastSecondOf(7) + 1), "task");
    EXPECT_EQ(first(lastSecondOf(3) + 1, lastSecondOf(4)), "task");
}
