#include <cmath>

#include "game/global/config_tables.h"
#include "game/global/selections.h"
#include "support/journey_steps.h"
#include "wilds/wild_journey.h"

using namespace WildJourney;

namespace {

/// A reply brings the server's new day to the client: the treasure sea asks for its record when it opens.
void comeBackTomorrow(Journey& game) {
    game.server().advanceClock(Clock::kDayMs);
    game.scrollTo("tab_box_key");
    game.tap("tab_box_key");
    game.settle();
    game.scrollTo("tab_sign");
    game.tap("tab_sign");
    game.settle();
}

void signIn(Journey& game) {
    game.tap("activitysign_btn");
    // The watering and the growth hold every touch for about four seconds.
    game.wait(5);
    game.settle();
}

}  // namespace

TEST(WildSignIn, TheHubOpensOnTheSignInAndEachDayOfTheStreakGrowsThePlantUntilItsRewardIsClaimed) {
    Journey game{Player::veteran, looked()};
    GlobalData::$tempMazeSelect.clear();
    game.open("panel_maze");
    game.settle();
    ASSERT_TRUE(game.shows("content_sign")) << "nothing saved: the sign-in";
    EXPECT_TRUE(game.shows("signCount"));
    shot(game, "sign_in_ready");

    signIn(game);
    EXPECT_EQ(game.player()["attrs"]["sign_in"]["n"], 1);
    EXPECT_TRUE(game.shows("@90538")) << "the plant has grown";
    game.tap("activitysign_btn");
    EXPECT_TRUE(game.shows("@90140")) << "signed today: the greyed button says so and sends nothing";
    game.tapAt({5, 5});
    EXPECT_EQ(game.server().calls("user.sign_in").size(), 1u);

    comeBackTomorrow(game);
    signIn(game);
    comeBackTomorrow(game);
    signIn(game);
    EXPECT_EQ(game.player()["attrs"]["sign_in"]["n"], 3);
    EXPECT_TRUE(game.shows("getaward_btn")) << "the streak is complete";
    EXPECT_TRUE(game.shows("signLight"));
    EXPECT_TRUE(game.shows("signDone"));
    shot(game, "sign_in_complete");

    const double gold = game.player()["gold"].number();
    game.tap("getaward_btn");
    EXPECT_TRUE(game.shows("@90131"));
    shot(game, "sign_in_reward");
    EXPECT_GT(game.player()["gold"].number(), gold);
    EXPECT_EQ(game.player()["attrs"]["sign_in"]["n"], 0);
    EXPECT_EQ(game.player()["attrs"]["sign_in"]["k"], 2) << "the next cycle";
    expectSameRecord(game, {"gold", "coin"}, {"sign_in"});
}

TEST(WildSignIn, AStreakBrokenForADayStartsAgainAtTheFirstStage) {
    Journey game{Player::veteran, looked()};
    GlobalData::$tempMazeSelect = "sign";
    game.open("panel_maze");
    game.settle();
    signIn(game);
    game.server().advanceClock(Clock::kDayMs);
    comeBackTomorrow(game);
    EXPECT_THAT(game.textOf("signCount"), testing::HasSubstr("3")) << "the count starts from the whole streak again";
    signIn(game);
    EXPECT_EQ(game.player()["attrs"]["sign_in"]["n"], 1);
    expectSameRecord(game, {}, {"sign_in"});
}

// A streak whose days a spoilt reply left as a figure of no number, or an infinite one, reads as a new one.
TEST(WildSignIn, AStreakOfDaysOfNoFigureReadsAsANewOne) {
    Journey game{Player::veteran, looked()};
    GlobalData::$tempMazeSelect = "sign";
    for (const double days : {std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(days);
        game.player()["attrs"].set("sign_in", Value::object({{"k", 1}, {"n", days}, {"t", nullptr}}));
        game.open("panel_maze");
        game.settle();
        EXPECT_TRUE(game.shows("signPlant"));
        JourneySteps::expectNoFigureOfNoNumberShown(game);
    }
}

// Replies of the sign-in and its reward spoilt in a dozen ways neither stop the growth nor draw what is not there.
TEST(WildSignIn, SpoiltRepliesLeaveThePlantDrawable) {
    Journey game{Player::veteran, looked()};
    GlobalData::$tempMazeSelect = "sign";
    game.open("panel_maze");
    game.settle();
    for (int seed = 0; seed < 12; ++seed) {
        const bool complete = game.shows("getaward_btn");
        game.server().mangleNext(complete ? "user.sign_reward" : "user.sign_in", seed);
        complete ? game.tap("getaward_btn") : signIn(game);
        game.wait(5);
        JourneySteps::sendAgainWhatTimedOut(game);
        EXPECT_TRUE(game.shows("signPlant")) << "seed " << seed;
        for (int shown = 0; shown < 5 && game.shows("dialog"); ++shown) game.tapAt({5, 5});
        JourneySteps::dismissAwardCards(game);
        comeBackTomorrow(game);
    }
    // A spoilt table of cycles has no plant to show.
    for (const auto& [cycle, row] : GlobalData::$mConfig_ploy_system_simple["sign_in"].members()) row.set("mcid", 0);
    game.open("panel_maze");
    game.settle();
    EXPECT_TRUE(game.shows("signCount"));
}
