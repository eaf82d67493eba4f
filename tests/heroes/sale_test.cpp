/*
 * Sells heroes on the sale tab and on the sale screen and checks the questions asked, the gold,
 * the teams and the handbook afterwards. The choice lives in the shared $tempSell, which the tests
 * read to see what would be sold. The last test taps about at random on the hero tabs.
 */
#include "game/global/global_data.h"
#include "game/ui/router.h"
#include "heroes/hero_journey.h"
#include "platform/controls/list.h"

namespace {

using GlobalData::$tempSell;

TEST(Sale, TenAreSoldAndTheHandbookRemembersThem) {
    HeroJourney game(R"({"avatars": {"A_6999_3|900": {"lv": 1}}, "attrs": {"dn": {"3": [1, "A_6999_3|900"]}}})");
    game.openTab(HeroJourney::kSell);
    game.tap("btn_name_sell");
    EXPECT_TRUE(game.tells(90009));
    game.dismiss();
    // This button fills the choice up: afterwards $tempSell holds ten heroes, and the tap on one
    // more adds nothing.
    game.tap("btn_name_clear");
    game.tapHero(game.keyOf("A_6201_2"));
    ASSERT_EQ($tempSell.size(), 10) << "an eleventh is ignored";
    EXPECT_FALSE($tempSell.has("A_6999_3|900")) << "it stands on the board";

    const int heroes = game.player()["avatars"].size();
    const int gold = game.player()["gold"].integer();
    // The choice outlives a change of this tab, since the dialog that follows still counts ten.
    game.tap("radioBar/tab1");
    game.tap("btn_name_sell");
    EXPECT_TRUE(game.tells(90008, 20540, 10));
    game.tap("ok");
    EXPECT_EQ(game.player()["avatars"].size(), heroes - 10);
    EXPECT_EQ(game.player()["gold"], gold + 20540);
    EXPECT_TRUE($tempSell.empty());

    game.open("center_help_avatar");
    const std::string score = game.textOf("center_help_avatar/score");
    game.tap("center_help_avatar/tab2");
    EXPECT_EQ(game.textOf("center_help_avatar/score"), score);
    EXPECT_EQ(game.row("A_2001_2").data()["numberIndex"], GlobalData::$avatarsTypeNumArr[1].integer() + 1);
    EXPECT_FALSE(game.row("A_2001_2").isMasked());
    EXPECT_FALSE(game.find("A_2001_3")->touchable());
    EXPECT_TRUE(game.row("A_3001_1").isMasked());
    game.tap("A_3001_1");
    EXPECT_EQ(game.popUp(), "panel_detail_avatar");
}

TEST(Sale, ThePreciousAreAskedAboutAndALateReplyIsKept) {
    HeroJourney game(R"({"team": [["@A_1001_5"], ["@A_1095_5"]]})");
    const std::string key = game.keyOf("A_1095_5");
    game.openTask(HeroJourney::kSell, key);
    game.tap("btn_name_sell");
    EXPECT_TRUE(game.tells(90077, 5, GlobalData::$mConfig_avatar["A_1095_5"]["name"]));
    game.tap("ok");
    // The sale of this hero takes two confirmations. The hold has to be in place before the
    // second, which sends the request.
    game.server().holdNext("user.sell_avatars");
    game.tap("ok");
    showScreen("center_main");
    game.server().release();
    game.settle();
    EXPECT_FALSE(game.hero(key));
    // The sold hero also leaves its place in the second team, though the reply came after the
    // screen had been left.
    EXPECT_FALSE(game.player()["team"][1][0]);
}

TEST(Sale, AnUndecidedFosteringBlocksItsHeroOnTheTabAndEverythingOnTheSaleScreen) {
    HeroJourney game(concat(R"({"attrs": {)", fosteringOf("@A_1029_4"), "}}"));
    game.openTask(HeroJourney::kSell, game.keyOf("A_3001_1"));
    game.tap("btn_name_sell");
    game.tap("ok");
    game.tapHero(game.keyOf("A_1029_4"));
    game.tap("btn_name_sell");
    EXPECT_TRUE(game.tells(10182));
    game.dismiss();

    game.open("center_sell");
    game.tap("btn_name_clear");
    game.tap("btn_name_sell");
    EXPECT_TRUE(game.tells(10182));
    // The one request is the sale of A_3001_1 at the start; neither of the blocked attempts
    // reached the server.
    EXPECT_EQ(game.sent("user.sell_avatars"), 1);
}

TEST(HeroScreens, SurviveAMonkey) {
    HeroJourney game;
    // The loop counts through the tabs as numbers, so it relies on kList being the first of the
    // enum and kSell the last.
    for (int tab = HeroJourney::kList; tab <= HeroJourney::kSell; ++tab) {
        // The monkeys before may have placed or sold the hero, and a tab lists only those that it works on.
        game.openTab(static_cast<HeroJourney::Tab>(tab));
        const auto* heroes = dynamic_cast<List*>(game.find("heroes"));
        ASSERT_TRUE(heroes && heroes->content()->numChildren() > 0) << game.tree();
        game.tapHero(heroes->content()->childAt(0)->name());
        game.monkey(tab + 1, 40);
        // The new login clears away whatever the monkey left open, but the account stays the same,
        // so its losses carry over to the next tab.
        game.logInAfresh();
    }
}

}  // namespace
