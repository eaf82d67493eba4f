/*
 * Checks the timetables for the zone boss, the tournament, the activity battles and the free
 * draws. Each test passes the moment in, mostly in seconds, and compares the answer just before
 * and at a boundary. Phases include their first moment and exclude their end. Only the boss test
 * installs a device clock, to show that its time zone does not change the answers.
 */
#include "rules/schedules.h"

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/json.h"

namespace {

using Entry = Rules::BossSchedule::Entry;

const Rules::Tables kTables = Json::parse(R"({
  "system_simple": {
    "zone_boss": {"open_times": [[12, 0], [20, 0]], "max_alive_time": 30, "predict_alive_time": 10, "delay_times": [60, 300]},
    "extreme": {"time": {"start_time": {"$date": 60000}, "cycle": 200, "signup": 10, "auditions": [20], "select_aud": 30, "battle_time": [20, 5, 8]}},
    "activity_show": 2
  },
  "battle_ploy": {"P_7": {"start_time": {"$date": 600000}, "end_time": {"$date": 1900000}, "cycle": 10, "duration": 3}}
})");

/// On a Wednesday.
double at(int hour, int minute, int second = 0) {
    return CivilTime{2024, 1, 3, hour, minute, second}.toUtcMs() / 1000;
}

TEST(BossSchedule, IsTheSameInEveryTimeZone) {
    const Value uid = "12";
    for (const double zoneHours : {-11.0, 0.0, 5.5, 8.0, 14.0}) {
        SCOPED_TRACE(zoneHours);
        const ManualTime device(at(20, 0) * 1000, zoneHours * Clock::kHourMs);
        // The clock is given the address of a local object, so it has to be taken out again before
        // the loop body ends. The checks in between do not leave the test on failure, so that line
        // is still reached.
        Clock::use(&device);
        const auto boss = [](double now) { return Rules::BossSchedule(kTables, now); };

        EXPECT_FALSE(boss(at(19, 59, 59)).isOpen());
        EXPECT_TRUE(boss(at(20, 0)).isAnnounced());
        EXPECT_FALSE(boss(at(20, 10)).isAnnounced());
        EXPECT_TRUE(boss(at(20, 29, 59)).isOpen());
        EXPECT_FALSE(boss(at(20, 30)).isOpen());

        EXPECT_EQ(boss(at(20, 0)).entryDelay(uid), 60);
        // Hour 24 is the first second of the next day, and the same player gets another delay
        // there.
        EXPECT_EQ(boss(at(24, 0)).entryDelay(uid), 120);
        // One hour until the opening plus the player's own delay of 60 seconds.
        EXPECT_EQ(boss(at(19, 0)).secondsToEntry(uid), 3660);
        EXPECT_EQ(boss(at(20, 0, 59)).entry(uid), Entry::tooEarly);
        EXPECT_EQ(boss(at(20, 1)).entry(uid), Entry::allowed);
        EXPECT_EQ(boss(at(20, 30, 30)).entry(uid), Entry::over);
        Clock::use(nullptr);
    }
}

TEST(Tournament, RunsThroughItsPhasesInEveryCycle) {
    const auto phaseAt = [](double minute) {
        const auto phase = Rules::currentTournamentPhase(kTables, 60 + minute * 60);
        return phase ? std::string(phase->time) + std::to_string(phase->timeNum) : "none";
    };
    // Minutes count from the first start. Signup takes 10, the audition 20 and the selection 30,
    // then five rounds of 20 run from 60 to 160, and the grant fills the cycle up to 200. Minute
    // 1085 is minute 85 of the sixth cycle, hence battle1.
    const std::pair<double, const char*> cases[] = {
        {-1, "none"},      {0, "signup-1"},   {10, "audition-1"}, {59, "select_aud-1"},
        {60, "battle0"},   {159, "battle4"},  {160, "grant-1"},   {199.99, "grant-1"},
        {200, "signup-1"}, {201, "signup-1"}, {1085, "battle1"},
    };
    for (const auto& [minute, phase] : cases) EXPECT_EQ(phaseAt(minute), phase) << minute;

    const auto round = Rules::tournamentPhase(kTables, 60 + 201 * 60, "battle", 2);
    // The second cycle starts at minute 200, and round 2 follows after 60 + 40 more. With the
    // first start at minute 1 that makes 301. Both 5 and 8 count from the round's start, not one
    // after the other.
    EXPECT_EQ((std::array{round->start, round->team, round->fans, round->end}),
              (std::array{301 * 6e4, 306 * 6e4, 309 * 6e4, 321 * 6e4}));
    EXPECT_FALSE(Rules::tournamentPhase(kTables, 60, "battle", 5));
}

TEST(ActivityBattle, IsListedAheadAndOpenAtTheStartOfEachCycle) {
    struct Case {
        double now;
        bool listed, open;
    };
    // Cycles start at 600, 1200 and 1800 seconds, stay open for 180 and are listed 120 ahead. The
    // third would run until 1980, but the end time of 1900 cuts it short.
    for (const Case& moment :
         {Case{470, false, false}, Case{480, true, false}, Case{600, true, true}, Case{780, false, false},
          Case{1080, true, false}, Case{1379, true, true}, Case{1900, false, false}}) {
        const Rules::ActivityTiming timing = Rules::activityTiming(kTables, "P_7", moment.now);
        EXPECT_EQ(timing.isListed(), moment.listed) << moment.now;
        EXPECT_EQ(timing.isOpen(), moment.open) << moment.now;
    }
}

}  // namespace

TEST(FreeDraws, AreDueWhenTheWaitIsOverAndForFriendshipOnlyWhileTheDayAllowsOne) {
    const Rules::Tables tables = Json::parse(R"({"system_simple": {
      "wager_free": [10, 60], "wager_avatar": [280, 0, 200, 0, 0, 0, 0, 0, 0, 0, -1, 1, 2, 20, 9, 5]}})");
    const double since = 1000;
    struct Case {
        int type;
        double now;
        int used;
        bool due;
    };
    // Type 0 waits 10 minutes and stops at five used draws. Type 1 waits 60 minutes and ignores
    // the count, so even 99 does not hold it back.
    const Case cases[] = {
        {0, since + 600, 0, true},  {0, since + 599, 0, false},  {0, since + 600, 4, true},
        {0, since + 600, 5, false}, {1, since + 3600, 99, true}, {1, since + 3599, 0, false},
    };
    for (const auto& [type, now, used, due] : cases) {
        const Value player = Json::parse(R"({"attrs": {}, "records": {}})");
        player["attrs"].set(type == 0 ? "wager_free_score" : "wager_free_coin", Value::date(since * 1000));
        player["records"].set("free_wager_count", used);
        EXPECT_EQ(Rules::isFreeDrawDue(tables, player, type, now), due) << type << " " << now << " " << used;
    }
}
