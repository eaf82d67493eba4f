/*
 * Checks how ladder ranks turn into titles and marks, and how a rival's compact line-up and
 * equipment lists are unpacked into keyed records. Each test feeds small JSON literals to the
 * rules and needs no other state.
 */
#include "rules/arena.h"

#include <gtest/gtest.h>

#include "core/json.h"

namespace {

TEST(Arena, TiersFollowTheNumbersOfTheirKeys) {
    // The title is the tier's place in numeric key order and each "num" is the tier's width: ranks
    // 1 to 10, 11 to 30, then 31 to 100. Sorted as text, "10" would come before "2" and rank 31
    // would still have title 2. Rank 150 lies past all widths and keeps the last title.
    const auto tiers = Rules::rankTiers(Json::parse(R"({"10": {"num": 70}, "2": {"num": 20}, "1": {"num": 10}})"));
    for (const auto& [rank, title] : {std::pair{1, 1}, {10, 1}, {11, 2}, {30, 2}, {31, 3}, {150, 3}}) {
        EXPECT_EQ(Rules::titleOfRank(tiers, rank), title) << rank;
    }
}

TEST(Arena, RanksBeyondTheEleventhShareTheLastFactor) {
    const Value config = Json::parse(R"({"system_simple": {"pvp_config": [0, 0, 0, 0, 0, 0, 64, 5, 1, 0.5],
                                                           "pvp_get_mark": [9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 3, 7, 2]}})");
    EXPECT_EQ(Rules::marksOfRank(config, 11, 60), 540);
    EXPECT_EQ(Rules::marksOfRank(config, 12), 5);
}

TEST(RivalLineUp, BoardHeroesKeepTheirStatisticsAndNeverReplaceMembers) {
    const Value lineUp = Rules::decodeLineUp(Json::parse(R"([
        ["A_1001_3|1", 9, 2, 11, 12, 13, 14, 1, 0, 0, [], 1], null, ["A_3001_1", 4, 1], 0, 0,
        {"1": [2, "A_1002_4|5", [20, 1, 2, 3, 4, 5]], "2": [1, "A_1001_3|1", [1, 0, 0, 0, 0, 0]], "3": 7}])"));
    // Places that hold null or 0 stay as empty slots, so the team's text has five entries.
    EXPECT_EQ(lineUp["team"].text(), "A_1001_3|1,,A_3001_1,,");
    EXPECT_EQ(lineUp["dn"].size(), 2);
    EXPECT_EQ(lineUp["avatars"], Json::parse(R"({
        "A_1001_3|1": {"id": "A_1001_3|1", "aid": "A_1001_3|1", "lv": 9, "slv": 2, "hp": 11, "ap": 12, "de_ph": 13, "de_ma": 14, "phase": 1, "morph": 1},
        "A_3001_1": {"id": "A_3001_1", "aid": "A_3001_1", "lv": 4, "slv": 1},
        "A_1002_4|5": {"id": "A_1002_4|5", "aid": "A_1002_4|5", "lv": 20, "slv": 0, "hp": 1, "ap": 2, "de_ph": 3, "de_ma": 4, "phase": 5}})"));
}

TEST(RivalLineUp, PiecesFindTheirSlots) {
    const Value worn = Rules::decodeEquipment(
        Json::parse(R"([{"eid": "E_6001_3"}, {"eid": "E_1001_2"}, null, {"eid": "E_1002_3"}, {"eid": "E_1003_3"}])"));
    // Keys count places in the list, null included.
    EXPECT_EQ(worn["as_equips"].text(), "eq4,eq3,,,,eq0");
    EXPECT_EQ(worn["my_equips"]["eq3"]["eid"], "E_1002_3");
}

}  // namespace
