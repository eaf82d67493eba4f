/*
 * Pins down the arithmetic of equipment: statistics, upgrade costs, refining, washing, selling,
 * skill books and wearing. Most cases build a piece from a short JSON record over one shared table
 * and compare it with figures worked out by hand. Wearing and book chances go through free
 * functions on the player's rows and records instead. Washing and wearing change their subject, so
 * the order of calls matters in those tests.
 */
#include "rules/equipment.h"

#include <gtest/gtest.h>

#include "core/json.h"
#include "core/strings.h"
#include "rules/equip_piece.h"
#include "rules/workshop.h"

namespace {

using Rules::EquipPiece;
using Colours = EquipPiece::Colours;

// The lists are read by position, so inserting an entry shifts the meaning of those after it. The
// table is shared, and one changed figure can move the expected numbers of several tests. Under
// "phase" a key joins a star and a step, and the last number of a piece's id is its star before
// refining.
const Value kConfig = Json::parse(R"({
  "system_simple": {
    "equip_config": [100, 0.1, 0.5, 2, 2, 100, 0.5, 10, 3, 2, 4],
    "equipwash": [10, 2, 1, 5, 0.1, 3],
    "equipstar_gold": [1, 1, 1, 2, 3, 4, 5],
    "equipspace_gold": [1.5, 1, 2, 0.5],
    "skill_book_exp": [3, 6, 9, 10, 0, 100, 2],
    "skill_book_rand": [0.1, 0.29, 0.3],
    "dust": {"tear": [[11, 12, 13, 14, [15, 16]], [21, 22, 23, 24, [25, 26]]], "return": 0.5},
    "equip_alchemy": {"equip_al": 5, "star_lv": 7, "phase": {
      "5_1": [1.5, 1, 2], "5_2": [2, 1, 3], "6_0": [1.25, 1, 0.5], "6_1": [7, 1, 7], "10_0": [9, 1, 9]}}
  },
  "equip": {
    "E_1001_5": {"gold": 70, "pl": [100, 30, 10, 0, 15, 25, "crit", "tough"]},
    "E_1002_3": {"gold": 10, "res": "sword", "pl": [0, 10]},
    "E_3001_7": {"pl": []},
    "E_6001_3": {"gold": 50, "pl": [0, 0, 0, 0, 0, 0, "", "", "K_1", 2]}
  }
})");
const Rules::Tables kTables = kConfig;

// Fields left out of the record take the piece's defaults; without "lv", for instance, a piece
// counts as level 1.
EquipPiece piece(const char* record) {
    return {kTables, Json::parse(record)};
}

TEST(EquipPiece, StatisticsGrowWithLevelHaloAndMagic) {
    const EquipPiece blade = piece(R"({"eid": "E_1001_5", "lv": 11, "halo": {"lv": 2}, "magic": [1, 2, 4, 8],
                                       "new_4attrs": {"hit": 3, "crit": 5}})");
    // Each level above the first adds a tenth of the base and each halo level a tenth of the
    // result: 100 * 2 * 1.2 = 240.
    EXPECT_EQ(blade.getHpMax(), 240);
    // The level given replaces the piece's own but the halo stays: 100 * 1.2 = 120, and the flag
    // adds the first magic figure at 5 a point, 1 * 5.
    EXPECT_EQ(blade.getHpMax(1, true), 125);
    // 30 * 2 * 1.2 = 72, plus 2 * 5 from the second magic figure.
    EXPECT_EQ(blade.getDamage(EquipPiece::kOwnLevel, true), 82);
    EXPECT_EQ(blade.getDePh(), 24);
    // Speed and hit take the halo but no level growth: 15 * 1.2 = 18 and 25 * 1.2 = 30.
    EXPECT_EQ(blade.getSpeed(), 18);

    EXPECT_EQ(blade.getHit(), 30);
    EXPECT_EQ(blade.getHit(EquipPiece::kOwnLevel, true), 0) << "it carries only crit and toughness";
    EXPECT_EQ(blade.getCrit(EquipPiece::kOwnLevel, true), 32);
    EXPECT_EQ(blade.getPoteNow(), 220 - 8 - 4 * 27);
}

