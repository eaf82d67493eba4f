// The veteran's road through the arena, the peak and a tournament.

#include "play/veterans_road.h"
#include "arenas/peak_journey.h"
#include "core/clock.h"
#include "game/global/global_data.h"
#include "game/ui/widgets/buttons.h"
#include "tournament/tournament_journey.h"

using namespace GlobalData;

namespace {

/// The rival just above the own place on the peak's list.
std::string rivalAbove(Road& game) {
    int nearest = 0;
    // The digits after "rival" are compared as numbers, so rival10 beats rival9, and the highest
    // one on the screen wins. With no rival listed the result is rival0.
    for (const std::string& name : game.named(R"(rival\d)")) nearest = std::max(nearest, std::stoi(name.substr(5)));
    return concat("rival", nearest);
}

// The arena fight comes first, then the peak, whose defence is saved before he challenges anyone.
void arenaAndPeak(Road& game) {
    game.arenaTab(1);
    game.tap("rank99998/pk");
    game.fightFromLineUp();
    EXPECT_EQ(game.server().player()["records"]["current_rank"], 5000) << "the entry robot's place";
    game.expectRecordsAgree("the arena");

    game.tap("tabBar/tab3");
    game.look("peak");
    const std::vector<std::string> heroes = PeakSteps::squadHeroes(game);
    PeakSteps::saveDefence(game, heroes);
    game.expectRecordsAgree("the peak's defence");
    ASSERT_TRUE(game.shows("own/records"));
    game.tap(rivalAbove(game) + "/challenge");
    ASSERT_EQ(game.popUp(), "pvp_defense_team");
    // Each of the three teams takes the next two heroes: team 0 gets heroes 0 and 1, team 2 gets 4
    // and 5. With fewer than six heroes, at() throws.
    for (int team = 0; team < 3; ++team)
        PeakSteps::pickAndConfirm(game, {heroes.at(2 * team), heroes.at(2 * team + 1)}, "confirm");
    game.watchTheFight();
    game.wait(3);
    game.leaveTheResults();
    EXPECT_EQ(game.screen(), "center_pvp");
    EXPECT_EQ(game.sent("pk_combat_cross_server_pvp"), 1);
    EXPECT_EQ(game.sent("pk_combat_errlog"), 0);
    game.expectRecordsAgree("the peak's attack");
}

/// From the sign-up through a bet on his own first match to every gift claimed.
void tournament(Road& game) {
    using namespace TournamentJourney;
    // Read once before the clock moves, so that every later return is counted from the same start.
    const double start = cycleStart(game);
    game.arenaTab(2);
    game.look("tournament");
    game.tap("applyBtn");
    game.tap("ok");
    game.tap("btn_name_apply");
    game.tap("ok");
    ASSERT_EQ(game.sent("extreme_signup"), 1);
    EXPECT_TRUE(game.says(90369));
    game.expectRecordsAgree("the sign-up");

    game.comeBackAt(start + 4.1 * kDayMs);  // in the first knockout round
    game.arenaTab(2);
    game.tap("battleinfoBtn");
    ASSERT_EQ(game.popUp(), "center_pvp_elite_group_select");
    game.tap(ownMatch(game));
    // He backs himself: side "a" takes the beta button, any other side betb.
    game.tap(ownSide(game) == "a" ? "beta" : "betb");
    game.tap("bet1_btn");
    game.tap("ok");
    closeCards(game);
    EXPECT_EQ(game.sent("extreme_gamble"), 1);
    game.expectRecordsAgree("a bet");

    game.comeBackAt(start + 6.6 * kDayMs);  // after the final
    game.arenaTab(2);
    ASSERT_TRUE(game.shows("head0")) << "the top four";
    game.tap("awardBtn");
    ASSERT_EQ(game.popUp(), "center_pvp_elite_award");
    // Counts the claims over the three tabs, so that a pass in which no button could be pressed
    // fails below.
    int claimed = 0;
    for (int tab = 0; tab < 3; ++tab) {
        game.tap(concat("tab", tab));
        for (const std::string& row : game.named("(battle|gamble|fans|audition)_")) {
            const auto* claim = dynamic_cast<QOZ_ButtonBase*>(game.find(row + "/claim"));
            // The cast gives null when the row has no such button; a disabled one has nothing to
            // claim now.
            if (!claim || !claim->enabled()) continue;
            game.tap(row + "/claim");
            closeCards(game);
            ++claimed;
        }
    }
    EXPECT_GT(claimed, 0);
    // The client's own count must fall to zero, which shows that the loop left no gift behind.
    EXPECT_EQ($useExtreme["gifts_count"].integer(), 0);
    game.expectRecordsAgree("the tournament's gifts");

    // In the evening's window he blesses the champion, once.
    game.comeBackAt(start + 6 * kDayMs + 20 * Clock::kHourMs + 10 * Clock::kMinuteMs);
    // This return is 6 days, 20 hours and 10 minutes after the start, about 6.84 days, so the
    // clock still moves forward from 6.6.
    game.arenaTab(2);
    game.tap("blessBtn");
    EXPECT_EQ(game.sent("extreme_grant"), 1);
    game.closePopUps();
    game.expectRecordsAgree("the blessing");
}

}  // namespace

// A failed ASSERT in a stage ends only that stage's function, so the tournament is still played
// after one in the arena.
TEST_P(VeteransRoad, ArenasAndATournament) {
    Road game(GetParam());
    game.expectRecordsAgree("the start");
    arenaAndPeak(game);
    tournament(game);
}

// The suite's tests in the other files get their language from here too: false plays in Chinese,
// true in English.
INSTANTIATE_TEST_SUITE_P(Play, VeteransRoad, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "Chinese"; });
