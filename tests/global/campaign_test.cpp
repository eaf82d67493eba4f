/*
 * Checks how far a player stands in a campaign battle, how combat conditions and stage modifiers
 * are worded, and how the encounter badge enters. The first two tests build no Journey but load
 * small tables with applyConfig, and the first also writes the player's record itself. The
 * standing depends on global state: the PVE type must be set before a battle is asked about.
 */
#include "game/global/campaign.h"

#include "core/json.h"
#include "game/global/encounter_badge.h"
#include "game/global/global_data.h"
#include "game/ui/game.h"
#include "support/journey.h"

namespace {

using namespace GlobalData;
using namespace GlobalFunction;

TEST(CampaignStanding, EachModeHasItsOwnStarsAndCounts) {
    applyConfig(Json::parse(R"({"battle_main": {"M_001": {"combat": 2}}, "battle_ploy": {"P_7": {"combat": 2}}})"));
    $userData() = Json::parse(R"({"cid": "M_002_1", "hid": "M_001_2", "ploy_cids": {"P_7": ["P_7_1", "P_7_2"]},
        "combat_score": {"normal": {"M_001": [1, [3, 3]]}, "hard": {"M_001": [0, [2]]}}, "records": {"combat_main_hard": {"M_001_1": 4}}})");
    // The type is looked up from the tab just assigned. It stays set after the call, and the
    // getUserCombat checks below rely on that.
    const auto standing = [](int tab, const char* battle) {
        $tempPVE_type = getPveTypeById($tempPVE_type_id = tab);
        const BattleStanding result = passBattleInfo(battle);
        return std::array{result.isPass, result.isAll, result.getGift};
    };

    EXPECT_EQ(standing(0, "M_001"), (std::array{true, true, true}));
    EXPECT_EQ(getUserCombat($tempPVE_type, "M_001_1"), 0);
    EXPECT_EQ(standing(1, "M_001"), (std::array{false, false, false}));
    EXPECT_EQ(getUserCombat($tempPVE_type, "M_001_1"), 4);
    EXPECT_EQ(getCombatStarById("M_001_1"), 2);
    EXPECT_EQ(standing(2, "P_7"), (std::array{true, false, false}));
    // A global that outlives the test, so it is cleared again at the end.
    $currentGuide = "C";
    EXPECT_FALSE(passBattleInfo("P_7").isPass) << "during a guide every combat is the current one";
    $currentGuide.clear();
}

TEST(CampaignTexts, ConditionsAreNumberedAndModifiersSigned) {
    applyConfig(Json::parse(R"({"system_simple": {"win": [["a", 0], ["b", 0], ["c", 1]], "lose": [["x"], ["y"]]},
                                "return_msg_config": {"90626": "All ", "90629": "Healers ", "90637": "HP", "20284": "AP"}})"));
    const CombatConditions texts = checkCombatWinAndLose(Value::array({0, 1, 2}));
    // The second number of a win entry is the index of its lose text. Conditions a and b both
    // point to x, which is given once under the number of a; c is the third condition and points
    // to y, hence "3.y".
    EXPECT_EQ(texts.win + " " + texts.lose, "1.a2.b3.c 1.x3.y");
    // One index outside the table empties the whole text, although 0 alone would be valid.
    EXPECT_EQ(checkCombatWinAndLose(Value::array({0, 9})).win, "");

    // With a last entry of 1 the value is a factor, so 0.8 reads as -20%; with 0 it is a plain
    // amount, so 50 reads as +50.
    EXPECT_EQ(getStage_Mode(Value::array({"hp", "all", 0.8, 1})).info, "All HP-20%");
    EXPECT_EQ(getStage_Mode(Value::array({"ap", "3", 50, 0})).info, "Healers AP+50");
    EXPECT_FALSE(getStage_Mode(Value::array({"ap", "3", -5, 0})).add);
}

TEST(EncounterBadge, MakesItsEntranceOnlyOnce) {
    Journey game{Player::beginner};
    const Container* first = ::game().add(getRndSpr(), {});
    EXPECT_EQ(first->width(), 0);
    game.wait(3);
    EXPECT_GT(first->width(), 0);
    // A later badge has its full width at once, even without being added to the game.
    EXPECT_EQ(getRndSpr()->width(), first->width());
}

}  // namespace
