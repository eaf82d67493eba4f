/*
 * Checks the training rules on small JSON records, with no screen or server involved. The transfer
 * cases share one set of heroes and differ in the target and its food. The key rules run as a
 * sequence on one player record: change the key, look up by the old one, remove the hero, look up
 * again.
 */
#include "rules/heroes/training.h"

#include <gmock/gmock.h>

#include "core/json.h"

namespace {

using Rules::Pith;

TEST(PithTransfer, SharesTheRoomThenFillsItInOrder) {
    const Rules::Tables tables(Json::parse(R"({"system_simple": {"culture": {
        "max_pith_base": 100, "max_pith": 130, "pith_limit_add": [0, 0, 4, 8, 12, 20]}}})"));
    // The lists run hp, ap, de_ph, de_ma. With 80 held under a cap of 100, the room of 20 makes a
    // share of 5 each; food of 30, 1, 0, 30 first gives 5, 1, 0, 5, and the 9 left over go to hp,
    // making 14. With 95 held, the room of 5 makes shares of 2, so three of them reach 101 and the
    // fourth statistic gets nothing.
    const struct {
        const char* name;
        const char* target;
        std::vector<std::string> food;
        Pith taken, lost;
        // A copy of the target raises the cap by the pith_limit_add entry of its own star: 20 for
        // star 5, 8 for star 3. In the last case 5 + 28 would pass the 30 that lie between
        // max_pith_base and max_pith, so the raise is 25.
        int capRaise;
    } cases[] = {
        {"a whole share goes in even past the room", R"({"hp": 95})", {"A_1002_5|2"}, {2, 2, 2, 0}, {8, 8, 8, 10}, 0},
        {"unused shares go to the first statistics", R"({"hp": 80})", {"A_1002_4|3"}, {14, 1, 0, 5}, {16, 0, 0, 25}, 0},
        {"above the cap nothing is taken", R"({"hp": 101})", {"A_1001_5|4"}, {0, 0, 0, 0}, {1, 0, 0, 0}, 20},
        {"a copy makes room, by its own star", R"({"hp": 100})", {"A_1001_5|4"}, {1, 0, 0, 0}, {0, 0, 0, 0}, 20},
        {"the cap stops at its ceiling", R"({"pith_max": 5})", {"A_1001_5|4", "A_1001_3|5"}, {1, 0, 0, 0}, {}, 25},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        const Value heroes = Json::parse(R"({"A_1002_5|2": {"hp": 10, "ap": 10, "de_ph": 10, "de_ma": 10},
            "A_1002_4|3": {"hp": 30, "ap": 1, "de_ma": 30}, "A_1001_5|4": {"hp": 1}, "A_1001_3|5": {}})");
        heroes.set("A_1001_5|1", Json::parse(given.target));
        const Rules::PithTransfer transfer = Rules::transferPith(tables, heroes, "A_1001_5|1", given.food);
        EXPECT_EQ(transfer.taken, given.taken);
        EXPECT_EQ(transfer.lost, given.lost);
        EXPECT_EQ(transfer.capRaise, given.capRaise);
    }
}

TEST(OwnedHeroes, ANewKeyTakesEveryPlaceOfTheOldAndIsFoundByIt) {
    const Value player = Json::parse(R"({"avatars": {"A_1001_4|1": {}, "A_1002_4|11": {}},
        "team": [["A_1002_4|11"], [null, "A_1001_4|1"]], "attrs": {"dn": {"1": [3, "A_1001_4|1"]}}})");
    Rules::rekeyHero(player, "A_1001_4|1", "A_1001_5|1", Value::object());
    EXPECT_EQ(player["team"][1][1], "A_1001_5|1");
    EXPECT_EQ(player["attrs"]["dn"]["1"], Value::array({3, "A_1001_5|1"}));
    // The old key leads on to the new one, so a caller that still holds it finds the hero until
    // the hero is removed.
    EXPECT_EQ(Rules::presentKeyOf(player, "A_1001_4|1"), "A_1001_5|1");

    Rules::removeHero(player, "A_1001_5|1");
    EXPECT_FALSE(player["team"][1][1]);
    EXPECT_EQ(Rules::presentKeyOf(player, "A_1001_4|1"), "");
}

}  // namespace
