/*
 * Checks the peak arena's rules as plain functions of tables, times and places, with no server or
 * screen: the closed hours, the squads shown face down, a robot's wins and the test for a robot's
 * uid. The tests share no state that changes, and each walks a list of cases and streams the
 * case's input into the failure text.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "rules/peak.h"

namespace {

constexpr double kDay = 86400, kHour = 3600;
/// Cycles of 7 days from day 100, the last 2 hours of each closed.
constexpr double kAnchor = 100 * kDay;

// The table's date counts milliseconds and kAnchor seconds, 8640000000 / 1000 = 100 * 86400, so
// the two must change together.
Rules::PeakSchedule schedule() {
    static const Value tables = Json::parse(R"({"system_simple": {"cross_pvp": {"cross_server_pvp":
        [0, 2, {"$date": 8640000000}, 7, 2]}}})");
    return Rules::PeakSchedule(Rules::Tables(tables));
}

}  // namespace

TEST(PeakRules, TheLastHoursOfEveryCycleAreClosed) {
    struct Case {
        double now;
        bool closed;
        double untilClosed;
    };
    const double cycle = 7 * kDay;
    const Case cases[] = {
        {kAnchor, false, cycle - 2 * kHour},
        // Exactly the closed hours' length before the end is still open, with no time left.
        {kAnchor + cycle - 2 * kHour, false, 0},
        {kAnchor + cycle - 2 * kHour + 1, true, -1},
        {kAnchor + cycle - 1, true, 1 - 2 * kHour},
        {kAnchor + cycle, false, cycle - 2 * kHour},
        {kAnchor + 3 * cycle - kHour, true, -kHour},
        // Before the first cycle the time into it is negative: open, with more than a cycle's open time left.
        {kAnchor - kHour, false, cycle - 2 * kHour + kHour},
        {kAnchor - 2.5 * kHour, false, cycle + 0.5 * kHour},
    };
    for (const auto& [now, closed, untilClosed] : cases) {
        EXPECT_EQ(schedule().isClosed(now), closed) << now - kAnchor;
        EXPECT_DOUBLE_EQ(schedule().secondsUntilClosed(now), untilClosed) << now - kAnchor;
    }
}

TEST(PeakRules, APlacesKeyHidesItsSquadsFromTheLast) {
    const Value hideTeam = Json::parse(R"({"1-3": 3, "7": 1, "10-20": 2, "30": 0, "40-50": 5})");
    struct Case {
        int rank;
        int hidden;
        bool faceDown[3];
    };
    // Both ends of a range belong to it, and a place under no key, as 4 or 21, hides nothing. A
    // count of 2 leaves only squad 0 open, while 5, more than there are squads, turns none face
    // down.
    const Case cases[] = {
        {1, 3, {true, true, true}},     {3, 3, {true, true, true}},     {4, 0, {false, false, false}},
        {7, 1, {false, false, true}},   {10, 2, {false, true, true}},   {20, 2, {false, true, true}},
        {21, 0, {false, false, false}}, {30, 0, {false, false, false}}, {45, 5, {false, false, false}},
    };
    for (const auto& [rank, hidden, faceDown] : cases) {
        EXPECT_EQ(Rules::hiddenSquads(hideTeam, rank), hidden) << rank;
        for (int squad = 0; squad < 3; ++squad)
            EXPECT_EQ(Rules::isSquadHidden(hidden, squad), faceDown[squad]) << rank << " " << squad;
    }
}

TEST(PeakRules, ARobotsWinsFollowItsPlace) {
    struct Case {
        const char* constants;
        int rank;
        int wins;
    };
    // The wins expected are (first / (place + second)) ^ third + fourth, rounded to five decimals
    // and then cut: 3000 / 21 + 3 = 145.857 gives 145, and (10 / 4) ^ 2 = 6.25 gives 6.
    const Case cases[] = {
        {"[100, 0, 1, 0]", 4, 25},
        // 25.5 is cut.
        {"[100, 1, 1, 0.5]", 3, 25},
        {"[3000, 20, 1, 3]", 1, 145},
        // Five decimals decide: 2.999999 is 3.
        {"[2.999999, 0, 1, 0]", 1, 3},
        {"[10, 0, 2, 0]", 4, 6},
    };
    for (const auto& [constants, rank, wins] : cases)
        EXPECT_EQ(Rules::robotWins(Json::parse(constants), rank), wins) << constants << " " << rank;
}

// Only the small letter counts: R_3_0 is a player's, R2r a robot's by its last letter. An empty
// uid is a player's.
TEST(PeakRules, AUidWithAnRAnywhereIsARobots) {
    for (const char* robot : {"r_3_0", "r999999999_6_0", "abr", "R2r"}) EXPECT_TRUE(Rules::isRobotId(robot)) << robot;
    for (const char* player : {"123456", "R_3_0", "b_1_2", ""}) EXPECT_FALSE(Rules::isRobotId(player)) << player;
}
