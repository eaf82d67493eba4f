/*
 * Checks calendar fields against a fixed clock: 22:13 UTC plus eight hours is 06:13 the next day,
 * a Wednesday.
 */
#include "core/clock.h"

#include <gtest/gtest.h>

TEST(Clock, CalendarFieldsFollowTheInjectedZone) {
    const ManualTime beijing(1'700'000'000'250, 8 * Clock::kHourMs);
    Clock::use(&beijing);
    const CivilTime local = CivilTime::local(Clock::wallMs());
    EXPECT_EQ(std::tuple(local.month, local.day, local.hour, local.weekday), std::tuple(11, 15, 6, 3));
    EXPECT_EQ(local.toLocalMs(), 1'700'000'000'250);
    EXPECT_EQ(CivilTime::utc(-1).millisecond, 999);
    // `beijing` ends with this test, so the clock must not keep pointing at it.
    Clock::use(nullptr);
}
