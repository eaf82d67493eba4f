/*
 * Checks the tournament's arithmetic and its bracket: moods, stakes, payouts, the feeding of
 * slots, audition turns, bet keys and gift counts. Configurations are built from short JSON texts
 * that hold just the fields a check needs. The bracket test builds 32 players and a decided first
 * round, then asks who is known further on.
 */
#include "rules/tournament.h"

#include <gtest/gtest.h>

#include "core/json.h"

namespace {

Rules::TournamentConfig configOf(const char* json) {
    return Rules::TournamentConfig(Json::parse(json));
}

}  // namespace

TEST(TournamentRules, MoodsTakeTheLargerOfTheLinearAndTheRootTermRoundedUp) {
    const auto config = configOf(R"({"flower": [["gold", 1, 1], 10, 2]})");
    // The terms are flowers / 10 and 2 * sqrt(flowers). They meet at 400 with 40 each. Below that
    // the root decides, as in 2.83 giving 3 for two flowers, and above it the linear term, as in
    // 40.1 giving 41.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {2, 3}, {100, 20}, {400, 40}, {401, 41}, {1000, 100}};
    for (const auto& [flowers, moods] : cases) EXPECT_EQ(config.moodsOf(flowers), moods) << flowers;
    // Fractions of the figures are cut, and no divisor gives no moods.
    EXPECT_EQ(configOf(R"({"flower": [10.9, 2.7]})").moodsOf(100), 20);
    EXPECT_EQ(configOf(R"({"flower": [0, 2]})").moodsOf(100), 0);
}

TEST(TournamentRules, StakesPayoutsAndFlowerCountsAreCutWhereTheyAreMultiplied) {
    const auto config = configOf(R"({"gambling": [[100, 200, 400, 800, 1600], 2, 2, 0.5],
                                     "flower": [["gold", 10, 10], ["coin", 50, 10], 10, 2], "flower_times": [1, 2, 3, 4, 5]})");
    EXPECT_EQ(config.stakeOf(2, 1), 400);
    EXPECT_EQ(config.stakeOf(2, 2), 800);
    // A won bet pays the stake of 800 times 2, a lost one returns half of it.
    EXPECT_EQ(config.payoutOf(2, 2, true), 1600);
    EXPECT_EQ(config.payoutOf(2, 2, false), 400);
    // The second choice applies the configured factor, not a literal 2: 5 * 1.5 = 7.5 is cut to 7.
    EXPECT_EQ(configOf(R"({"gambling": [[5], 1.5, 2, 0.5]})").stakeOf(0, 2), 7);
    EXPECT_EQ(configOf(R"({"gambling": [[333], 1, 2, 0.5]})").payoutOf(0, 1, false), 166);
    // The pack of 10 flowers is taken flower_times[2] = 3 times.
    EXPECT_EQ(config.flowersOf(0, 2), 30);
    EXPECT_EQ(config.flowerPacks().size(), 2u);
}

TEST(TournamentRules, TheBracketFeedsEachSlotFromTheTwoBeforeItAndAnyWinnerFieldButOneIsSideB) {
    // Slots 0 to 15 draw on the player list at 2 * slot. From 16 on they draw on earlier slots at
    // 2 * (slot - 16), so the final, slot 30, is fed by 28 and 29.
    const std::tuple<int, bool, int, int> feeds[] = {
        {0, true, 0, 1},     {15, true, 30, 31},  {16, false, 0, 1},   {19, false, 6, 7},   {23, false, 14, 15},
        {24, false, 16, 17}, {27, false, 22, 23}, {28, false, 24, 25}, {29, false, 26, 27}, {30, false, 28, 29}};
    for (const auto& [slot, fromPlayers, a, b] : feeds) {
        const Rules::MatchFeed feed = Rules::feedOf(slot);
        EXPECT_EQ(feed.fromPlayers, fromPlayers) << slot;
        EXPECT_EQ(feed.a, a) << slot;
        EXPECT_EQ(feed.b, b) << slot;
    }
    // Only the number 1 names side A. Text and booleans that look like it do not.
    for (const Value& winner : {Value(0), Value(2), Value("x"), Value(), Value("1"), Value(true)}) {
        EXPECT_EQ(Rules::winnerOf(Value::array({"A", "B", winner})).text(), "B");
    }
    EXPECT_EQ(Rules::winnerOf(Value::array({"A", "B", 1})).text(), "A");

    const Value users = Value::array();
    for (int row = 0; row < 32; ++row) users.push(Value::array({row, "1-01", "p", Value::array()}));
    const Value battles = Value::array();
    // Round 0 decided: every later slot's entrants are known only as far as their own feeders are.
    for (int slot = 0; slot < 16; ++slot) battles.push(Value::array({users[2 * slot], users[2 * slot + 1], 1}));
    EXPECT_TRUE(Rules::entrantsOf(users, battles, 16).has_value());
    EXPECT_FALSE(Rules::entrantsOf(users, battles, 24).has_value());
    // Slot 17 is fed by slots 2 and 3. Side A won slot 3, and that is the player in row 2 * 3 = 6.
    EXPECT_EQ(Rules::entrantsOf(users, battles, 17)->second[0].integer(), 6);
}

TEST(TournamentRules, AuditionTurnsFallOnAGridCountedBackFromTheEndAndGiftsCountByKind) {
    constexpr double kMinute = 60000;
    // What remains until the end is divided by the interval, and the remainder is the wait.
    // Exactly 240 minutes leave 0, which is raised to 1, and an interval of 0 gives 1 as well.
    EXPECT_EQ(Rules::minutesToNextAudition(0, 240 * kMinute, 240), 1);
    EXPECT_EQ(Rules::minutesToNextAudition(0, 241 * kMinute - 1, 240), 1);
    EXPECT_EQ(Rules::minutesToNextAudition(0, 100 * kMinute, 240), 100);
    EXPECT_EQ(Rules::minutesToNextAudition(0, 100 * kMinute, 0), 1);

    const Rules::BetKey bet = Rules::parseBetKey(Rules::betKey(2, 1.5, true, "123", "1-01"));
    EXPECT_EQ(bet.round, 2);
    EXPECT_EQ(bet.multiple, 1.5);
    EXPECT_TRUE(bet.won);
    EXPECT_EQ(bet.zone, "1-01");
    const Value gifts = Json::parse(
        R"({"battle": {"16": 1, "1": 0}, "gamble": {"0|1|1|5|1-01": 0}, "fans": {"3": 0}, "audition": {"2": 0}})");
    // A 0 marks a gift that is still unclaimed, so of the two battle gifts one counts. The fans
    // kind includes the gamble gifts, hence 2.
    EXPECT_EQ(Rules::checkExtremeAward(gifts, "battle"), 1);
    EXPECT_EQ(Rules::checkExtremeAward(gifts, "fans"), 2);
    EXPECT_EQ(Rules::checkExtremeAward(gifts, "audition"), 1);
    // No kind counts every unclaimed gift, the front page's badge; no record none.
    EXPECT_EQ(Rules::checkExtremeAward(gifts), 4);
    EXPECT_EQ(Rules::checkExtremeAward(Value()), 0);
}
