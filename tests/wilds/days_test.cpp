/*
 * Tests the calendar rules of the wild area: sign-in streaks, the sea's periods, daily collection,
 * check-in days and expeditions. The rules are called directly, without a game, and each case
 * passes in its own record and its own moment in UTC milliseconds. Many cases sit a second or a
 * minute on either side of a midnight, where a rule that measured elapsed hours instead of dates
 * would give another answer.
 */
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/json.h"
#include "rules/wild_area.h"

namespace {

constexpr double kHour = Clock::kHourMs;
/// Tuesday 14 November 2023, 00:00 UTC.
constexpr double kDay = 1'699'920'000'000;

double utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return CivilTime{.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second}
        .toUtcMs();
}

}  // namespace

TEST(WildDays, AStreakHoldsFromOneUtcDateToTheNextHoweverFarApartTheHours) {
    const Value cycle = Json::parse(R"({"num": 3, "mcid": "plant_"})");
    struct Case {
        const char* what;
        Value record;
        double now;
        int curr;
        bool can;
        const char* mcID;
    };
    // The id is the prefix followed by curr + 1, so a streak of 0 gives plant_1. A complete streak
    // neither breaks nor waits: n of 3 still counts after nine days, can is true even on the day
    // of the last signing, and the id goes one past num, to plant_4.
    const Case cases[] = {
        {"never signed", Json::parse(R"({"n": 0, "t": null})"), kDay, 0, true, "plant_1"},
        {"signed today", Value::object({{"n", 1}, {"t", Value::date(kDay + kHour)}}), kDay + 23 * kHour, 1, false,
         "plant_2"},
        // 47 hours and 59 minutes apart, and still neighbouring dates.
        {"yesterday just after midnight", Value::object({{"n", 2}, {"t", Value::date(kDay + 60'000)}}),
         kDay + 2 * Clock::kDayMs - 60'000, 2, true, "plant_3"},
        // Two minutes apart, across a whole date between them: broken.
        {"the day before yesterday", Value::object({{"n", 2}, {"t", Value::date(kDay - 60'000)}}),
         kDay + Clock::kDayMs + 60'000, 0, true, "plant_1"},
        {"complete, whenever", Value::object({{"n", 3}, {"t", Value::date(kDay - 9 * Clock::kDayMs)}}), kDay, 3, true,
         "plant_4"},
        {"complete, signed today", Value::object({{"n", 3}, {"t", Value::date(kDay)}}), kDay + kHour, 3, true,
         "plant_4"},
    };
    for (const Case& c : cases) {
        const Rules::SignState state = Rules::signState(cycle, c.record, c.now);
        EXPECT_EQ(state.max, 3) << c.what;
        EXPECT_EQ(state.curr, c.curr) << c.what;
        EXPECT_EQ(state.can, c.can) << c.what;
        EXPECT_EQ(state.mcID, c.mcID) << c.what;
    }
    // Where the end of summer time makes one local day 25 hours long, UTC dates still neighbour.
    EXPECT_TRUE(Rules::isPrevUtcDay(utc(2023, 10, 29, 0, 30), utc(2023, 10, 28, 0, 30)));
    // The two dates may come in either order: here the earlier one is first, in the check above
    // the later one.
    EXPECT_TRUE(Rules::isPrevUtcDay(utc(2023, 10, 28, 23, 59), utc(2023, 10, 29, 0, 0)));
    // A time of 0 means that nothing was signed, so it neighbours no date and is not even the same
    // day as itself.
    EXPECT_FALSE(Rules::isPrevUtcDay(0, utc(2023, 10, 29)));
    EXPECT_FALSE(Rules::isSameUtcDay(0, 0));
}

TEST(WildDays, TheSeaOpensItsPeriodsWithBothEndsAndBoxesFirst) {
    // A period is written as first month, first day, last month, last day.
    const Value times = Json::parse(R"({"box": [[3, 1, 3, 10], [12, 20, 1, 10], [6, 1, 6, 5]],
                                        "key": [[3, 5, 3, 20], [4, 1, 4, 30]]})");
    struct Case {
        double now;
        const char* kind;
        int index;
    };
    // The last day counts in full, up to and including the midnight that ends it: the box of 10
    // March is open at 00:00:00 on the 11th, and a second later only the key is. On 7 March both
    // are open and the box wins. The period from 20 December to 10 January is open on neither side
    // of the new year.
    const Case cases[] = {
        {utc(2024, 3, 7, 12), "box", 0},
        {utc(2024, 3, 11, 0, 0, 0), "box", 0},
        {utc(2024, 3, 11, 0, 0, 1), "key", 0},
        {utc(2024, 3, 1), "box", 0},
        {utc(2024, 2, 29, 23, 59, 59), "", -1},
        {utc(2024, 4, 30, 23), "key", 1},
        {utc(2024, 12, 25), "", -1},
        {utc(2024, 1, 5), "", -1},
    };
    for (const Case& c : cases) {
        const auto open = Rules::openBoxPeriod(times, c.now);
        // An empty kind and an index of -1 stand for no open period.
        EXPECT_EQ(open ? open->id : "", c.kind) << CivilTime::utc(c.now).month << "/" << CivilTime::utc(c.now).day;
        EXPECT_EQ(open ? open->indexID_s : -1, c.index);
    }

    // The period shown: the first of the month, the next once it is over, and the first after the last.
    const Value boxes = times["box"];
    EXPECT_EQ(*Rules::shownBoxPeriod(boxes, utc(2024, 3, 11, 0, 0, 0)), boxes[0]);
    // One second past the end of March's period the next entry is shown, in the order of the list
    // and not of the calendar.
    EXPECT_EQ(*Rules::shownBoxPeriod(boxes, utc(2024, 3, 11, 0, 0, 1)), boxes[1]);
    EXPECT_EQ(*Rules::shownBoxPeriod(boxes, utc(2024, 7, 2)), boxes[0]) << "after the last comes the first";
    EXPECT_EQ(*Rules::shownBoxPeriod(boxes, utc(2024, 6, 3)), boxes[2]);
    // With no periods there is nothing to point at, so the result has to be tested before it is
    // dereferenced.
    EXPECT_FALSE(Rules::shownBoxPeriod(Value::array(), utc(2024, 6, 3)));

    EXPECT_TRUE(Rules::canCollectToday(Value::object({{"num", 1}}), kDay));
    // The stamp is the last millisecond of the same date, later than the moment asked about; only
    // the date counts.
    EXPECT_FALSE(
        Rules::canCollectToday(Value::object({{"last_time", Value::date(kDay - 1 + Clock::kDayMs)}}), kDay + 1000));
    // One millisecond before midnight belongs to yesterday, so collecting is open again.
    EXPECT_TRUE(Rules::canCollectToday(Value::object({{"last_time", Value::date(kDay - 1)}}), kDay));
}

TEST(WildDays, TheCheckInCountsTodayOnceItIsCheckedAndAdvancesOnlyWhenTheDayIsDone) {
    struct Case {
        const char* record;
        int current;
        int done;
    };
    // The first half alone makes today count: n of 4 with [1, 0] gives 5 done, while [0, 1] leaves
    // 4. With both halves set n has already moved on, so 5 points back to day 4. In a month of 28
    // days done stops at 28.
    const Case cases[] = {
        {R"({"n": 4, "had_check": [0, 0]})", 4, 4},    {R"({"n": 4, "had_check": [0, 1]})", 4, 4},
        {R"({"n": 4, "had_check": [1, 0]})", 4, 5},    {R"({"n": 5, "had_check": [1, 1]})", 4, 5},
        {R"({"n": 28, "had_check": [1, 0]})", 28, 28},
    };
    for (const Case& c : cases) {
        const Rules::CheckInDay day = Rules::checkInDay(Json::parse(c.record), 28);
        EXPECT_EQ(day.current, c.current) << c.record;
        EXPECT_EQ(day.done, c.done) << c.record;
    }
}

TEST(WildDays, OnlyHeroesOfKindOneAboveThreeStarsGoOnExpeditions) {
    // The kind is the first digit of the middle number and the stars follow the second underscore,
    // so A_1029_4|36 is of kind 1 with four stars. The part after the bar may be missing.
    for (const char* key : {"A_1029_4|36", "A_1060_6|1", "A_1095_5"}) EXPECT_TRUE(Rules::isExpeditionHero(key)) << key;
    for (const char* key : {"A_1035_3|4", "A_2009_5|2", "A_6001_5|9", "A_3001_1|3", ""})
        EXPECT_FALSE(Rules::isExpeditionHero(key)) << key;
    // The list starts with Sunday, so Tuesday reads the third entry, a 1, and the day after reads
    // a 0.
    EXPECT_TRUE(Rules::isExpeditionDay(Json::parse("[1, 0, 1, 0, 1, 0, 1]"), kDay)) << "a Tuesday";
    EXPECT_FALSE(Rules::isExpeditionDay(Json::parse("[1, 0, 1, 0, 1, 0, 1]"), kDay + Clock::kDayMs));
    EXPECT_TRUE(Rules::isExpeditionDay(Json::parse("[1, 0]"), kDay)) << "a missing day is open";
}
