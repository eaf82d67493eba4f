// A replay of a war duel leads back to the war's reports; the player's own fights lead to their results.

#include "arenas/arena_journey.h"
#include "guild/war/war_journey.h"

using namespace GuildWarJourney;

// The way back from a replay may never reach the reports: here the guild's reply on the way is refused. The arena
// fight after it is the player's own, whose results apply what he won; it used to take the replay's way back to the
// guild, and the client's record lacked the fight until the next login.
TEST(GuildWar, AFightAfterAReplayWhoseWayBackWasCutShowsItsResultsAndKeepsWhatItWon) {
    ArenaJourney game;
    joinInTheSignUp(game);
    moveTo(game, kRoundOne + 95 * kMinute);
    openWarTab(game);
    game.tap("chack");
    game.tap("round_1/look");
    ASSERT_EQ(game.popUp(), "panel_gvg_score");
    game.tap("duel/replay");
    game.waitFor("hitNumber", 100);
    game.server().refuseNext("user.association_is", 72009);
    game.tap("skip");
    game.settle();
    game.dismiss();

    game.open("center_main");
    game.trainTeam();
    game.openRanked();
    game.tap("rank99998/pk");
    ASSERT_EQ(game.popUp(), "center_pvp_embattle");
    game.fightFromLineUp();
    ASSERT_EQ(game.server().calls("user.pk_combat_pvp").size(), 1u);
    EXPECT_EQ(game.server().player()["attrs"]["pvp_count"], 1);
    game.expectSameRecord();
    EXPECT_EQ(game.screen(), "center_pvp");
}
