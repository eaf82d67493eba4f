// The hours that a long walk is moved on to: each timed feature in turn, the soonest first, a minute after it opens.

#include "drive/walk_calendar.h"
#include "core/clock.h"
#include "harness/server_process.h"
#include "rules/guild_times.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kZoneBoss = "the zone boss", kGuildBoss = "the guild boss",
                           kBets = "a tournament round's bets and flowers", kGifts = "the tournament's gifts",
                           kGuildSignUp = "the guild war's guild sign-up",
                           kMemberSignUp = "a guild war bout's member sign-up",
                           kGetReady = "a guild war bout's time to get ready", kFight = "a guild war bout's fight",
                           kWelfareClaims = "the welfare's claims";

struct Walk {
    const char* who;
    /// Moves the server on to where the walk begins.
    void (*begin)(ServerProcess&, const Rules::GuildWarTiming&);
    std::vector<std::string_view> windows;
    /// Whether the bouts that it is moved to are those of the war whose sign-up it began in.
    bool boutsOfItsWar = false;
};

}  // namespace

TEST(WalkCalendar, MovesOnToAMinuteAfterTheSoonestOpeningOfEachWindowInTurn) {
    constexpr int kActs = 10000;
    const Walk walks[] = {
        {"a player who comes on the server's first day, after the war's bouts of that week",
         [](ServerProcess&, const Rules::GuildWarTiming&) {},
         {kZoneBoss, kGuildBoss, kWelfareClaims, kBets, kGifts, kGuildSignUp, kMemberSignUp, kGetReady, kFight}},
        // A leader signs his guild up in the sign-up that he comes back in, and the bouts that follow are his guild's.
        {"a leader who comes back an hour into the war's guild sign-up",
         [](ServerProcess& server, const Rules::GuildWarTiming& timing) {
             const Rules::GuildWarTimetable war = Rules::guildWarTimetable(timing, server.clockMs());
             server.advanceClock(war.nextGame + Clock::kHourMs - server.clockMs());
             server.redateWorld();
         },
         {kZoneBoss, kGuildBoss, kMemberSignUp, kGetReady, kFight, kWelfareClaims, kBets, kGifts, kGuildSignUp},
         true},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.who);
        ServerProcess server;
        const auto timing =
            Rules::GuildWarTiming::fromTable(server.tables()["association_simple"]["the_guild_pvp"]["time"]);
        walk.begin(server, timing);
        const Value tables = server.tables();
        double now = server.clockMs();
        const double warAtTheStart = Rules::guildWarTimetable(timing, now).fightStart;
        WalkCalendar calendar(kActs);
        std::vector<std::string_view> windows;
        for (int act = 1; act <= kActs; ++act) {
            if (!calendar.isDue(act)) continue;
            const auto [window, ms] = calendar.next(tables, now);
            ASSERT_GT(ms, 0) << window;
            now += ms;
            windows.push_back(window);
            if (window != kGetReady) continue;
            // The time to get ready is ten minutes: the walk comes a minute or so after the member sign-up has closed.
            const Rules::GuildWarTimetable war = Rules::guildWarTimetable(timing, now);
            const double sinceItOpened = now - war.memberSignUps.at(war.bout - 1).end;
            EXPECT_GE(sinceItOpened, Clock::kMinuteMs);
            EXPECT_LT(sinceItOpened, 2 * Clock::kMinuteMs);
            if (walk.boutsOfItsWar) {
                EXPECT_EQ(war.fightStart, warAtTheStart) << "The bouts are those of another week's war";
            }
        }
        EXPECT_EQ(windows, walk.windows);
    }
}
