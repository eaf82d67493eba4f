/*
 * Checks how awards are pictured, worded and counted. showReward puts up pop-up cards that the
 * tests tap away, describeAward turns a type and a value into two texts and two numbers, and
 * getAwardByType builds an icon that a test must add to the game before it can be tapped. The
 * tests build a Journey first, then compare what its screen shows with the award that was given.
 * An award is a type together with a value, which may be a plain number, an id, a list or a map of
 * ids to amounts.
 */
#include "game/global/awards.h"

#include "core/json.h"
#include "game/ui/game.h"
#include "support/journey.h"

namespace {

using namespace GlobalFunction;
using testing::HasSubstr;

TEST(Awards, EveryTypeShowsItsCardsOneAtATime) {
    Journey game{Player::veteran};
    const Value awards = Json::parse(R"({
        "coin": 5, "gold": 250000, "discount": 9, "dn_stone": 2, "vip_title": 1, "mark": 3, "medal": 4, "score": 6, "energy": 7,
        "fragment_energy": 8, "exp": 10, "box": 1, "key": 2, "culture_book": 3, "guild_money": 4, "guild_currency": 5,
        "guild_contribute": 6, "guild_skill": 2, "score_vip": 7, "_$vip$_": 4, "sp": [0, 3], "dust": [0, 5, 0, 2],
        "avatar": {"A_1001_5": 1, "A_2009_5": 2}, "avatar_soul": {"A_1053_5": 3}, "avatar_soul_random": 1,
        "equip": {"E_1006_5": 1}, "equip_soul": {"E_4005_6": 2}, "equip_soul_random": 1, "fragment": {"E_1004_4": [0, 1, 0, 0]}})");
    // A clone, because a copied Value still refers to the same record; a plain copy would change
    // along with the player and the comparison at the end could not fail.
    const Value before = game.player().clone();
    showReward(Value::array({Value::object({{"info", "Gift"}, {"icon", "A_1060_6"}, {"rewards_dict", awards}})}));

    int cards = 0;
    // The cap of 50 turns a card that will not close into a wrong count instead of an endless
    // loop.
    for (; ::game().isPopUp_Open() && cards < 50; ++cards) {
        game.wait(1);
        EXPECT_TRUE(game.shows("Gift"));
        EXPECT_FALSE(game.shows("Gift#1"));
        game.tapAt({320, 900});
    }
    // Amounts add no cards: A_2009_5 with 2 is still one card, and zeros in a list such as [0, 5,
    // 0, 2] have none.
    EXPECT_EQ(cards, awards.size() + 2) << "one more for the second hero, and one for the second kind of dust";
    EXPECT_EQ(game.player(), before);
}

// A gift's entry that a spoilt reply gives a portrait of no hero of the tables: its card shows the usual one.
TEST(Awards, AGiftWhosePortraitIsNoHeroShowsTheUsualOne) {
    Journey game{Player::veteran};
    for (const Value& icon : {Value::array({nullptr, 7, "x"}), Value(4e9), Value("A_9999_9"), Value::object()}) {
        showReward(Value::array(
            {Value::object({{"info", "Gift"}, {"icon", icon}, {"rewards_dict", Value::object({{"gold", 5}})}})}));
        game.wait(1);
        EXPECT_TRUE(game.shows("Gift")) << icon;
        game.tapAt({320, 900});
        game.settle();
    }
}

TEST(Awards, MessagesNameAndCountWhatIsPictured) {
    Journey game{Player::beginner};
    struct Case {
        const char* type;
        const char* value;
        const char* message;
        // Expected in check_in_msg, which gives the amounts twice over.
        const char* doubled;
        int count;
        int valueClass;
    };
    // The count depends on the type. Heroes add up the copies that are named: 2 + 1 gives 3, and
    // of four kinds only the first three count, 1 + 1 + 1, while the 9 of the fourth is cut off
    // behind 等. Equipment and dust count kinds, so 2 and 3 pieces give 2.
    const Case cases[] = {
        {"gold", "250000", "金币×25萬", "金币×50萬", 250000, 0},
        {"mark", "250000", ">荣誉×250000", ">荣誉×50萬", 250000, 0},
        {"coin", "-5", "神秘数量的钻石", "神秘数量的钻石", -5, 1},
        {"avatar", R"({"A_3001_1": 2, "A_2009_5": 1})", "1星哥布林×2、5星狮鹫", "1星哥布林×4、5星狮鹫×2", 3, 2},
        {"avatar", R"({"A_3001_1": 1, "A_3001_2": 1, "A_3001_3": 1, "A_2009_5": 9})",
         "1星哥布林、2星哥布林、3星哥布林等", "1星哥布林×2、2星哥布林×2、3星哥布林×2等", 3, 1},
        {"equip", R"({"E_3001_2": 2, "E_3002_3": 3})", "皮甲×2、锁子甲×3", "皮甲×4、锁子甲×6", 2, 1},
        {"equip", R"("E_3001_2")", "皮甲", "", 1, 0},
        {"dust", "[0, 5, 0, 2]", "蓝色粉尘×5、金色粉尘×2", "蓝色粉尘×10、金色粉尘×4", 2, 2},
        {"avatar", "{}", "", "", 0, 0},
        {"unheard_of", "3", "", "", 0, 0},
    };
    for (const Case& expected : cases) {
        const AwardText award = describeAward(expected.type, Json::parse(expected.value), ">");
        EXPECT_EQ(std::tuple(award.msg, award.check_in_msg, award.num, award.vType),
                  std::tuple(expected.message, expected.doubled, expected.count, expected.valueClass));
    }
}

TEST(Awards, AnIconExplainsItselfWhenTapped) {
    Journey game{Player::beginner};
    ::game().add(getAwardByType("gold", 300, {.scale = 0.8}).ui, {200, 400});
    EXPECT_TRUE(game.shows("×300"));
    // The icon's corner is at {200, 400}, so this point 30 further right and down still hits it at
    // a scale of 0.8.
    game.tapAt({230, 430});
    EXPECT_TRUE(game.shows("升级英雄和强化装备"));
}

TEST(Awards, AHeroOrPieceOpensItsDetails) {
    Journey game{Player::beginner};
    // The form of the value matters for equipment: a map with an amount opens the details, while
    // the bare id in the last row opens nothing. A hero opens them from a bare id as well.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"avatar", R"("A_1001_5")", "panel_detail_avatar"},
        {"avatar_soul", R"({"A_1053_5": 3})", "panel_detail_avatar"},
        {"equip", R"({"E_1006_5": 1})", "panelequipattrs"},
        {"equip_soul", R"({"E_4005_6": 2})", "panelequipattrs"},
        {"equip", R"("E_1006_5")", ""},
    };
    for (const auto& [type, value, popUp] : cases) {
        Container* icon = ::game().add(getAwardByType(type, Json::parse(value)).ui, {200, 400});
        game.tapAt({240, 440});
        EXPECT_EQ(game.popUp(), popUp) << type;
        // The next icon is put at the same place, so the old one must go before the next tap.
        icon->dispose();
        ::game().closePopForPanel();
        game.settle();
    }
}

}  // namespace
