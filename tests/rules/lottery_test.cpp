/*
 * Checks when a lottery is open and whose points count in it, against one window from 1000 to 5000
 * milliseconds.
 */
#include "rules/lottery.h"

#include <gtest/gtest.h>

namespace {

const Value kWindow = Value::object({{"start_time", Value::date(1000)}, {"end_time", Value::date(5000)}});

TEST(Lottery, TheWindowIsOpenOnlyStrictlyBetweenItsStartAndItsEnd) {
    for (const auto& [now, open] :
         {std::pair{999.0, false}, {1000.0, false}, {1001.0, true}, {4999.0, true}, {5000.0, false}, {5001.0, false}}) {
        // Both bounds are excluded: at 1000 it has not opened yet, and at 5000 it is already
        // closed.
        EXPECT_EQ(Rules::isLotteryOpen(kWindow, now), open) << now;
    }
    EXPECT_EQ(Rules::lotteryMsLeft(kWindow, 4000), 1000);
}

TEST(Lottery, PointsCountOnlyInTheirOwnWindowWhileItIsOpen) {
    const Value own = Value::object({{"score", 70}, {"start_time", Value::date(1000)}});
    const Value earlier = Value::object({{"score", 70}, {"start_time", Value::date(10)}});
    const Value undated = Value::object({{"score", 70}});
    struct Case {
        Value record;
        double now;
        double points;
    };
    for (const auto& [record, now, points] : {Case{own, 3000, 70}, Case{own, 5000, 0}, Case{earlier, 3000, 0},
                                              Case{undated, 3000, 0}, Case{Value(), 3000, 0}}) {
        // A record belongs to the window whose start it carries. A different start, no start or no
        // record at all gives 0, and so does the player's own record once the window has closed.
        EXPECT_EQ(Rules::lotteryPoints(kWindow, record, now), points) << now;
    }
}

}  // namespace