TEST(EquipPiece, AlchemyMultipliesTheStepsTaken) {
    const EquipPiece refined = piece(R"({"eid": "E_1001_5", "lv": 0, "alchemy": [0, 1]})");
    EXPECT_EQ(refined.getStar(), 6);
    // The steps taken are 5_1, 5_2 and 6_0, and their first factors multiply: 100 * 1.5 * 2 * 1.25
    // = 375. Level 0 is read as level 1.
    EXPECT_EQ(refined.getHpMax(), 375);
    EXPECT_EQ(refined.getRange(), 25);
    // The base cost at level 1 is 100 + 2 * 1 = 102. Star 6 takes the sixth star factor, 4, and
    // the third figures of the steps multiply to 2 * 3 * 0.5 = 3.
    EXPECT_EQ(refined.getRiseGold(), 102 * 4 * 1.5 * 3);
    EXPECT_EQ(refined.getAlchemyGold("6_1"), 10);
    EXPECT_EQ(refined.getAlchemyFrame(), 2);
    EXPECT_EQ(refined.getStep(), 0);

    const EquipPiece beyondTheTable = piece(R"({"eid": "E_1001_5", "alchemy": [1, 2]})");
    // Star 7 has no step in the table, so the statistic falls back to its base, while the cost
    // still multiplies the steps below it: 2 * 3 * 0.5 * 7 = 21. The entry 10_0 must stay out,
    // which needs numeric order, as text would put it before 5_1.
    EXPECT_EQ(beyondTheTable.getHpMax(), 100);
    EXPECT_EQ(beyondTheTable.getRiseGold(), 102 * 5 * 1.5 * 21);
    EXPECT_EQ(beyondTheTable.getStep(), -1);
}

TEST(EquipPiece, WashingCarriesExperienceOverAndStopsAtTheTop) {
    EquipPiece blade = piece(R"({"eid": "E_1001_5"})");
    // The lambda holds the piece by reference, so each call reads its state after the latest wash.
    const auto halo = [&] { return std::array{blade.haloLv, blade.haloExp, blade.getHaloExpMax()}; };
    blade.wash(10, true);
    EXPECT_EQ(halo(), (std::array{1, 0, 100}));
    blade.wash(107, false);
    // Of the 107 points, 100 fill level 1 and 7 carry over into level 2, which needs 200.
    EXPECT_EQ(halo(), (std::array{2, 7, 200}));
    blade.addHaloExp(5000);
    blade.wash(1, true);
    // At the top level surplus experience is dropped, the maximum reads -1, and a further wash
    // changes nothing.
    EXPECT_EQ(halo(), (std::array{3, 0, -1}));
    EXPECT_EQ(blade.getWashMark(10), 500);
    EXPECT_EQ(blade.getWashCoin(10), 130);
}

TEST(EquipPiece, SellingReturnsPartOfWhatWentIn) {
    const EquipPiece sword =
        piece(R"({"eid": "E_1002_3", "lv": 3, "new_4attrs": {"hit": 5, "flee": 2}, "magic": [1, 0, 0, 4]})");
    // Level 3 took two rises, from levels 1 and 2. Their base costs are 100 + 2 * 1 = 102 and 100
    // + 2 * 8 = 116, times 1.5 for this kind of piece. Half comes back, rounded down, and the
    // table's own 10 is added.
    EXPECT_EQ(sword.getSellGold(), (153 + 174) / 2 + 10);
    EXPECT_EQ(sword.getSellMark(), 52);
    // Half of each magic figure returns, rounded down: 1 gives 0 and 4 gives 2. The 12 comes from
    // the tear table.
    EXPECT_EQ(sword.getSellDust(), (Colours{12, 0, 0, 2}));
    EXPECT_EQ(piece(R"({"eid": "E_3001_7"})").getSellDust(), (Colours{0, 0, 25, 26}));
    EXPECT_DOUBLE_EQ(sword.getSellValue(false) - sword.getSellValue(true), 40'000'000);

    const EquipPiece book = piece(R"({"eid": "E_6001_3", "slv": 3, "sexp": 4})");
    // A book sells by the experience put in, including the 4 towards its next level, at 2 gold a
    // point plus the table's 50. It has no level cost to rise.
    EXPECT_EQ(book.getSellGold(), (2 * (18 + 33) + 4) * 2 + 50);
    EXPECT_EQ(book.getRiseGold(), 0);
    EXPECT_EQ(book.getBookUpGold(), 900);
    EXPECT_DOUBLE_EQ(book.getBookValue(false), 6.001);
    EXPECT_EQ(sword.getBookValue(false), -1);
}

