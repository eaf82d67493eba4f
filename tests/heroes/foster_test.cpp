/*
 * Draws fostering results and decides on them through the foster screen. A result lies in the
 * player's attributes, apart from the hero, until it is saved or cancelled; meanwhile it outlasts
 * a login and takes precedence over whichever hero is opened next. The last test follows the
 * guide's hints, which hold the list still.
 */
#include "game/global/global_data.h"
#include "heroes/hero_journey.h"
#include "rules/heroes/training.h"
#include "screens/heroes/hero_lists.h"

namespace {

TEST(Fostering, AResultOutlastsALoginAndIsSavedOrCancelled) {
    HeroJourney game;
    const std::string key = game.keyOf("A_1029_4");
    game.openTask(HeroJourney::kFoster, key);
    game.tap("btn_foster");
    EXPECT_TRUE(game.tells(90655));
    game.dismiss();
    const int coin = game.player()["coin"].integer();
    game.tap("option3");
    game.tap("btn_foster");
    EXPECT_EQ(game.server().calls("user.avatar_culture").at(0).params["num"], "10");
    EXPECT_EQ(game.player()["coin"], coin - 50);
    EXPECT_TRUE(game.shows("powerUp"));
    const Rules::Pith drawn = Rules::pithOf(game.player()["attrs"]["avatar_culture"]["save_status"]);
    // The draw is paid for, but the hero itself has gained nothing until the result is saved.
    EXPECT_EQ(Rules::sumOf(Rules::pithOf(game.hero(key))), 0);

    game.logInAfresh();
    // Another hero is opened on purpose: the waiting result comes up first, and saving it must
    // reach the hero it was drawn for.
    game.openTask(HeroJourney::kFoster, game.keyOf("A_1001_5"));
    EXPECT_TRUE(game.tells(10183));
    game.dismiss();
    game.tap("btn_save");
    EXPECT_EQ(Rules::pithOf(game.hero(key)), drawn);
    EXPECT_EQ(game.textOf("center_avatar_foster/pith"), "200/200");

    game.tap("option0");
    game.tap("btn_foster");
    EXPECT_TRUE(game.tells(90678) && game.tells(90677));
    game.tap("ok");
    game.tap("btn_cancel");
    EXPECT_EQ(Rules::pithOf(game.hero(key)), drawn);
    // A cancelled draw is not refunded; the hero keeps what was saved earlier.
    EXPECT_EQ(game.player()["attrs"]["culture_book"], 98);
    game.tap("btn_foster");
    EXPECT_EQ(game.sent("user.avatar_culture"), 3) << "the cap is pointed out only once";
}

TEST(Fostering, AnOptionThatCannotBePaidIsNotChosen) {
    HeroJourney game(R"({"attrs": {"culture_book": 9}})");
    game.openTask(HeroJourney::kFoster, game.keyOf("A_1029_4"));
    game.tap("option0");
    game.tap("option2");
    EXPECT_TRUE(game.tells(90575));
    game.dismiss();
    game.tap("btn_foster");
    // The refused option leaves the first one chosen, which costs 2 books: 9 - 2 = 7.
    EXPECT_EQ(game.player()["attrs"]["culture_book"], 7);
}

TEST(Fostering, AResultFollowsAStarUpAndCanOnlyBeCancelledOnceItsHeroIsGone) {
    HeroJourney game(
        concat(R"({"avatars": {"A_1029_5|900": {"lv": 1, "slv": 1}}, "attrs": {)", fosteringOf("A_1029_4|900"), "}}"));
    game.openTask(HeroJourney::kFoster, game.keyOf("A_1001_5"));
    game.dismiss();
    game.tap("btn_save");
    // The result was drawn for A_1029_4|900, but the hero is now A_1029_5|900; the number after
    // the bar still joins them.
    EXPECT_EQ(game.hero("A_1029_5|900")["hp"], 2);

    // No hero has the number 901, so the result has nowhere to go.
    game.edit(concat(R"({"attrs": {)", fosteringOf("A_1029_4|901"), "}}"));
    game.openTask(HeroJourney::kFoster, game.keyOf("A_1001_5"));
    game.dismiss();
    EXPECT_FALSE(game.shows("btn_save") || game.shows("change_hp"));
    game.tap("btn_cancel");
    EXPECT_TRUE(game.shows("btn_foster"));
}

TEST(Fostering, ItsHintsHoldAFitHeroAtTheHeadOfTheListUntilOneIsChosen) {
    Journey game{Player::veteran, {.guided = true}};
    const auto hear = [&](const char* hint) {
        EXPECT_EQ(GlobalData::$currentGuide, hint);
        game.wait(1);
        game.tapAt({80, 300});
    };
    GlobalData::$heroScreenTab = HeroJourney::kFoster;
    game.open("center_social_main_avatar");
    hear("M15_2");
    hear("M15_4");
    const std::string first = HeroLists::heroScreenList()->items().front()["id"].text();
    EXPECT_EQ(Rules::starOf(first), 6) << "ahead of the team";
    // A drag of 300 upward counts as scrolling if it takes the first row out of sight or above
    // 250.
    const auto scrolls = [&] {
        game.drag({320, 700}, {320, 400});
        return !game.shows(first) || game.find(first)->boundsIn(nullptr).y < 250;
    };
    EXPECT_FALSE(scrolls());

    game.tap(first);
    hear("M15_1");
    EXPECT_EQ(GlobalData::$currentGuide, "");
    game.tap("close");
    EXPECT_TRUE(scrolls());
}

}  // namespace
