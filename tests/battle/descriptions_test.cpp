#include "battle/scene/fight_texts.h"
#include "battle/scene/grid_tools.h"
#include "core/json.h"
#include "game/command/game_map_manager.h"
#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/game_map_tools.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/module/avatar.h"
#include "game/module/skill_texts.h"
#include "support/journey.h"

using testing::ElementsAre;

TEST(Descriptions, WinRulesSkillsAndBuffsAreWorded) {
    Journey game{Player::beginner, {.english = true}};
    const std::pair<const char*, const char*> rules[] = {
        {R"({"line": [3], "win": [0, 2]})", "Left + Right lane to win"},
        {R"({"line": [3], "win": [-1]})", "Any two lanes to win"},
        {R"({"line": [2], "win": [1]})", "Right lane to win"},
        {R"({"line": [2], "win": [-1]})", "Every lane to win"},
        {R"({"line": [1], "win": [-2]})", "Defeat every enemy"},
    };
    for (const auto& [map, text] : rules) EXPECT_EQ(GameMapTools::getWinStr(GameMapData(Json::parse(map))), text);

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
    for (std::size_t kind = 0; kind < kBuffKinds; ++kind)
        FightTexts::buffText({static_cast<BuffKind>(kind)}, BuffOutcome::added, false);
}

TEST(HeroScores, PickJunkFirstAndSpareWhatIsWorthKeeping) {
    Journey game{Player::veteran};
    const Avatar target(game.player()["team"][0][0].text());
    // 200 + 12 + 0.06 + 50, less the level and the star, plus the code.
    EXPECT_DOUBLE_EQ(Avatar("A_3001_1").getSwallowValue(target), 254.061);
    EXPECT_FALSE(Avatar("A_3001_1").isSwallowProtect(target));
    EXPECT_GT(Avatar("A_6401_3").getSwallowValue(target), 4'000'000);
    EXPECT_LT(Avatar("A_6401_3").getSwallowValue(Avatar("A_2001_2")), -2'000'000);
    for (const char* kept : {"A_1001_2", "A_6999_3", "A_6401_3"})
        EXPECT_TRUE(Avatar(kept).isSwallowProtect(target)) << kept;
    EXPECT_LT(target.getSwallowValue(target), -10'000'000);
    EXPECT_GT(Avatar("A_6999_3").getSellValue(), Avatar("A_3001_1").getSellValue());
    EXPECT_LT(Avatar("A_6001_3").getSellValue(), 0);

    GlobalData::$mConfig_avatar = GlobalData::$mConfig_avatar.clone();
    GlobalData::$mConfig.set("avatar", GlobalData::$mConfig_avatar);
    for (const int gives : {6, 7}) GlobalData::$mConfig_avatar["A_3001_1"]["tl"].set(gives, 0);
    EXPECT_DOUBLE_EQ(Avatar("A_3001_1").getSellValue(), 152.001) << "a hero that gives nothing still has a score";
}

TEST(OwnedHeroes, AreNotReadFromTheArmyOutsideAnExploration) {
    Journey game{Player::veteran};
    const std::string key = game.player()["team"][0][0].text();
    GlobalData::$setExploration();
    GlobalData::$exploration_select_avatar = Value::object({{key, Value::object({{"lv", 7}})}});
    EXPECT_THAT((std::vector{Avatar(key).lv, Avatar::ofExploration(key).lv}), ElementsAre(30, 7));
}

TEST(Geometry, ConvertsBetweenTheFieldAndTheView) {
    Journey game{Player::beginner};
    using namespace GameMapConfig;
    using namespace GameMapTools;
    setLanes(3);
    EXPECT_THAT((std::vector{lineToPixel(1), posToPixel(3000), sideOffset}), ElementsAre(320, 880, 480));
    EXPECT_EQ(pixelToPos(320, 370), (Point{1200, 1500}));

    const WallHit hit = getHitTime({0, 0}, {1000, 0}, {-50, 0, 100, 100});
    EXPECT_TRUE(hit.isSide);
    EXPECT_EQ(hit.pos, (Point{50, 0}));
    EXPECT_EQ(checkStep({0, 0}, {2, -9}, 5).point, (Point{2, -3}));
    EXPECT_EQ(checkStep({0, 0}, {2, -9}, 5).dir, DIR_UP);
    EXPECT_THAT(*getBetweenPosList({0, 5}, {0, 2}), ElementsAre(Point{0, 4}, Point{0, 3}));
    EXPECT_THAT(getCrossPosList({2, 2}, 1),
                ElementsAre(Point{2, 2}, Point{1, 2}, Point{3, 2}, Point{2, 1}, Point{2, 3}));
    EXPECT_EQ(getIntersectionPosList(getRingPosList({}, 1, 2), getDiamondPosList({}, 1)).size(), 4u);
}
