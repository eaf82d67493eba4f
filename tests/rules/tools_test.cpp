/*
 * Checks number and time formatting, version comparison, shuffling, day changes and the merging of
 * offsets. The functions are called directly with literal values, but the shuffle depends on the
 * seed and the offset merge on the rate of an earlier call.
 */
#include "core/tools.h"

#include <gtest/gtest.h>

#include "core/json.h"
#include "core/random.h"

namespace {

TEST(Tools, NumbersVersionsAndDurations) {
    EXPECT_EQ(Tools::toEffectiveInt(123, 2), 120);
    EXPECT_EQ(Tools::toEffectiveInt(95, 1), 100);
    EXPECT_EQ(Tools::toEffectiveInt(95, 2), 95);
    EXPECT_EQ(Tools::formateIntToStrBy0(7, 3), "007");
    EXPECT_EQ(Tools::formateIntToStrBy0(123, 2), "23");
    EXPECT_EQ(Tools::compareVersion("1.10", "1.9"), 1);
    // A part that is no number ranks below 1, and a missing part has a result of its own, -2.
    EXPECT_EQ(Tools::compareVersion("1.x", "1.1"), -1);
    EXPECT_EQ(Tools::compareVersion("1.2", "1.2.0"), -2);
    EXPECT_EQ(Tools::timeFormat(-5), "00:00:00");
    EXPECT_EQ(Tools::timeFormat(363'725, true, false), "101:02:00");
    EXPECT_EQ(Tools::timeFormat(125, false), "2:05");
}

TEST(Tools, AShuffleInPlaceReachesEveryOrderEquallyOften) {
    Random::seed(1);
    std::map<std::string, int> seen;
    for (int round = 0; round < 6000; ++round) {
        const Value list = Value::array({1, 2, 3});
        Tools::randomArray(list);
        ++seen[Json::stringify(list)];
    }
    EXPECT_EQ(seen.size(), 6u);
    // Six orders share 6000 rounds, about 1000 each. The fixed seed makes the counts repeatable.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 100) << order;
}

TEST(Tools, DaysChangeAtMidnightUtc) {
    constexpr double kMidnight = 19'000 * 86'400'000.0;
    EXPECT_TRUE(Tools::checkIsSameDay(kMidnight, kMidnight + 86'399'999));
    EXPECT_FALSE(Tools::checkIsPrevDay(kMidnight, kMidnight + 86'399'999));
    EXPECT_TRUE(Tools::checkIsPrevDay(kMidnight - 1, kMidnight));
    // Both times lie in the same day, but 0 never matches.
    EXPECT_FALSE(Tools::checkIsSameDay(0, 1));
}

TEST(Tools, OffsetsMoveOnlyTheirCounterpartsAtTheRememberedRate) {
    const Value base = Json::parse(R"({"step": {"x": 1, "y": 10, "at": [5, 6], "say": "hi"}})");
    const Value offsets = Json::parse(R"({"step": {"x": 0, "y": 4, "at": [0, 2], "extra": 1}})");
    const Value moved = Json::parse(R"({"step": {"x": 1, "y": 16, "at": [5, 9], "say": "hi"}})");
    EXPECT_EQ(Tools::coverObj(base, offsets, false, 1.5), moved);
    // Without a rate the 1.5 of the call above still applies: 10 + 4 * 1.5 = 16. The equal result
    // also shows that the first call left the base unchanged.
    EXPECT_EQ(Tools::coverObj(base, offsets), moved);
    EXPECT_EQ(Tools::coverObj(base, offsets, true)["step"]["y"], 4);
    EXPECT_TRUE(Tools::coverObj(base, offsets, false, 0).sameAs(base));
}

}  // namespace
