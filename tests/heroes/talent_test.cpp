/*
 * Plays the drawing of talents: choosing a hero, starting the reel, stopping it by hand or letting
 * it run out, then saving or cancelling. A draw waits in "avatar_talent" as the hero's key, a
 * backtick and the talent's id until it is decided. The last test checks the contents of the reel
 * without a draw on the screen.
 */
#include <set>

#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/ui/game.h"
#include "heroes/hero_journey.h"
#include "screens/heroes/talent/panel_avatar_talent.h"
#include "screens/heroes/talent/talent_reel.h"

namespace {

void openDraw(HeroJourney& game, const std::string& key) {
    game.open("panel_avatartalent_select");
    game.tapHero(key);
}

TEST(Talents, OneIsDrawnAndSavedAndALowerOneIsAskedAboutAndCancelled) {
    HeroJourney game;
    const std::string key = game.keyOf("A_1060_6");
    const Ref<PanelBase> tab = ::game().add<PanelAvatarTalent>();
    game.tap("chooseHero");
    tab->dispose();
    EXPECT_FALSE(game.shows(game.keyOf("A_1029_4")));
    game.tapHero(key);
    game.tap("tier2");
    game.tap("btn_start");
    EXPECT_TRUE(game.tells(98049));
    game.waitFor("btn_save", 7);
    EXPECT_FALSE(game.shows("dialog"));
    // The part behind the backtick is the talent: "A_1029_5|900`T_1020_3" would give "T_1020_3".
    const std::string drawn = field(game.player()["attrs"]["avatar_talent"].text(), "`", 1);
    game.tap("btn_save");
    EXPECT_EQ(game.hero(key)["talent"], drawn);
    EXPECT_EQ(Rules::starOf(drawn), 4);
    EXPECT_TRUE(game.shows("pane_avatartalent_avatar/talent"));

    game.tap("tier0");
    game.tap("btn_start");
    EXPECT_TRUE(game.tells(98043));
    game.tap("ok");
    game.tap("btn_stop");
    game.waitFor("btn_cancel", 2.5);
    game.tap("btn_cancel");
    // Cancelling throws the second draw away, so the hero keeps the talent saved before.
    EXPECT_EQ(game.hero(key)["talent"], drawn);
    EXPECT_EQ(game.player()["attrs"]["sp"], Value::array({50, 40, 20, 20}));
}

TEST(Talents, TheAutomaticStopLeavesOtherAlertsAlone) {
    // The first two numbers belong to tier0 and tier1: with 9 the start at tier1 is refused, with
    // 10 the one at tier0 goes ahead.
    HeroJourney game(R"({"attrs": {"sp": [10, 9, 0, 0]}})");
    openDraw(game, game.keyOf("A_1060_6"));
    game.tap("tier1");
    game.tap("btn_start");
    EXPECT_TRUE(game.tells(10503));
    game.dismiss();
    game.tap("tier0");
    game.tap("btn_start");
    // This alert opens while the reel still turns. When the reel stops by itself, it must not
    // close the alert along with its own.
    GlobalFunction::popMsg("something else");
    game.waitFor("btn_save", 7);
    EXPECT_TRUE(game.shows("something else"));
}

TEST(Talents, AnUndecidedDrawGoesOnlyToItsOwnHero) {
    // The draw names the hero with five stars, the record has him with six. They belong together
    // by the number behind the bar, 900.
    HeroJourney game(
        R"({"avatars": {"A_1029_6|900": {"lv": 1, "slv": 1}}, "attrs": {"avatar_talent": "A_1029_5|900`T_1020_3"}})");
    const std::string tapped = game.keyOf("A_1060_6");
    openDraw(game, tapped);
    EXPECT_TRUE(game.tells(10504));
    game.dismiss();
    game.tap("btn_save");
    EXPECT_EQ(game.hero("A_1029_6|900")["talent"], "T_1020_3");

    game.edit(R"({"attrs": {"avatar_talent": "A_1029_5|901`T_9990_3"}})");
    openDraw(game, tapped);
    game.dismiss();
    EXPECT_TRUE(game.shows("T_9990_3")) << "a talent that the table lacks goes by its id";
    EXPECT_FALSE(game.shows("btn_save"));
    game.tap("btn_cancel");
    EXPECT_FALSE(game.hero(tapped)["talent"]);
}

TEST(Talents, TheReelHoldsTheDrawnTalentOnceAndRepeatsAShortLevel) {
    HeroJourney game;
    // The reel is mixed by chance, so one good result would prove little. The drawn talent has to
    // sit at index 5 each time, and no talent may appear twice.
    for (int draw = 0; draw < 30; ++draw) {
        const auto reel = TalentReel::talentsFor(3, "T_1010_3");
        EXPECT_EQ(reel.at(5), "T_1010_3");
        EXPECT_EQ(std::set(reel.begin(), reel.end()).size(), reel.size());
    }
    // Two talents of level 3 have to fill ten places, so they repeat, and the one of level 2 must
    // stay out. This replaces the shared table, so it has to follow the loop that needs the full
    // one.
    GlobalData::$mConfig_talent = Json::parse(R"({"T_1010_3": {}, "T_1020_3": {}, "T_1010_2": {}})");
    EXPECT_THAT(TalentReel::talentsFor(3), testing::AllOf(testing::SizeIs(10), testing::Each(testing::EndsWith("_3"))));
}

}  // namespace
