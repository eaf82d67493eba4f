// The hours that a long walk is moved on to: each timed feature in turn, a minute after it opens.

#include "drive/walk_calendar.h"
#include "core/clock.h"
#include "harness/server_process.h"
#include "rules/guild_times.h"

#include <gtest/gtest.h>

TEST(WalkCalendar, MovesOnToAMinuteAfterEachOpeningInTurnTheTimeToGetReadyForABoutAmongThem) {
    constexpr int kActs = 10000;
    ServerProcess server;
    const Value tables = server.tables();
    const auto timing = Rules::GuildWarTiming::fromTable(tables["association_simple"]["the_guild_pvp"]["time"]);
    WalkCalendar calendar(kActs);
    double now = server.clockMs();
    std::vector<std::string_view> windows;
    for (int act = 1; act <= kActs; ++act) {
        if (!calendar.isDue(act)) continue;
        const auto [window, ms] = calendar.next(tables, now);
        ASSERT_GT(ms, 0) << window;
        now += ms;
        windows.push_back(window);
        if (window != "a guild war bout's time to get ready") continue;
        // The time to get ready is ten minutes: the walk comes a minute or so after the member sign-up has closed.
        const Rules::GuildWarTimetable war = Rules::guildWarTimetable(timing, now);
        const double sinceItOpened = now - war.memberSignUps.at(war.bout - 1).end;
        EXPECT_GE(sinceItOpened, Clock::kMinuteMs);
        EXPECT_LT(sinceItOpened, 2 * Clock::kMinuteMs);
    }
    const std::vector<std::string_view> expected{"the zone boss",
                                                 "the guild boss",
                                                 "a tournament round's bets and flowers",
                                                 "the tournament's gifts",
                                                 "the guild war's guild sign-up",
                                                 "a guild war bout's member sign-up",
                                                 "a guild war bout's time to get ready",
                                                 "a guild war bout's fight"};
    EXPECT_EQ(windows, expected);
}
