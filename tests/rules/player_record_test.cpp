#include "rules/player_record.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

#include "core/json.h"
#include "rules/tables.h"

namespace {

TEST(PlayerRecord, EachFieldAndAwardKindIsListedOnce) {
    std::set<std::string> keys;
    std::set<std::string> kinds;
    bool mergedSoFar = true;
    for (const PlayerRecord::Field& field : PlayerRecord::fields()) {
        EXPECT_TRUE(keys.insert(std::string(field.key)).second) << field.key;
        for (const std::string_view kind : field.awardKinds) {
            if (kind.empty()) continue;
            EXPECT_TRUE(kinds.insert(std::string(kind)).second) << kind;
            EXPECT_EQ(PlayerRecord::fieldForAward(kind), &field) << kind;
            EXPECT_NE(field.grant, PlayerRecord::Grant::none) << kind;
        }
        // The merge goes in the list's order, and the merged fields lead it.
        EXPECT_TRUE(mergedSoFar || !field.merged) << field.key;
        mergedSoFar = mergedSoFar && field.merged;
    }
    EXPECT_EQ(PlayerRecord::fieldForAward("guild_currency")->key, PlayerRecord::association_gold);
    EXPECT_EQ(PlayerRecord::fieldForAward("nonsense"), nullptr);
}

TEST(PlayerRecord, ANewRecordHasEveryFieldInItsHolder) {
    const Rules::Tables tables(Json::parse(R"({"system_simple": {"avatar_len": [20, 5, 10, 100, 2],
        "friend_len": [10, 5, 10, 50, 2], "talent_config": [1, 2, 3]}})"));
    const Value record = PlayerRecord::newRecord(tables);
    EXPECT_EQ(record["attrs"]["avatar_len"], 20);
    EXPECT_EQ(record["attrs"]["sp"], Json::parse("[0, 0, 0]"));
    EXPECT_EQ(record["records"]["exploration_times"]["mode_buy"], 0);
    EXPECT_EQ(record["team"][3].size(), 5);
    EXPECT_TRUE(record["energy"].isDate());
    EXPECT_FALSE(record.has("exploration"));
    for (const PlayerRecord::Field& field : PlayerRecord::fields()) {
        if (field.start == PlayerRecord::Start::absent) continue;
        EXPECT_TRUE(PlayerRecord::holderOf(record, field.within).has(field.key)) << field.key;
    }
}

}  // namespace
