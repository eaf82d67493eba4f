/*
 * Checks the scores by which heroes are ranked as food or for sale, and where an Avatar reads its
 * record from. The score as food depends on the hero being fed, so the same candidate is measured
 * against different targets.
 */
#include "game/module/avatar.h"

#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/selections.h"
#include "support/journey.h"

using testing::ElementsAre;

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

    // The table is cloned before it is edited, and the clone goes under both names, so that
    // readers of either see the zeros while the original table keeps its figures.
    GlobalData::$mConfig_avatar = GlobalData::$mConfig_avatar.clone();
    GlobalData::$mConfig.set("avatar", GlobalData::$mConfig_avatar);
    for (const int gives : {6, 7}) GlobalData::$mConfig_avatar["A_3001_1"]["tl"].set(gives, 0);
    EXPECT_DOUBLE_EQ(Avatar("A_3001_1").getSellValue(), 152.001) << "a hero that gives nothing still has a score";
}

TEST(OwnedHeroes, AreNotReadFromTheArmyOutsideAnExploration) {
    Journey game{Player::veteran};
    const std::string key = game.player()["team"][0][0].text();
    GlobalData::$setExploration();
    // The same key now has two records, level 30 among the player's heroes and level 7 in the
    // army.
    GlobalData::$exploration_select_avatar = Value::object({{key, Value::object({{"lv", 7}})}});
    EXPECT_THAT((std::vector{Avatar(key).lv, Avatar::ofExploration(key).lv}), ElementsAre(30, 7));
}
