/*
 * Checks changes to teams, equipment and locks, and the choice of heroes as material. Changes are
 * made in the client's record first and then sent, so the tests compare that record with the
 * server's after settle, including when the server refuses or a request is dropped. Heroes are
 * found by template through heroesOf, since their full keys belong to the player's record. Two
 * pieces of state run through the tests: the player's record and the global selection of food.
 */
#include "core/json.h"
#include "game/global/attribute_totals.h"
#include "game/global/equipment.h"
#include "game/global/heroes.h"
#include "game/global/player.h"
#include "game/global/teams.h"
#include "game/module/equip.h"
#include "support/journey.h"

namespace {

using namespace GlobalFunction;

// Gives the keys of the player's heroes whose key begins with the template id. Callers index the
// result without a check, so the record must hold enough heroes of that template.
std::vector<std::string> heroesOf(Journey& game, std::string_view templateId) {
    std::vector<std::string> keys = game.player()["avatars"].keys();
    std::erase_if(keys, [&](const std::string& key) { return !key.starts_with(templateId); });
    return keys;
}

TEST(LineUp, HeroesMoveBetweenTeamAndBoardWithinTheLeadership) {
    // The team needs 60 of these 63; the board holds a hero who costs 4 less than a member, and one who costs 4 more.
    Journey game{Player::veteran, {.record = Json::parse(R"({"lv": 41})")}};
    const Value team = game.player()["team"][0];
    const std::string member = team[1].text();
    // Kept as a number, because team refers to the live record and gives the new line-up once the
    // swap is made.
    const double power = getTeamPower(team);

    // Position "3" holds the costlier hero: 60 + 4 is 64, above 63, so the swap is refused before
    // anything is sent.
    EXPECT_FALSE(changeDNteam("3", member));
    game.settle();
    EXPECT_TRUE(game.shows("不足，无法交换"));
    EXPECT_THAT(game.server().calls("user.fix_team"), testing::IsEmpty());

    // Position "1" holds the cheaper hero: 60 - 4 is 56, which fits. The member then takes that
    // place on the board, at 1.
    EXPECT_TRUE(changeDNteam("1", member));
    game.settle();
    EXPECT_EQ(check_dn_had_avatarID(member), 1);
    EXPECT_EQ(getTeamMemberNum(heroesOf(game, "A_1012_4")[0]), 15'400);
    EXPECT_LT(getTeamPower(team), power);
    EXPECT_EQ(game.server().player()["team"], game.player()["team"]);
    EXPECT_EQ(game.server().player()["attrs"]["dn"], game.player()["attrs"]["dn"]);
}

TEST(LineUp, EquipmentShowsAtOnceAndGoesBackWhenTheServerRefuses) {
    Journey game{Player::veteran};
    const std::string blade = game.player()["as_equips"][0][0].text();
    const int attack = getOneGroupEquipAttValues(4).ap;

    // Moves the piece from group 0 to group 4, slot 1. Group 4 therefore gains exactly the damage
    // of this piece.
    changeEquipGroup(blade, 4, 1);
    sendEquipGroup();
    game.settle();
    EXPECT_EQ(getOneGroupEquipAttValues(4).ap, attack + Equip(blade).getDamage());
    const Value confirmed = game.server().player()["as_equips"];
    EXPECT_EQ(game.player()["as_equips"], confirmed);

    // Shared between the test and the callback, which runs only when the refusal arrives.
    const auto restored = std::make_shared<bool>(false);
    game.server().refuseNext("user.equip_dress", 72001);
    changeEquipGroupAll(0, 4);
    sendEquipGroup({}, Detached<>::keeping([](const std::shared_ptr<bool>& flag) { *flag = true; }, restored));
    // Asked before settle, so this is the change not yet answered. The result is ten times the
    // group plus the slot: group 0, slot 1 gives 1. After the refusal the record must equal the
    // confirmed one again.
    EXPECT_EQ(checkEquipHasUsed(blade), 1);
    game.settle();
    EXPECT_TRUE(*restored);
    EXPECT_EQ(game.player()["as_equips"], confirmed);
}

TEST(LineUp, AChangeOfEquipmentThatIsDroppedBehindAnotherIsUndone) {
    Journey game{Player::veteran};
    const std::string first = game.player()["as_equips"][0][0].text();
    const std::string second = game.player()["as_equips"][1][0].text();

    // With the first reply held back, the second change is sent while a request is still under
    // way, and so it is dropped.
    game.server().holdNext("user.equip_dress");
    changeEquipGroup(first, 0, 0, true);
    sendEquipGroup();
    changeEquipGroup(second, 1, 0, true);
    sendEquipGroup();
    game.settle();
    game.server().release();
    game.settle();
    // The first piece is off, which reads as -1. The second is back in group 1, slot 0, which
    // reads as 1 * 10 + 0 = 10.
    EXPECT_EQ(checkEquipHasUsed(first), -1);
    EXPECT_EQ(checkEquipHasUsed(second), 10);
    EXPECT_EQ(game.player()["as_equips"], game.server().player()["as_equips"]);
}

TEST(LineUp, AnOwnedPiecesAlchemyCountsOnlyWithItsRecord) {
    Journey game{Player::veteran};
    const std::string key = game.player()["as_equips"][0][0].text();
    const Value record = Equip::getMyEquipData(key);
    // This writes into the player's own record, yet an Equip built from the key alone still shows
    // 5 stars; only one given the record counts the alchemy and shows 6.
    record.set("alchemy", Value::array({0, 1}));

    EXPECT_EQ(Equip(key).lv, 10);
    EXPECT_EQ(Equip(key).getStar(), 5);
    EXPECT_EQ(Equip(key, record).getStar(), 6);
    EXPECT_LT(Equip(key).getDamage(), Equip(key, record).getDamage());
}

TEST(Heroes, ALockSurvivesARestartAndKeepsTheHeroFromBeingConsumed) {
    Journey game{Player::veteran};
    const std::vector<std::string> witches = heroesOf(game, "A_1035_3");
    changeLock(witches[1], true);

    game.restartClient();
    game.finishLoading();
    // Locks belong to a player, so none is known until someone has logged in.
    EXPECT_FALSE(checkLock(witches[1]));
    game.logInAgain();
    const Value record = game.player();
    // The lock also holds for the id that the hero gets by rising a star.
    EXPECT_TRUE(checkLock(getStarUpId(witches[1])));

    std::vector<std::string> free;
    for (const Value& hero : getStarUpItems(Value::object({{"id", witches[0]}}))) free.push_back(hero["id"].text());
    EXPECT_THAT(free, testing::Contains(witches[2]));
    // Left out of the material are the hero to be raised, the locked one, a team member and a hero
    // on the board.
    for (const std::string& kept :
         {witches[0], witches[1], record["team"][0][2].text(), record["attrs"]["dn"][1][1].text()}) {
        EXPECT_THAT(free, testing::Not(testing::Contains(kept)));
    }
}

TEST(Heroes, TheLeastPreciousMaterialComesFirst) {
    GlobalData::$userData() = Json::parse(R"({"avatars": {
        "A_1_3|1": {"lv": 1}, "A_1_3|2": {"lv": 1, "hp": 5}, "A_1_3|3": {"lv": 10, "phase": 0}, "A_1_3|4": {"lv": 9},
        "A_1_3|5": {"lv": 2, "phase": 1}, "A_1_3|6": {"lv": 3, "morph": 1}}})");
    const Value self = Value::object({{"id", "A_1_3|1"}});
    const auto instances = [](const std::vector<Value>& heroes) {
        std::string order;
        for (const Value& hero : heroes) order += hero["id"].text().back();
        return order;
    };
    // The hero itself, 1, is left out. The others rise by level, 2, 3, 9, 10, except that number 2
    // comes last: it has level 1 but also hp.
    EXPECT_EQ(instances(getStarUpItems(self)), "56432");
    // Numbers 5 and 6 drop out, having a phase of 1 and a morph. Here hp does not matter, so the
    // order is by level alone: 1, 9, 10.
    EXPECT_EQ(instances(getPhaseUpItems(self)), "243");
}

