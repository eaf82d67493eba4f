// Fights together with what comes before and after them: results, repeats, replays and stories.

#include "game/ports/guide.h"
#include "net/server_clock.h"
#include "scene/stage_journey.h"

using testing::IsEmpty;

namespace {

/// Stands in for the guide, and only counts.
struct Storyteller : GuideControl, Owner {
    Storyteller() { Port<GuideControl>::connect(this, this); }
    // Each fight with an opening story therefore asks for it, whatever was played before.
    bool hasDonePreStory(std::string_view) const override { return false; }
    void initStory(const Value&) override { ++stories; }
    void nextGuide() override { ++steps; }

    int stories = 0;
    int steps = 0;
};

void tapThroughTo(StageJourney& game, std::string_view query) {
    for (int taps = 0; taps < 10 && !game.shows(query); ++taps) {
        game.wait(2);
        // The query is checked again after the wait, so that a tap does not dismiss what has just
        // appeared.
        if (!game.shows(query)) game.tapAt({30, 500});
    }
    // A failed assertion leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(game.shows(query)) << game.tree();
}

}  // namespace

TEST(WholeFights, AWandererJoinsAThreeLaneStageWhoseLootEndsInThePrizeRow) {
    StageJourney game{{.record = Json::parse(R"({"random_avatars": {"0": {"cid": "M_004_5", "times": 1,
        "start_time": {"$date": 1699999900000}, "random_team": [0, "A_1014_5", 20, 3, 77, 5000, 1]}}})")}};
    game.begin("M_004_5", 2);
    game.waitFor("@20211");
    EXPECT_FALSE(game.shows("auto")) << "such a fight cannot be repeated";
    game.waitFor("loot", 200);
    game.playToEnd();
    game.leave();
    tapThroughTo(game, "prizes");
    // The client adds the loot by itself, so its heroes are compared with those the server holds.
    EXPECT_EQ(game.player()["avatars"].keys(), game.server().player()["avatars"].keys());
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

TEST(WholeFights, AStageRepeatsAtTopSpeedUntilTheEnergyRunsOut) {
    StageJourney game;
    const int cost = GameMapManager::getOnlyExample().getData("M_002_1")->getEnergy();
    const double msPerPoint = GlobalData::tables().energy().minutesPerPoint() * 60'000;
    // Energy is stored as the moment it was empty. Moving that back by three times the cost leaves
    // enough for exactly three fights.
    const Value emptyAt = Value::date(SendAndSelect::serverNowMs() - 3 * cost * msPerPoint);
    game.server().editPlayer(Value::object({{"energy", emptyAt}}));
    // Client and server each keep a record, and both must start from the same energy, or they
    // would disagree on when it runs out.
    game.player().set("energy", emptyAt);

    game.begin("M_002_1");
    game.waitFor("startFight");
    game.tap("auto");
    game.waitFor("dialog", 150);
    EXPECT_FALSE(GameMapLayer::isAuto);
    const auto fights = game.server().calls("user.pk_combat");
    ASSERT_EQ(fights.size(), 3u);
    // The repeats must send the same team as the fight that was started by hand.
    EXPECT_EQ(fights[2].params["team"], fights[0].params["team"]);
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

TEST(WholeFights, ARepeatThatWasPaidForIsPlayedEvenIfStoppedMeanwhile) {
    StageJourney game;
    game.begin("M_002_1");
    game.waitFor("startFight");
    game.tap("auto");
    game.server().holdNext("user.pk_combat");
    // The stop has to come after the repeat was requested and before its reply, so the test waits
    // until the server is holding that request.
    game.waitUntil([&] { return game.server().heldCount() > 0; }, 100);
    GameMapLayer::setAuto(false);
    game.server().release();

    game.playToEnd();
    game.wait(5);
    // With repeating switched off, the result stays on screen even after five more seconds.
    EXPECT_TRUE(game.shows("victory")) << "it waits for a touch";
    EXPECT_FALSE(GameMapLayer::isAuto);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

TEST(WholeFights, ASkippedArenaReplayLeavesTheNextOpeningStoryItsFight) {
    StageJourney game;
    game.begin("pvp");
    game.playToEnd();
    game.leave();
    game.wait(2);
    game.tap("card1");
    game.wait(3);
    game.tap("panel_fightaward/close");
    tapThroughTo(game, "replay");
    // The gold is noted after the real fight has been settled, so any change from here on would
    // come from the replay.
    const Value gold = game.player()["gold"];
    game.tap("replay");
    game.waitFor("hitNumber", 100);
    game.tap("skip");
    EXPECT_EQ(game.player()["gold"], gold);

    // It is connected only now, so the arena fight and its replay are not counted.
    Storyteller storyteller;
    GameMap& map = game.begin("M_003_5");
    game.wait(10);
    EXPECT_EQ(storyteller.stories, 1);
    // The fight must not run on behind the story. As the storyteller only counts, nothing carries
    // on by itself, and the test ends the fight directly.
    EXPECT_FALSE(map.isFight());
    map.endFight(false, true);
    game.waitFor("victory", 100);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

TEST(WholeFights, AFightWithoutAReplyHandsBackToTheGuideOnce) {
    StageJourney game;
    Storyteller storyteller;
    GameMapLayer::fpsLv = GameMapLayer::kTopSpeedLevel;
    battleView().takeOverScreen();
    // The fight is lined up directly on the battle view instead of being requested, so no server
    // reply belongs to it.
    lineUpFirstTeam("M_002_1").readyFight();
    game.playToEnd();
    game.wait(StageJourney::kVeilRefusesSeconds);
    // Two quick taps on the veil must not move the guide on twice. The wait before them gets past
    // the time in which the veil refuses touches, so the first tap already counts.
    for (int i = 0; i < 2; ++i) game.quickTap("endVeil");
    game.wait(1);
    EXPECT_EQ(storyteller.steps, 1);
    EXPECT_FALSE(GameMap::currentMap);
    EXPECT_FALSE(game.shows("center_GameEndAward"));
}
