/*
 * Plays the raising of heroes by phase and by star through the screens, from the tap on "rise" to
 * the reply and what it leaves behind. A test prepares the record, opens a hero on the star-up tab
 * or from its team, and then checks the dialog's message or the changed record. Refusals are also
 * checked by counting requests, as they must come before anything is sent. A star gives the hero a
 * new key, so the tests follow it with Rules::withMoreStars.
 */
#include "game/global/navigation.h"
#include "game/global/selections.h"
#include "game/ui/game.h"
#include "heroes/hero_journey.h"
#include "screens/heroes/card/qoz_detail_avatar.h"
#include "screens/heroes/hero_lists.h"

namespace {

// A rise that succeeds ends in a reveal, which has to be left this way before the screen beneath
// can be used again.
void leaveReveal(HeroJourney& game) {
    game.wait(4);
    game.tap("@20465");
}

TEST(Rise, ATeamMemberClimbsItsPhasesThenGainsAStarAndKeepsItsPlace) {
    HeroJourney game(
        R"({"avatars": {"@A_1002_5": {"phase": 1, "hp": 1}, "A_1002_5|900": {"lv": 1, "slv": 1, "phase": 1, "hp": 4}}})");
    const std::string key = game.keyOf("A_1002_5");
    game.openTask(HeroJourney::kStarUp, key);
    game.tap("rise");
    EXPECT_TRUE(game.tells(90020));
    game.tap("ok");
    leaveReveal(game);
    EXPECT_EQ(game.hero(key)["phase"], 2);
    // The hero's own 1 and the material's 4 are added together, with 3 more from the rise, which
    // makes 8.
    EXPECT_EQ(game.hero(key)["hp"], 1 + 3 + 4);
    EXPECT_FALSE(game.hero("A_1002_5|900"));

    game.tapHero(key);
    game.tap("rise");
    EXPECT_TRUE(game.tells(90018));

    game.edit(R"({"avatars": {"@A_1002_5": {"lv": 50}}})");
    // The copy is needed because a plain Value would follow later changes to the record, and the
    // comparison after the rise would prove little.
    const Value worn = game.player()["as_equips"].clone();
    // Both names share one object, so the check of its id below shows that the rise leaves a
    // selected hero alone when another one rises.
    const Value other = GlobalData::$tempTeamSelect = HeroLists::rowOf(game.keyOf("A_1003_5"));
    game.openTask(HeroJourney::kStarUp, key);
    game.tap("rise");
    leaveReveal(game);
    const std::string risen = Rules::withMoreStars(key);
    EXPECT_EQ(game.player()["team"][0][1], risen);
    EXPECT_EQ(game.row(risen).data()["lv"], 1);
    EXPECT_EQ(game.server().player()["as_equips"], worn);
    EXPECT_EQ(other["id"], game.keyOf("A_1003_5"));
    // The new key reached the team with the reply to the rise; the client needs no request of its
    // own to repair the team.
    EXPECT_EQ(game.sent("user.fix_team"), 0);
}

TEST(Rise, IsRefusedWithItsReason) {
    const struct {
        std::string changes;
        const char* hero;
        int message;
    } cases[] = {
        {R"({"avatars": {"A_1095_5|900": {"lv": 1, "phase": 1}}})", "A_1095_5", 90128},
        {R"({"lv": 16, "avatars": {"A_1001_5|900": {"lv": 1}}})", "A_1001_5", 90024},
        {concat(R"({"avatars": {"A_1095_5|900": {"lv": 1}}, "attrs": {)", fosteringOf("A_1095_5|900"), "}}"),
         "A_1095_5", 10165},
    };
    HeroJourney game;
    // The edits add up on one account: the third case still has the lv of 16 and the A_1095_5|900
    // from the cases before it.
    for (const auto& [changes, hero, message] : cases) {
        game.edit(changes);
        game.openTask(HeroJourney::kStarUp, game.keyOf(hero));
        game.tap("rise");
        EXPECT_TRUE(game.tells(message, "A")) << message;
    }
    EXPECT_EQ(game.sent("user.phase_up"), 0);
}

TEST(Rise, LooksAtEveryMaterial) {
    HeroJourney game(R"({"avatars": {"A_1095_5|900": {"lv": 1, "slv": 1}, "A_1095_5|901": {"lv": 9, "slv": 1}}})");
    // With 2 here both added heroes serve as material. The level of 9, and later the talent,
    // belong to |901, so a check that stopped at |900 would find nothing to ask about.
    heroTables()->simple("phase_config")[0]["5"].set(0, 2);
    const std::string key = game.keyOf("A_1095_5");
    const auto press = [&] {
        game.openTask(HeroJourney::kStarUp, key);
        game.tap("rise");
    };
    press();
    EXPECT_TRUE(game.tells(90368));
    game.tap("no");
    game.tap("close");

    game.hero("A_1095_5|901").set("talent", "T_1010_2");
    press();
    EXPECT_TRUE(game.tells(98037, "勇猛"));
}

TEST(Rise, AMaterialMustBeOfTheVeryTemplate) {
    HeroJourney game;
    GlobalData::$tempAvatarStarUp = HeroLists::rowOf(game.keyOf("A_1095_5"));
    // This key begins with the whole text "A_1095_5", so comparing beginnings would wrongly accept
    // it as material.
    game.player()["avatars"].set("A_1095_50|900", Value::object({{"lv", 1}}));
    game.open("center_starup_start");
    EXPECT_TRUE(game.row("material0").isMasked());
    // The server never had this hero, and the end of the journey compares the keys of both sides,
    // so it has to go.
    game.player()["avatars"].erase("A_1095_50|900");
}

TEST(Rise, RefusesAnyMaterialWithAnUndecidedFostering) {
    // The waiting fostering belongs to a material, not to the hero that rises, so looking at the
    // hero alone would let the request through.
    HeroJourney game(
        concat(R"({"avatars": {"@A_1002_5": {"lv": 50, "phase": 2}}, "attrs": {)", fosteringOf("@A_6101_5"), "}}"));
    game.openTask(HeroJourney::kStarUp, game.keyOf("A_1002_5"));
    game.tap("rise");
    EXPECT_TRUE(game.tells(10165));
    EXPECT_EQ(game.sent("user.star_up"), 0);
}

TEST(Rise, ALateReplyIsKeptAndClosesNoOtherPopUp) {
    HeroJourney game(R"({"avatars": {"@A_1012_4": {"lv": 40, "phase": 1}}})");
    const std::string key = game.keyOf("A_1012_4");
    game.openTask(HeroJourney::kStarUp, key);
    game.server().holdNext("user.star_up");
    game.tap("rise");
    ::game().closePopForPanel();
    GlobalFunction::setDetaiAvatar(Value::object({{"id", "A_1001_2"}}));
    game.settle();
    // The reply arrives once another pop-up is open. It must still update the record and the
    // board, yet leave that pop-up standing.
    game.server().release();
    game.settle();
    EXPECT_EQ(game.popUp(), "panel_detail_avatar");
    EXPECT_EQ(game.player()["attrs"]["dn"]["1"][1], Rules::withMoreStars(key));
}

TEST(Rise, TheTeamsPageFollowsItsMemberToTheNextStar) {
    HeroJourney game(R"({"avatars": {"@A_1002_5": {"lv": 50, "phase": 2}}})");
    // The new key is worked out beforehand, because the rise takes the old one out of the record.
    const std::string risen = Rules::withMoreStars(game.keyOf("A_1002_5"));
    game.tap("slot1");
    game.tap("figure");
    game.tap("starUp");
    game.tap("center_starup_start/rise");
    leaveReveal(game);
    EXPECT_EQ(dynamic_cast<QOZ_DetailAvatar&>(*game.find("heroCard")).data()["id"], risen);
    EXPECT_EQ(game.textOf("heroCard/stat0"), "等级 1（上限60）");
}

}  // namespace
