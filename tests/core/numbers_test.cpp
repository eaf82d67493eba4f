/*
 * Pins how doubles become ints and how numbers turn into text and back, with rows chosen at the
 * edges where truncation, rounding or parsing could slip.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

TEST(Numbers, TheTwoCutsDifferOnlyJustBelowAWholeNumber) {
    const struct {
        double value;
        int plain, rounded;
    } cases[] = {{2.999999, 2, 3},
                 {2.99999, 2, 2},
                 {-2.999999, -2, -3},
                 {-0.4, 0, 0},
                 {7.5, 7, 7},
                 {kNaN, 0, 0},
                 {kInfinity, 0, 0},
                 {0x1p31, INT32_MIN, INT32_MIN},
                 {4294967297.0, 1, 1},
                 {1e300, 0, 0},
                 {-2147483648.999999, INT32_MIN, INT32_MAX},
                 {-0.9999999, 0, -1}};
    for (const auto& [value, plain, rounded] : cases) {
        EXPECT_EQ(cutToInt(value), plain) << value;
        EXPECT_EQ(Tools::toInt(value), rounded) << value;
    }
    EXPECT_EQ(roundHalfUp(2.5), 3);
    EXPECT_EQ(roundHalfUp(-2.5), -2);
    // This is the largest double below one half. Adding 0.5 to it gives exactly 1.0 in double
    // arithmetic, so a plain floor(x + 0.5) would answer 1.
    EXPECT_EQ(roundHalfUp(0.49999999999999994), 0);
}

TEST(Numbers, TextIsShortestAndReadsBack) {
    const std::pair<double, const char*> cases[] = {
        {3, "3"},       {-0.0, "0"},        {0.1 + 0.2, "0.30000000000000004"},  {1e21, "1e+21"},
        {1e-7, "1e-7"}, {1e-6, "0.000001"}, {-1.5e20, "-150000000000000000000"}, {-kInfinity, "-Infinity"}};
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(numberToText(number), text);
        EXPECT_EQ(textToNumber(text), number);
    }
    // 0.125 is exact in binary, a true tie that goes up, while 1.005 is stored slightly below its
    // spelling and so goes down.
    EXPECT_EQ(numberToFixed(0.125, 2), "0.13");
    EXPECT_EQ(numberToFixed(1.005, 2), "1.00");
    EXPECT_EQ(textToNumber(" 0x1F "), 31);
    EXPECT_EQ(parseLeadingInt("-12px"), -12);
    for (const char* text : {"12px", "nan", "-", "0x"}) EXPECT_TRUE(std::isnan(textToNumber(text))) << text;
}
