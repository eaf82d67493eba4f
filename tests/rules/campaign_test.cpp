/*
 * Checks how far a player has come in the campaign and whether a wandering hero can still be met,
 * from literal progress markers and records.
 */
#include "rules/campaign.h"

#include <gtest/gtest.h>

#include "core/json.h"

namespace {

/// In the normal campaign a wandering hero stays for ten minutes, and can be met three times.
const Rules::Tables kWandererTimes = Json::parse(R"({"system_simple": {"random_battle": [[10, 0, 3]]}})");

TEST(Campaign, TheMarkerDividesPassedFromLocked) {
    using namespace Rules;
    EXPECT_EQ(battleProgress("M_003_2", "M_002", 5), kPassed);
    // Ids compare by number, so "M_3" is battle 003. The marker's combat 2 is within a count of 2
    // but beyond a count of 1, which makes the battle passed.
    EXPECT_EQ(battleProgress("M_003_2", "M_3", 2), kCurrent);
    EXPECT_EQ(battleProgress("M_003_2", "M_003", 1), kPassed);
    EXPECT_EQ(battleProgress("M_003_2", "M_004", 5), kLocked);
    EXPECT_EQ(combatProgress("M_003_2", "M_002_10"), kPassed);
    EXPECT_EQ(combatProgress("M_003_2", "M_003_2"), kCurrent);
    // As text, "10" would sort before "2" and look passed.
    EXPECT_EQ(combatProgress("M_003_2", "M_003_10"), kLocked);
    EXPECT_EQ(combatProgress("", "M_000_0"), kLocked);

    const Value player = Json::parse(R"({"ploy_cids": {"P_7": ["P_7_12"]}})");
    EXPECT_EQ(activityCombatProgress(player, "P_7_12"), kPassed);
    EXPECT_EQ(activityCombatProgress(player, "P_7_1"), kCurrent);

    const BattleScore score{Json::parse(R"(["1", [3, 2, null, 3]])")};
    EXPECT_EQ(score.stars(), 8);
    EXPECT_TRUE(score.chestTaken());
}

TEST(Campaign, AWanderingHeroWaitsForItsLifetime) {
    const Value player = Json::parse(R"({"random_avatars": {"0": {"start_time": {"$date": 60000}, "times": 3}}})");
    EXPECT_FALSE(Rules::isEncounterActive(kWandererTimes, player, 0, 60));
    // The record's start is in milliseconds and the clock in seconds: 60 + 10 * 60 = 660, and both
    // ends are excluded.
    EXPECT_TRUE(Rules::isEncounterActive(kWandererTimes, player, 0, 659));
    EXPECT_FALSE(Rules::isEncounterActive(kWandererTimes, player, 0, 660));
    EXPECT_FALSE(Rules::isEncounterActive(kWandererTimes, player, 1, 100));
    // A third meeting is still allowed; a fourth is not.
    player["random_avatars"][0].set("times", 4);
    EXPECT_FALSE(Rules::isEncounterActive(kWandererTimes, player, 0, 100));
}

}  // namespace