TEST(EquipPiece, HostileNumbersInARecordWrapAndNeverOverflow) {
    // Every figure of a record from outside at either end of 32 bits, for a piece of each kind. A level below the
    // first is read as the first, so selling sums the cost of one level, not of billions.
    // 2147483643 more stars make a piece of five the lowest star of all.
    for (const double extreme : {-2147483648.0, 2147483647.0, 2147483643.0, -1e300}) {
        // The last extreme, -1e300, fits no integer type, so it also exercises the conversion from
        // a double.
        for (const char* id : {"E_1001_5", "E_3001_7", "E_6001_3"}) {
            const Value rolled = Value::object();
            for (const char* stat : {"hit", "flee", "crit", "tough"}) rolled.set(stat, extreme);
            const Value record = Value::object({{"eid", id},
                                                {"lv", -2147483648.0},
                                                {"slv", extreme},
                                                {"sexp", extreme},
                                                {"new_4attrs", rolled},
                                                {"halo", Value::object({{"lv", extreme}, {"exp", extreme}})},
                                                {"alchemy", Value::array({extreme, extreme})},
                                                {"magic", Value::array({extreme, extreme, extreme, extreme})}});
            SCOPED_TRACE(concat(id, " ", extreme));
            // No result is compared: the case fails only by a crash, a hang or a sanitizer's
            // report. The washing comes after the readings because it changes the piece.
            EquipPiece hostile(kTables, record);
            hostile.getStar();
            hostile.getAlchemyFrame();
            hostile.getPoteNow();
            hostile.getSellGold();
            hostile.getSellMark();
            hostile.getSellDust();
            hostile.getSellValue(true);
            hostile.getBookValue(true);
            hostile.getBookUpGold();
            hostile.getWashCoin(1'000);
            hostile.wash(1'000, true);
            Rules::alchemySteps(record);
            Rules::creditWashes(kTables, record, 1'000, false);
        }
    }
}

TEST(EquipPiece, APieceAboveTheHighestReachableLevelSellsAsOneAtIt) {
    // A level of billions from outside would otherwise sum the cost of every level below it.
    const Value config = kConfig.clone();
    // The highest level is 60 from here plus the best "equip_lvmax" of the VIP rows, 5, hence 65.
    // The copy keeps the shared table unchanged for the other tests.
    config["system_simple"].set("exp_config", Json::parse("[1, 1, 1, 60]"));
    config.set("vip", Json::parse(R"({"0": {"equip_lvmax": 0}, "1": {"equip_lvmax": 5}})"));
    const Rules::Tables tables(config);
    const auto goldAt = [&](double level) {
        return EquipPiece(tables, Value::object({{"eid", "E_1001_5"}, {"lv", level}})).getSellGold();
    };
    EXPECT_GT(goldAt(65), goldAt(64));
    EXPECT_EQ(goldAt(2147483647.0), goldAt(65));
}

TEST(EquipPiece, ItsPictureIsNamedAfterItsIdUnlessTheTableSaysOtherwise) {
    EXPECT_EQ(EquipPiece(kTables, "E_1001_5", {}).equipData().res, "EQ_1001_5");
    EXPECT_EQ(EquipPiece(kTables, "E_1002_3", {}).equipData().res, "sword");
}

TEST(Wearing, APieceSwapsWithTheOneItDisplaces) {
    const Value rows = Json::parse(R"([["L", "K", null, null, null, null], ["", null, null, null, "B", null]])");
    // K moves to the first slot and L takes the slot that K left. The next call takes L to the
    // second row, and the empty text it displaces leaves null behind.
    Rules::putOn(rows, "K", 0, 0);
    Rules::putOn(rows, "L", 1, 0);
    // The new piece was worn nowhere, so B has no slot to go to and comes off. The last call puts
    // K where it already is and must change nothing.
    Rules::putOn(rows, "new", 1, 4);
    Rules::putOn(rows, "K", 0, 0);
    EXPECT_EQ(rows, Json::parse(R"([["K", null, null, null, null, null], ["L", null, null, null, "new", null]])"));
    // The position is ten times the row plus the slot: 1 * 10 + 4.
    EXPECT_EQ(Rules::wornPosition(rows, "new"), 14);
    EXPECT_EQ(Rules::wornPosition(rows, "B"), -1);
}

TEST(Wearing, TheBookChanceIsFlooredInTheServersOrder) {
    const Value player = Json::parse(
        R"({"my_equips": {"one": {"slv": 1}, "two": {"slv": 2}, "a": {"eid": "E_6001_3"}, "b": {"eid": "E_6001_2"}}})");
    const auto chance = [&](const std::vector<std::string>& food, const char* book) {
        return Rules::bookUpChance(kTables, player, food, book);
    };
    // Two books at 0.3 make 0.6, divided by the target's level 2; "sold" is not among the player's
    // pieces and adds nothing.
    EXPECT_DOUBLE_EQ(chance({"a", "a", "sold"}, "two"), 0.3);
    // In doubles 0.29 * 100 falls just short of 29, so flooring to hundredths gives 0.28.
    EXPECT_DOUBLE_EQ(chance({"b"}, "one"), 0.28);
    // Five times 0.3 is 1.5, capped at certainty.
    EXPECT_EQ(chance({"a", "a", "a", "a", "a"}, "one"), 1);
    EXPECT_EQ(chance({}, "one"), 0);
}

}  // namespace
