/*
 * Follows pieces on and off the team through the change screen, and from there into the functions,
 * a fight and the piece's card. Changes are checked in as_equips through worn, by place and slot,
 * and on the screen by the slot's picture. Most tests start from openLeader, so place 0 is the one
 * they act on. The card tests open their panel directly by table id instead.
 */
#include "battle/fight_journey.h"
#include "equipment/equipment_journey.h"
#include "game/ui/item_team.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"

using testing::ElementsAre;

namespace {

void openLeader(Driver& game) {
    // The index is static and may still hold another place from before, while the tests read
    // worn(0, ...).
    ItemTeam::$mCurrIndex = 0;
    game.open("equip_fun_change");
}

TEST(Dressing, APieceIsReplacedTakenOffAndPutOn) {
    EquipmentJourney game;
    const std::string own = game.worn(0, 2), others = game.worn(2, 2);
    openLeader(game);
    game.tap("equip2");
    game.tap("replace");
    // The slot's own piece, the best free one, those that others wear, and the rest.
    EXPECT_THAT(game.listedKinds(),
                ElementsAre("E_3003_4", "E_3005_6", "E_3004_5", "E_3003_4", "E_3002_3", "E_3001_2", "E_3001_2"));
    // Choosing a piece that another member wears swaps the two, so nobody is left with an empty
    // slot.
    game.tapRow(others);
    EXPECT_EQ(game.popUp(), "");
    EXPECT_EQ(game.worn(0, 2), others);
    EXPECT_EQ(game.worn(2, 2), own);

    game.tap("equip2");
    game.tap("replace");
    game.tap("@20274");
    EXPECT_EQ(game.worn(0, 2), "");
    EXPECT_FALSE(game.shows("equip2/picture"));

    // The slot is empty now, so the tap leads straight to the list without the replace step.
    game.tap("equip2");
    const std::string recommended = game.listed().front();
    EXPECT_EQ(game.piece(recommended)["eid"], "E_3005_6");
    game.tapRow(recommended);
    EXPECT_EQ(game.worn(0, 2), recommended);
    EXPECT_TRUE(game.shows("equip2/picture"));
}

TEST(Dressing, AChangeShowsAtOnceAndARefusalTakesItBack) {
    EquipmentJourney game;
    const std::string own = game.worn(0, 2);
    openLeader(game);
    game.tap("equip2");
    game.tap("replace");
    // The refusal must be arranged before the tap. quickTap then returns without settling, so the
    // next check sees the client's own change, and only settle brings the refusal that restores
    // the piece.
    game.server().refuseNext("user.equip_dress", 72011);
    game.quickTap("@20274");
    EXPECT_FALSE(game.shows("equip2/picture"));
    game.settle();
    EXPECT_EQ(game.worn(0, 2), own);
    EXPECT_TRUE(game.shows("equip2/picture"));
}

TEST(Dressing, TheHintPointsAtTheRecommendedPieceOrAtNothing) {
    EquipmentJourney game;
    openLeader(game);
    game.tap("equip2");
    game.tap("replace");
    game.tap("@20274");
    // The hint is connected only now, after the slot has been emptied, so the earlier taps run
    // without it.
    DueHint hint{"3"};
    game.tap("equip2");
    EXPECT_TRUE(game.pointsAt(game.listed().front() + "/function"));
    game.tap("close");

    // Only the client's bag is emptied. It has to be put back at the end, or the destructor would
    // find it different from the server's.
    const Value pieces = game.player()["my_equips"];
    game.player().set("my_equips", Value::object());
    // An arrowhead is put up beforehand, so the check below shows that an old one is removed too,
    // not just that no new one appears.
    overlay().addArrowhead(100, 100);
    game.open("equip_fun_change_select", Value::object({{"indexID_s", 2}}));
    EXPECT_TRUE(game.says(10128));
    EXPECT_FALSE(game.shows("pointer"));
    game.player().set("my_equips", pieces);
}

TEST(Dressing, LockedFunctionsAndSlotsOpenNothing) {
    EquipmentJourney game{R"({"lv": 13})"};
    openLeader(game);
    game.tap("equip5");
    EXPECT_TRUE(game.says(90423, 15));
    game.dismiss();

    game.tap("equip0");
    // Level 13 is below both limits. Each refusal must leave the piece's panel open, because the
    // next button is tapped on it.
    for (const auto& [button, level] : {std::pair{"wash", 14}, {"magic", 20}}) {
        game.tap(button);
        EXPECT_TRUE(game.says(90129, level));
        EXPECT_EQ(game.popUp(), "panel_equipchange");
        game.dismiss();
    }
    game.tap("rise");
    EXPECT_EQ(game.popUp(), "equip_fun_rise");
    EXPECT_EQ(GlobalData::$tempEquipCurrSelected, game.worn(0, 0));
}

TEST(Dressing, AnEnchantedTeamStartsAFightAsTheServerHasIt) {
    FightJourney game{Player::veteran};
    openLeader(game);
    // Each of the five slots sends two requests, one for magic0 and one for magic1, which gives
    // the ten counted below.
    for (const char* slot : {"equip0", "equip1", "equip2", "equip3", "equip4"}) {
        game.tap(slot);
        game.tap("magic");
        game.tap("magic0");
        game.tap("ok");
        game.tap("magic1");
        game.tap("close");
    }
    // Five pieces and four marks: some two make a set.
    ASSERT_EQ(game.server().calls("user.add_magic").size(), 10);
    game.fight(game.lineUp("M_001_1"));
    EXPECT_THAT(game.errorLogs(), testing::IsEmpty());
}

TEST(Card, ABookTakesTheSelectionsLevelOnlyFromABookOfItsKind) {
    EquipmentJourney game{R"({"my_equips": {"e900": {"eid": "E_6002_3", "slv": 4}}})"};
    // The card is opened by table id, not by the key of a piece, so a level above 1 can only come
    // from the selection. With e900 selected, its own kind shows 4 and another book shows 1.
    const auto levelShownWith = [&](const std::string& selected, const char* id, int level) {
        GlobalData::$tempEquipCurrSelected = selected;
        game.open("panelequipattrs", Value::object({{"id", id}}));
        EXPECT_TRUE(game.shows(concat(Equip(id).getBookSkill()->skillSetData().name, " Lv.", level))) << selected;
        game.tap("close");
    };
    levelShownWith("e900", "E_6002_3", 4);
    levelShownWith("e900", "E_6001_3", 1);
    levelShownWith(game.worn(0, 0), "E_6002_3", 1);
}

TEST(Card, ASoulPreviewTellsWhatIsMissing) {
    EquipmentJourney game;
    game.open("panelequipattrs", Value::object({{"id", "E_4005_6"}, {"isSoul", true}}));
    game.tap("soul");
    // The message gives the shortfall, 80 - 8 = 72, not the full price.
    EXPECT_TRUE(game.says(90600, 80 - 8, "王者之冠"));
}

}  // namespace
