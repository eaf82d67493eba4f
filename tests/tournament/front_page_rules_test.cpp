// The blessing windows of the tournament's front page, shared with the stand-in's blessing operation.

#include <gtest/gtest.h>

#include "core/json.h"
#include "rules/tournament.h"

namespace {

// Times are milliseconds held as doubles, so a case can sit a fraction of a millisecond from a
// window's edge.
constexpr double kMinuteMs = 60'000;
/// Some UTC midnight.
constexpr double kDay = 19'676 * 24 * 60 * kMinuteMs;

// Hours past 23 run into the next day: at(24 + 12, 30) is 12:30 a day after kDay.
double at(int hour, int minute, double extraMs = 0) {
    return kDay + (hour * 60 + minute) * kMinuteMs + extraMs;
}

}  // namespace

TEST(FrontPageRules, EachWindowHoldsItsStartButNotItsEndOnTheClocksUtcDay) {
    using Rules::BlessStage;
    // Two starts as [hour, minute], the two energy amounts, then the length in minutes: here 12:00
    // to 13:00 and 20:00 to 21:00.
    const Rules::BlessSchedule schedule(Json::parse("[[[12, 0], [20, 0]], [60, 30], 60]"));
    const struct {
        double now;
        BlessStage stage;
        // Index of the open window, or -1 while none is open.
        int open;
    } cases[] = {
        {at(0, 0), BlessStage::before, -1},
        {at(11, 59, 59'999.5), BlessStage::before, -1},
        {at(12, 0), BlessStage::first, 0},
        {at(12, 59, 59'999.5), BlessStage::first, 0},
        {at(13, 0), BlessStage::between, -1},
        {at(20, 0, 0.25), BlessStage::second, 1},
        {at(21, 0), BlessStage::after, -1},
        {at(23, 59, 59'999), BlessStage::after, -1},
        // The next day starts over.
        {at(24 + 12, 30), BlessStage::first, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(schedule.stageAt(c.now), c.stage) << c.now - kDay;
        EXPECT_EQ(schedule.openWindow(c.now), c.open) << c.now - kDay;
    }
    EXPECT_EQ(schedule.energy(true), 60);
    EXPECT_EQ(schedule.energy(false), 30);
}

TEST(FrontPageRules, AWindowNamesItsHoursAndMinutesAndAFullHourIsWrittenWithTwoNoughts) {
    const Rules::BlessSchedule schedule(Json::parse("[[[12, 5], [23, 45]], [60, 30], 30]"));
    // The time passed in only picks the day: 8:00 lies before both windows, yet the start returned
    // is 12:05 of that day.
    const Rules::BlessWindow first = schedule.window(0, at(8, 0));
    EXPECT_EQ(first.startHour, 12);
    EXPECT_EQ(first.startMinute, 5);
    EXPECT_EQ(first.endHour, 12);
    EXPECT_EQ(first.endMinute, 35);
    EXPECT_EQ(first.start, at(12, 5));
    EXPECT_EQ(first.end, at(12, 35));
    const Rules::BlessWindow second = schedule.window(1, at(8, 0));
    // 23:45 plus 30 minutes is 0:15, so the hour wraps to 0 rather than reaching 24.
    EXPECT_EQ(second.endHour, 0) << "a window may run past midnight";
    EXPECT_EQ(second.endMinute, 15);
    // Only 0 gains a digit; 5 stays "5". The first element spells out std::pair so that the list's
    // type can be deduced.
    for (const auto& [minute, text] : {std::pair{0, "00"}, {5, "5"}, {9, "9"}, {10, "10"}, {59, "59"}})
        EXPECT_EQ(Rules::windowMinute(minute), text) << minute;
}

TEST(FrontPageRules, ABlessingIsRefusedOnlyWhenTheLastWindowUsedIsTheOneOpen) {
    const struct {
        // JSON list of the windows used, oldest first. Only its last entry counts: [0, 1] refuses
        // 1 but allows 0, and null refuses nothing.
        const char* used;
        int window;
        bool allowed;
    } cases[] = {
        {"[]", 0, true},  {"[]", 1, true},      {"null", 0, true},   {"[0]", 0, false},
        {"[0]", 1, true}, {"[0, 1]", 1, false}, {"[0, 1]", 0, true}, {"[1, 0]", 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Rules::mayBless(Json::parse(c.used), c.window), c.allowed) << c.used;
}
