/*
 * Checks that the prompts lead to the right screen and tab, and that a full bag is reported. The
 * first test runs a table of prompts, taps the named button and reads the tab from global state;
 * the second fills the bags by altering the record and the tables.
 */
#include "game/global/prompts.h"

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/purchases.h"
#include "game/global/selections.h"
#include "support/journey.h"

namespace {

using namespace GlobalFunction;

TEST(Advice, EachButtonOpensTheTabThatItNames) {
    using namespace GlobalData;
    Journey game{Player::veteran};
    constexpr char kHeroes[] = "center_social_main_avatar", kEquipment[] = "equip_fun_change_base";
    struct Case {
        void (*prompt)();
        const char* button;
        std::string screen;
        int tab;
    };
    // The label alone does not decide the tab: "@20308" leads to 1 from popAvatarLen but to 4 from
    // popHardGuide.
    const Case cases[] = {
        {popAvatarLen, "@20308", kHeroes, 1},
        {popAvatarLen, "@20309", kHeroes, 4},
        {[] { popHardGuide({}); }, "@20308", kHeroes, 4},
        {[] { popLoseGuide(); }, "@20308", kHeroes, 1},
        {popEquipFull, "@90227", kEquipment, 4},
        {[] { popHardGuide({}); }, "@20307", kEquipment, 1},
        {[] { popLoseGuide(true); }, "@20307", kEquipment, 0},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        // Starting from the main screen keeps the screen of the previous row from passing as this
        // row's result.
        game.open("center_main");
        expected.prompt();
        game.settle();
        game.tap(concat("dialog/", expected.button));
        EXPECT_EQ(game.screen(), expected.screen);
        // The equipment screen leaves its tab plus 1.
        EXPECT_EQ(expected.screen == kHeroes ? $heroScreenTab : $tempEquipFunId - 1, expected.tab);
    }
}

TEST(Advice, TheHeroBagIsCheckedBeforeTheEquipmentBag) {
    Journey game{Player::veteran};
    const Value attrs = game.player()["attrs"];
    const int heroes = game.player()["avatars"].size();
    attrs.set("avatar_len", heroes + 1);
    EXPECT_TRUE(check_EquipAvatar_Len());

    // A limit equal to the number owned makes the equipment bag full, while the hero bag still has
    // one place.
    GlobalData::tables().equipment().list.set(0, game.player()["my_equips"].size());
    EXPECT_FALSE(check_EquipAvatar_Len());
    EXPECT_TRUE(game.shows("@90226"));
    // Now both bags are full, and the message about heroes must be the one that appears.
    attrs.set("avatar_len", heroes);
    EXPECT_FALSE(check_EquipAvatar_Len());
    EXPECT_TRUE(game.shows("@90015"));
}

}  // namespace
