/*
 * Checks the English wording of win rules, skills, buffs and injuries against fixed examples, then
 * words every skill of the tables and every kind of buff without looking at the result. That
 * second pass relies on the journey, which fails when a text is missing.
 */
#include "battle/scene/fight_texts.h"
#include "core/json.h"
#include "game/command/game_map_manager.h"
#include "game/command/hero_managers.h"
#include "game/global/config_tables.h"
#include "game/global/game_map_tools.h"
#include "game/module/skill_texts.h"
#include "support/journey.h"

using testing::ElementsAre;

TEST(Descriptions, WinRulesSkillsAndBuffsAreWorded) {
    Journey game{Player::beginner, {.english = true}};
    // Lanes count from 0 and the last is the right one: 2 of three lanes, 1 of two. The same -1
    // reads as any two lanes out of three, but as every lane when there are two.
    const std::pair<const char*, const char*> rules[] = {
        {R"({"line": [3], "win": [0, 2]})", "Left + Right lane to win"},
        {R"({"line": [3], "win": [-1]})", "Any two lanes to win"},
        {R"({"line": [2], "win": [1]})", "Right lane to win"},
        {R"({"line": [2], "win": [-1]})", "Every lane to win"},
        {R"({"line": [1], "win": [-2]})", "Defeat every enemy"},
    };
    for (const auto& [map, text] : rules) EXPECT_EQ(GameMapTools::getWinStr(GameMapData(Json::parse(map))), text);

    // The -0.5 becomes 50% health and the -3000 a pierce of 3000. Stun is listed twice but
    // explained once.
    const SkillSet skill(
        std::make_shared<SkillSetData>(Json::parse(R"({"info": "Does it.", "pl": [1, 3, -3000, -0.5, 199, 0],
        "skill": [["stun", 1, 1, 1, ""], ["damage", 1, 1, ""], ["stun", 1, 1, 2, ""]]})")));
    EXPECT_EQ(SkillTexts::getInfoDetails(skill),
              "Warm-up 1, cool-down 3\nUsed at 50% health or less\nDoes it.\nLong reach\nPierces for 3000\n\nStun: "
              "cannot act\n");
    EXPECT_EQ(SkillTexts::getInfo(*heroTables()->makeSkill("K_6001_3", 3)), "Attack from equipment +21%");

    EXPECT_EQ(FightTexts::buffText({BuffKind::sunder, 2, 9}, BuffOutcome::added, false).text, "Sunder 90%");
    EXPECT_EQ(FightTexts::injuryText({.critRate = 2, .isCounter = true}, 15)->text, "Counter Crit 15");

    // A missing text is a fault, which fails the journey.
    for (const std::string& id : GlobalData::$mConfig_skill.keys())
        SkillTexts::getInfoDetails(*heroTables()->makeSkill(id));
    // Counting up to kBuffKinds takes in a newly added kind without a change here.
    for (std::size_t kind = 0; kind < kBuffKinds; ++kind)
        FightTexts::buffText({static_cast<BuffKind>(kind)}, BuffOutcome::added, false);
}
