/*
 * Checks the figures of heroes and fighters against a small set of tables written out in the
 * fixture. Records in several forms are read into a Hero, whose getters work from template, level,
 * training, equipment and bonds until initFightAttr fixes the statistics for a fight. Further
 * tests take a fighter through its record and back, scale a stage, and compare a short way to a
 * hero's standing with the hero itself. Many expected values turn on whether a product is rounded
 * or cut to a whole number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/sim/fight_check.h"
#include "battle/sim/teams.h"
#include "core/json.h"
#include "core/log.h"
#include "core/strings.h"
#include "rules/heroes/formation.h"

using testing::ElementsAre;

namespace {

struct Heroes : testing::Test {
    Hero hero(std::string_view id, const char* record = "null") const { return {tables, id, Json::parse(record)}; }

    // Each test gets tables of its own, shared with the heroes it makes. Templates of one hero
    // differ in the last part of the key: A_1001_3 and A_1001_4 are its third and fourth star.
    std::shared_ptr<const HeroTables> tables = std::make_shared<HeroTables>(Json::parse(R"({
        "system_simple": {
            "power": [1e-8, 0.5, 2, 0.625, 0.625, 1000, 0.1, 0.1, 0.5, 0.01, 2, 0.1, 0.1],
            "phase_config": [{"3": [1, 2, 5, 7, 1.5]}, {}], "love_up": [2, 100, 200, 4],
            "avatar_exp": [10.9, 20, 30], "provide_exp": [0, 0, 0.5], "talent_power": [0.1],
            "equip_config": [0, 0, 0], "equipwash": [0, 0, 0, 0, 0, 5], "dust": {"symp": [[4, 3], [1, 1.5]]},
            "combat_diff": [[1, 1, 1, 1, 1], [0.7, 1.13, 2, 2, 1.5]],
            "dn": {"1": [0, "", 0, 0, 0, "all", 0.07, 0], "2": [0, "", 0, 0, 0, "de_ph", 0.29, 0.01]}
        },
        "ploy_system_simple": {"morph": {"attr": [10, 3]}},
        "avatar": {
            "A_1001_3": {"tl": [1, 1, 1, 5, 30, 1.5, 40, 0, ["A_6001_3"]], "pl": [1000, 10, 200, 0, 100, 0, 100, 0, 100, 200, "", "", ""]},
            "A_1001_4": {"tl": [1, 1, 1, 5, 40, 1, 0, 0, ["A_6001_4"]], "pl": [1000, 0, 700, 0, 100, 0, 100, 0, 100, 200, "S_1_2", "S_2_4", ""]},
            "A_1002_5": {"tl": [1, 1, 1, 5, 1], "pl": [100, 0, 100, 0, 100, 0, 100, 0, 0, 0, "", "", ""]},
            "A_1003_5": {"tl": [1, 1, 1, 5, 1], "pl": [100, 0, 100, 0, 100, 0, 100, 0, 0, 0, "S_9_9", "S_2_4", ""]}
        },
        "skill": {
            "S_1_2": {"pl": [1, 2, 300, 0, 0, 1], "skill": [["stun", 1, 1, 1, ""], ["damage", 0.8, 1, ""]], "skillUp": [1, 0.1]},
            "S_2_4": {"pl": [1, 2, 300, 0, 0, 1], "skill": []}
        },
        "bookskill": {"K_1_3": {"skill": [["equipup", 0.2, "ap"]]}},
        "talent": {"T_1_2": {"pl": [1, 5, 0]}},
        "equip": {"E_1001_2": {"pl": [0, 101, 0, 0, 20, 0, "hit", "crit"]}, "E_6001_3": {"pl": [0, 0, 0, 0, 0, 0, "", "", "K_1_3"]}},
        "destiny": {"A_1002": [
            [1, ["A_1001"], ["ap", 0.15, 0]], [2, ["A_1001"], ["de_ma", 0.15, 0]], [3, ["A_1001_3", "A_1001_4"], ["hp", 50, 1]],
            [4, ["A_1002"], ["hp", 9000, 1]], [5, ["E_1001_2"], ["skill", "S_2_4", 0]], [6, ["A_1001"], ["skill", "S_1_2", 0]]
        ]}
    })"));
};

}  // namespace

TEST_F(Heroes, StatisticsGrowWithLevelPhaseAndTraining) {
    Hero grown = hero("A_1001_3|1", R"({"lv": 10, "phase": 2, "hp": 3})");
    // Asked for level 5 without training, the hero gives 1140 now and 1220 once initFightAttr has
    // run: from then on these arguments no longer count. The current hit points are filled by the
    // same call.
    EXPECT_THAT((std::vector{grown.getHpMax(), grown.getHpMax(5, 0)}), ElementsAre(1220, 1140));
    grown.initFightAttr();
    EXPECT_EQ(grown.getHpMax(5, 0), 1220);
    EXPECT_EQ(grown.hp, 1220);
}

TEST_F(Heroes, ABookRaisesOnlyEquipmentAndSetMarksNeedTwoPieces) {
    Hero dressed = hero("A_1001_3");
    dressed.setEquips(Json::parse(R"([{"eid": "E_1001_2", "symp": 1, "new_4attrs": {"hit": 9, "flee": 9}}, null,
                                      {"eid": "E_6001_3", "symp": 0}])"));
    // The first piece brings 101 attack and the book a fifth of that, cut to 20: 200 + 101 + 20 =
    // 321, with the hero's own 200 left out of the fifth. The hit roll counts because the piece's
    // template names hit; flee is not named there and stays 0. A single marked piece earns no set
    // bonus.
    EXPECT_THAT((std::vector{dressed.getDamage(), dressed.getDamage(-1, -1, true), dressed.getSpeed(true),
                             dressed.getHit(), dressed.getFlee()}),
                ElementsAre(200, 321, 120, 9, 0));
    // This dressing replaces the former one, book included. Three pieces give 303 and their marks
    // another 13; the key "gone" is not in the store and is passed over, as the null was above.
    dressed.setEquips(Json::parse(R"(["a", "a", "gone", "a"])"),
                      Json::parse(R"({"a": {"eid": "E_1001_2", "symp": 1}})"));
    EXPECT_EQ(dressed.getDamage(-1, -1, true), 200 + 303 + 13);
}

TEST_F(Heroes, BondsAndTheBoardCutEachInTheirOwnWay) {
    // The sword lies in the first place's equipment while the bonded hero stands in the second.
    // A_1001_4|3 is on the board but not in the team, and that is enough for its board bonus.
    const Value player = Json::parse(R"({
        "avatars": {"A_1002_5|1": {"lv": 1, "slv": 3}, "A_1001_3|2": {"lv": 1}, "A_1001_4|3": {"lv": 1}, "A_1002_5|4": {"lv": 1}},
        "team": [[null, "A_1002_5|1", "A_1001_3|2"]], "as_equips": [["sword"], []], "my_equips": {"sword": {"eid": "E_1001_2"}},
        "attrs": {"dn": {"2": [1, "A_1001_4|3"], "1": [4, null], "0": [1, "A_1001_4|3"]}}
    })");
    const Hero bonded = Hero::ofPlayer(tables, player, "A_1002_5|1");
    // 100 x 1.15 is just below 115 and 100 x 0.29 just below 29; only attack is rounded first.
    EXPECT_THAT((std::vector{bonded.getDamage(), bonded.getDeMa(), bonded.getDePh(), bonded.getHpMax()}),
                ElementsAre(115, 114, 128, 150));
    EXPECT_FALSE(bonded.mDestiny->arr[4].isOK) << "the sword is another place's";
    // The sixth bond gives the hero a normal skill that its template does not have, at the slv of
    // its record.
    EXPECT_EQ(bonded.skill0->skillSetData().id, "S_1_2");
    EXPECT_EQ(bonded.skill0->lv(), 3);
    EXPECT_EQ(Hero::ofPlayer(tables, player, "A_1002_5|4").getDamage(), 100) << "outside the team";

    const StatAmounts rivals =
        formationBonus(tables, Json::parse(R"({"1": [1, "A_1001_3|9", [24, 1, 0, 0, 0, 0]]})"), {});
    // The board gives 7 percent of the hero standing on it: 200 x 0.07 = 14 and 100 x 0.07 = 7.
    EXPECT_THAT((std::vector{rivals[Stat::hp], rivals[Stat::ap], rivals[Stat::deMa]}), ElementsAre(86, 14, 7));
}

TEST_F(Heroes, PowerCountsSkillsAndTheTalent) {
    // The sum to be squared is hit points x 0.5 + attack x 2 + both defences x 0.625, here 500 +
    // 400 + 125 = 1025. Then 1025 squared x 1300 x 1e-8 = 13.66, cut to 13.
    EXPECT_EQ(hero("A_1001_3").getPower(), 13);
    EXPECT_EQ(hero("A_1001_3", R"({"lv": 1, "talent": {"id": "T_1_2"}})").getPower(), 14);
    // 2025 squared x 1300 x 1e-8 is 53.3; the skills make it 1.3 and, for a leader, 3.3 times that.
    EXPECT_EQ(hero("A_1001_4").getPower(), 69);
    // 53.3 x 3.3 = 175.9, so the power is cut and not rounded.
    EXPECT_EQ(hero("A_1001_4").getPower(true), 175);
}

TEST_F(Heroes, AnOwnedRecordStandsAsTheHeroMadeOfItWithoutMakingIt) {
    // Templates with and without skills, one whose normal skill the tables lack, one of level 1 and one unknown.
    const char* templates[] = {"A_1001_3", "A_1001_4", "A_1003_5", "A_1002_5", "A_1999_1"};
    // Each unlike the first in what the power, the phase or the level cap reads.
    const char* records[] = {
        R"({})",
        R"({"lv": 10, "slv": 1})",
        R"({"lv": 10, "slv": 0})",
        R"({"lv": 30, "slv": 5, "hp": 3, "ap": 4, "de_ph": 5, "de_ma": 6})",
        R"({"lv": 1, "ap": -900, "hp": -100})",
        R"({"lv": 12, "phase": 2})",
        R"({"lv": 12, "phase": 9, "morph": 2})",
        R"({"lv": 5, "exp": 70, "love_exp": 350})",
        R"({"lv": 5, "talent": "T_1_2"})",
        R"({"lv": 5, "talent": {"id": "T_1_2"}})",
        R"({"lv": 5, "talent": "T_9_9"})",
        R"({"lv": 5, "talent": null, "id": "A_1001_3|8", "current_hp": 7})",
        R"({"lv": 2147483647, "slv": -2147483648, "de_ma": 1e300})",
    };
    for (const char* made : templates) {
        for (const char* record : records) {
            for (const bool asLeader : {false, true}) {
                const std::string key = concat(made, "|", 41);
                SCOPED_TRACE(concat(key, " ", record, asLeader ? " leading" : ""));
                const Value owned = Json::parse(record);
                const Hero hero(tables, key, owned);
                const double power = hero.getPower(asLeader);
                // takeFaults also empties the log, so the faults of the hero and those of
                // standingOfOwned are counted apart.
                const std::size_t heroFaults = Log::takeFaults().size();

                const auto standing = Hero::standingOfOwned(*tables, key, owned, asLeader);
                EXPECT_EQ(Log::takeFaults().size(), heroFaults);
                ASSERT_TRUE(standing);
                EXPECT_EQ(standing->made, &hero.avatarData());
                // Compared exactly, not within a tolerance: a change in the order of the floating
                // point steps on one side alone can part the two in the last bit.
                EXPECT_EQ(standing->power, power);
                EXPECT_EQ(standing->lvMax, hero.getLvMax());
                EXPECT_EQ(Hero::phaseTypeOf(*tables, *standing->made, standing->phase), hero.getPhaseType());
            }
        }
    }
    // The statistics that a fighter's record brings frozen are the hero's own, and no list's record is anything else.
    EXPECT_FALSE(Hero::standingOfOwned(*tables, "A_1001_4|1", Json::parse(R"({"hp_max": 90, "ap": 3})"), false));
    EXPECT_FALSE(Hero::standingOfOwned(*tables, "A_1001_4|1", Json::parse(R"(["A_1001_4", 4, 2])"), false));
}

TEST_F(Heroes, ProgressFollowsTheCurves) {
    const Hero young = hero("A_1001_3|1", R"({"lv": 3, "exp": 5})");
    // The 260 are the 90 and 165 of the two levels already passed and the 5 in hand; half of that
    // and the template's 40 make the 170.
    EXPECT_THAT((std::vector{young.getNextExp(1), young.getNextExp(2), young.getNextExp(30), young.getAllExp(),
                             young.getOfferExp(), young.getLeadership(), int{young.getPhaseType()}}),
                ElementsAre(90, 165, Hero::kNever, 260, 170, 5, Hero::kPhaseUp));

    Hero old = hero("A_1001_3|1", R"({"lv": 30, "phase": 2, "morph": 2, "love_exp": 350})");
    // Of the 350, 200 are already used up, which leaves 150 towards the next 300.
    EXPECT_THAT((std::vector{old.getLvMax(), old.getLeadership(true), old.getLeadership(), old.getLoveList().exp,
                             old.getLoveList().needed, int{old.getPhaseType()}}),
                ElementsAre(50, 11, 7, 150, 300, Hero::kStarUp));
    old.loveExp = 9000;
    old.morph = 0;
    EXPECT_EQ(old.getLeadership(), 1);
    EXPECT_EQ(old.getLoveList().needed, Hero::kNever);

    // The tables hold this hero's templates up to A_1001_4, hence four stars.
    EXPECT_EQ(tables->getMaxStar(young.avatarData()), 4);
    EXPECT_EQ(hero("A_1001_4").getPhaseType(), Hero::kNoAdvance) << "there is no fifth star";
}

TEST_F(Heroes, RecordsOfEveryFormAreRead) {
    const Hero packed = hero("A_1001_3", R"(["A_1001_3", 4, 2, 1, 2, 3, 4, 1, 0, 0, [{"eid": "E_1001_2"}], 1])");
    // The four numbers after the third place are the training, and 1 + 2 + 3 + 4 = 10.
    EXPECT_THAT((std::vector{packed.lv, packed.getPithNum(), packed.phase, packed.morph}), ElementsAre(4, 10, 1, 1));
    EXPECT_EQ(packed.equips.size(), 1u);
    EXPECT_TRUE(hero("A_1001_3", R"(["A_1001_3", 4, 2, 1])").isNPC);
    EXPECT_NE(hero("A_1001_3.").id, hero("A_1001_3-7").id);
    // The record is found by the number after the bar although the star before it differs, and it
    // comes back with its full key as aid.
    EXPECT_EQ(findHeroRecord(Json::parse(R"({"A_1001_3|17": {}})"), "A_1001_2|17")["aid"], Value("A_1001_3|17"));

    const Hero owned =
        hero("A_1001_3", R"({"id": "A_1001_3|5", "lv": 7, "hp": 3, "current_hp": 40, "talent": {"id": "T_1_2"}})");
    // The hp of an owned record is training; current_hp is what the hero has left.
    EXPECT_THAT((std::vector{owned.lv, owned.hpP, owned.hp}), ElementsAre(7, 3, 40));
    EXPECT_EQ(owned.id, "A_1001_3|5");
    ASSERT_TRUE(owned.talent);
    EXPECT_EQ(owned.talent->id, "T_1_2");
    EXPECT_EQ(hero("A_1001_3", R"({"id": "", "aid": "A_1001_3|9"})").id, "A_1001_3|9");

    EXPECT_EQ(hero("A_1999_1").avatarData().id, HeroTables::NULL_AVATAR);
    EXPECT_EQ(Log::takeFaults().size(), 1u);
    // A skill that the tables lack is a fault at every hero that needs it, and the template's other skills still come.
    for (int i = 0; i < 2; ++i) {
        const Hero unskilled = hero("A_1003_5");
        EXPECT_FALSE(unskilled.skill0);
        ASSERT_TRUE(unskilled.skill1);
        EXPECT_TRUE(unskilled.skill1->isSuper());
    }
    EXPECT_EQ(Log::takeFaults().size(), 2u);
}

TEST_F(Heroes, AFighterSurvivesTheTripThroughItsRecord) {
    Fighter original(hero("A_1001_4|1", R"({"lv": 9, "slv": 4, "ap": 5, "talent": "T_1_2"})"));
    original.setEquips(Json::parse(R"([{"eid": "E_1001_2"}, {"eid": "E_6001_3", "slv": 2}])"));
    original.goFight(1, 2, 0.33, true);
    // A place of 0.33 on a field of 3000, counted for team 1 from the far end: 3000 - 990 = 2010.
    EXPECT_EQ(original.pos(), 2010);
    // Level 4 is three steps above the first: 0.8 + 3 x 0.1 = 1.1.
    EXPECT_DOUBLE_EQ(original.skill0->skills()[1].rate, 1.1);
    EXPECT_EQ(hero("A_1001_4").skill0->skills()[1].rate, 0.8) << "the template must not grow";

    // Goes through text and back, so the numbers must survive printing and parsing too.
    const Value record = Json::parse(Json::stringify(original.toDataObj()));
    EXPECT_EQ(makeRecordedFighter(tables, record, 1)->toDataObj(), record);
    record.erase("tpl");
    EXPECT_EQ(makeRecordedFighter(tables, record, 1)->ap, 700);
}

TEST_F(Heroes, DifficultyScalesAStageWithThePlainCut) {
    const CombatData stage(tables, Json::parse(R"({
        "id": "M_003_5", "ulv": 12567, "energy": 5, "limit": 5, "new_4attrs": [100, 0, 0, 0],
        "team2": [["A_1002_5", 1, 1, 0, 0.2, 0], null, ["A_1001_4", 1, 1, 0, 0.41, 1]]
    })"));
    const auto boss = makeStageFighter(stage, stage.team2List[1], 2, 1);
    // 700 x 0.7 falls just short of 490 in binary and 100 x 1.13 just short of 113; both are cut,
    // to 489 and 112. The place is 3000 x 0.41 = 1230, counted from 0 for team 2.
    EXPECT_THAT((std::vector{boss->hp(), boss->ap, boss->hit, boss->pos()}), ElementsAre(700, 489, 112, 1230));
    EXPECT_THAT((std::vector{stage.getEnergy(1), stage.getLimit(0), stage.getLimit(1), stage.getUserPower()}),
                ElementsAre(7, 5, 0, 13000));
    // The enemies' powers: 1 + 76 on normal, 0 + 37 on hard.
    EXPECT_EQ(stage.getUserPower(1), 6038);
    EXPECT_EQ(stage.bossId(), "A_1001_4");
    EXPECT_TRUE(stage.isFinalOf(Json::parse(R"({"M_003": {"combat": 5}})")));
}

TEST_F(Heroes, HostileNumbersInARecordWrapAndNeverOverflow) {
    // Every figure of a record from outside at either end of 32 bits, alone and with its neighbours.
    const char* fields[] = {"lv", "exp", "slv", "love_exp", "phase", "morph", "hp", "ap", "de_ph", "de_ma"};
    // 1e300 fits no int, and a plain conversion of it would be undefined behaviour, so reading has
    // to bring it into range first.
    for (const double extreme : {-2147483648.0, 2147483647.0, -1e300, 1e300}) {
        for (const char* only : fields) {
            for (const bool all : {false, true}) {
                const Value record = Value::object({{"talent", Value::object({{"id", "T_1_2"}})}});
                for (const char* field : fields) {
                    if (all || field == std::string_view(only)) record.set(field, extreme);
                }
                SCOPED_TRACE(concat(only, " ", extreme, all ? " with the rest" : ""));
                Hero hostile(tables, "A_1001_4|1", record);
                const auto piece = [extreme](const char* id) {
                    const Value rolled = Value::object();
                    for (const char* stat : {"hit", "flee", "crit", "tough"}) rolled.set(stat, extreme);
                    return Value::object({{"eid", id},
                                          {"symp", 1},
                                          {"lv", extreme},
                                          {"slv", extreme},
                                          {"sexp", extreme},
                                          {"new_4attrs", rolled},
                                          {"halo", Value::object({{"lv", extreme}, {"exp", extreme}})},
                                          {"magic", Value::array({extreme, extreme, extreme})}});
                };
                // Marked pieces bring in the set bonus and the third piece the book, so those sums
                // meet the extremes too.
                hostile.setEquips(Value::array({piece("E_1001_2"), piece("E_1001_2"), piece("E_6001_3")}));
                for (const int level : {Hero::kOwn, 0, std::numeric_limits<int>::max()}) {
                    // The results are dropped: what counts is that each call gets through without
                    // signed overflow, which a sanitizer build reports.
                    hostile.getPower(true, level, true);
                    for (const int trained : {Hero::kOwn, std::numeric_limits<int>::max()}) {
                        hostile.getHpMax(level, trained, true);
                        hostile.getDamage(level, trained, true);
                    }
                    hostile.getAllExp(level, true);
                    hostile.getAllExp(level);
                    hostile.getNextExp(level);
                    hostile.getOfferExp(level);
                }
                hostile.getPithNum();
                hostile.getLoveList();
                hostile.getLeadership();
                hostile.getPhaseLv();
                hostile.getPhasePith();
                hostile.getPhaseType();
                // Comes after the getters, because once it has run they no longer work from level
                // and training.
                hostile.initFightAttr();
                makeRecordedFighter(tables, hostile.toDataObj({}), 1)->toDataObj();
            }
        }
    }
}