TEST(Heroes, OnlyFoodWithTheSameSkillOrSkillExperienceCanRaiseASkill) {
    Journey game{Player::veteran};
    const std::vector<std::string> witches = heroesOf(game, "A_1035_3");
    const Value fed = Value::object({{"id", witches[0]}, {"lv", 1}, {"slv", 3}});
    Selection& food = GlobalData::$tempAvatarBetterArr;

    food.add(heroesOf(game, "A_1040_3")[0]);
    EXPECT_EQ(getSkillProbability(fed), 0);
    food.add(witches[1]);
    // Adding the same hero again changes nothing, so the food counts 2 and not 3.
    food.add(witches[1]);
    const int withOneTwin = getSkillProbability(fed);
    EXPECT_EQ(food.size(), 2);
    EXPECT_GT(withOneTwin, 0);
    food.add(heroesOf(game, "A_6301_3")[0]);
    EXPECT_GT(getSkillProbability(fed), withOneTwin);
}

TEST(Heroes, AWarningNamesTheBestHeroProperOrElseGivesTheStarsOfTheFood) {
    Journey game{Player::veteran};
    const auto one = [&](const char* templateId) { return heroesOf(game, templateId)[0]; };

    EXPECT_EQ(formateBetterItemsError({one("A_1035_3"), one("A_3001_1")}).s, 0);
    const HeroWarning food = formateBetterItemsError({one("A_2009_5"), one("A_6001_4")});
    EXPECT_EQ(std::pair(food.s, food.name), std::pair(5, std::string()));
    // A_1095_5 wins over A_1029_4 by its stars, and over the equally starred A_6101_5 because that
    // one is food. With food alone, the name stays empty and only the stars are given.
    const HeroWarning hero = formateBetterItemsError({one("A_1029_4"), one("A_1095_5"), one("A_6101_5")});
    EXPECT_EQ(std::pair(hero.s, hero.aid), std::pair(5, std::string("A_1095_5")));
}

}  // namespace
