/*
 * Checks how regular, rotating and festival prices combine into one list of medal offers. One
 * table serves both tests, which ask for the offers at chosen days and look them up by id, so each
 * case depends only on the time passed in.
 */
#include "rules/medal_exchange.h"

#include <gtest/gtest.h>

#include "core/json.h"

namespace {

// The clock passed to the rules is in seconds, while the table's dates are in milliseconds:
// 864000000 is day 10.
constexpr double kDay = 86400;

using Source = Rules::MedalOffer::Source;

/// Rotation from day 10 in periods of 2 days; festivals from day 20 to 22 and from day 21 to 30.
const Value kConfig = Json::parse(R"({
  "exchange": {
    "avatar": {"exchange": {"A_1_5": 100, "A_2_5": 0, "A_3_4": 50}, "start_time": {"$date": 864000000}, "cycle_days": 2,
               "cycle_exchange": [{"A_1_5": 80, "info": "x"}, {"A_4_6": 300}]},
    "equip": {"exchange": {"E_1_5": [40, 0], "E_2_5": [0, 1]}, "info": "y"}
  },
  "exchange_festival": {
    "avatar": [{"start_time": {"$date": 1728000000}, "end_time": {"$date": 1900800000}, "exchange": {"A_1_5": 60, "A_9_6": 200}},
               {"start_time": {"$date": 1814400000}, "end_time": {"$date": 2592000000}, "exchange": {"A_3_4": 10}}],
    "equip": [{"start_time": {"$date": 1728000000}, "end_time": {"$date": 1900800000}, "exchange": {"E_2_5": [30, 2], "E_3_6": [90, 4]}}]
  }
})");

// The pointer leads into the vector given, so with a temporary list it may be used only within the
// same full expression.
const Rules::MedalOffer* find(const std::vector<Rules::MedalOffer>& offers, std::string_view id) {
    for (const auto& offer : offers) {
        if (offer.id == id) return &offer;
    }
    return nullptr;
}

}  // namespace

TEST(MedalOffers, TheRotationTurnsByPeriodsAndLiesOverACopyOfTheRegularPrices) {
    const Rules::Tables tables(kConfig);
    struct Case {
        double day;
        const char* rotating;
        double price;
        double oldPrice;
    };
    const Case cases[] = {
        {9.9, nullptr, 0, 0},    {10, "A_1_5", 80, 100}, {11.9, "A_1_5", 80, 100},
        {12, "A_4_6", 300, 600}, {14, "A_1_5", 80, 100},
    };
    for (const auto& [day, rotating, price, oldPrice] : cases) {
        SCOPED_TRACE(day);
        // The period is floor((day - 10) / 2), taken round the two entries: day 12 gives 1, A_4_6,
        // and day 14 gives 2, back to A_1_5. Before day 10 nothing rotates. A_4_6 has no regular
        // price, so its old price is twice 300.
        const auto offers = Rules::medalOffers(tables, "avatar", day * kDay);
        const auto* regular = find(offers, "A_1_5");
        ASSERT_TRUE(regular);
        if (!rotating) {
            EXPECT_EQ(regular->source, Source::regular);
            EXPECT_EQ(regular->price, 100);
            continue;
        }
        const auto* offer = find(offers, rotating);
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->source, Source::rotating);
        EXPECT_EQ(offer->price, price);
        EXPECT_EQ(offer->oldPrice, oldPrice);
        // The end is the time left in seconds: on day 11.9 the next turn is day 12, a tenth of a
        // day away. Fractions of days are inexact, hence the tolerance.
        EXPECT_NEAR(offer->end, (10 + 2 * (std::floor((day - 10) / 2) + 1) - day) * kDay, 1e-6);
    }
    // A price map may also hold a text under "info", which must not become an offer.
    EXPECT_FALSE(find(Rules::medalOffers(tables, "avatar", 10 * kDay), "info"));
    EXPECT_EQ(kConfig["exchange"]["avatar"]["exchange"]["A_1_5"], 100) << "the table stays as it came";
    EXPECT_FALSE(kConfig["exchange"]["avatar"]["exchange"].has("A_4_6"));
}

TEST(MedalOffers, TheFirstRunningFestivalComesFirstAndNamesAnOldPrice) {
    const Rules::Tables tables(kConfig);
    // Day 21: both festivals run, and the first wins; the rotation's A_4_6 is on, A_1_5 is the festival's.
    const auto heroes = Rules::medalOffers(tables, "avatar", 21 * kDay);
    // The two entries are indexed below, so a shorter list has to stop the test here.
    ASSERT_GE(heroes.size(), 2u);
    EXPECT_EQ(heroes[0].id, "A_1_5");
    EXPECT_EQ(heroes[0].source, Source::festival);
    EXPECT_EQ(heroes[0].oldPrice, 100);
    EXPECT_EQ(heroes[1].id, "A_9_6");
    EXPECT_EQ(heroes[1].oldPrice, 400) << "without a regular price, twice the festival's";
    // The lookup returns the first match and would hide a second offer for the same id, so the
    // entries are counted.
    int listed = 0;
    for (const auto& offer : heroes) listed += offer.id == "A_1_5";
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(find(heroes, "A_3_4")->price, 50) << "the second festival waits";

    const auto equipment = Rules::medalOffers(tables, "equip", 20 * kDay);
    EXPECT_EQ(find(equipment, "E_2_5")->oldPrice, 0) << "a regular price of 0 is no discount";
    EXPECT_EQ(find(equipment, "E_2_5")->vipLevel, 2);
    EXPECT_EQ(find(equipment, "E_3_6")->oldPrice, 180);
    EXPECT_EQ(find(Rules::medalOffers(tables, "equip", 22 * kDay), "E_2_5")->source, Source::regular)
        << "a festival is over at its end";
    // A second before day 21 the later festival has not begun; on day 22 the first has ended and
    // the later one sets the price of 10.
    EXPECT_EQ(find(Rules::medalOffers(tables, "avatar", 21 * kDay - 1), "A_3_4")->price, 50);
    EXPECT_EQ(find(Rules::medalOffers(tables, "avatar", 22 * kDay), "A_3_4")->price, 10);
}
