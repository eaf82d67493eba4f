// Fights together with what comes before and after them: results, repeats, replays and stories.

#include "battle/stage_journey.h"
#include "game/global/energy.h"
#include "game/ports/guide.h"
#include "net/server_clock.h"

using testing::IsEmpty;

namespace {

/// Stands in for the guide, and only counts.
struct CountingGuide : GuideControl, Owner {
    // Passes itself both as the port's implementation and as the owner of the connection. Create
    // it after the game, so that it takes the place of whatever the game has connected.
    CountingGuide() { Port<GuideControl>::connect(this, this); }
    void nextGuide() override { ++steps; }

    int steps = 0;
};

// Waits before each tap and looks again, so that the thing sought is not itself touched when it
// appears during the wait. After ten taps it gives up and prints the scene.
void tapThroughTo(StageJourney& game, std::string_view query) {
    for (int taps = 0; taps < 10 && !game.shows(query); ++taps) {
        game.wait(2);
        if (!game.shows(query)) game.tapAt({30, 500});
    }
    ASSERT_TRUE(game.shows(query)) << game.tree();
}

void tapUntilTheFightBegins(StageJourney& game) {
    // Story pages are tapped away until the simulation runs. A current map must exist, as it is
    // asked at once.
    for (int taps = 0; taps < 10 && !GameMap::currentMap->isFight(); ++taps) {
        game.wait(2);
        game.tapAt({30, 500});
    }
    ASSERT_TRUE(GameMap::currentMap->isFight());
}

/// An edit that trains a player's first team far beyond what the heroes' own statistics weigh.
Value trainedTeam(const Value& player, int hp, int attack) {
    // Builds one entry per hero of the first team, keyed by the hero's id. Nothing changes until
    // the result is given to editPlayer.
    const Value heroes = Value::object();
    for (const Value& key : player["team"][0].elements()) heroes.set(key, Value::object({{"hp", hp}, {"ap", attack}}));
    return Value::object({{"avatars", heroes}});
}

}  // namespace

TEST(WholeFights, AChaptersLastStageIsWonWithAStrangersHeroAndBringsALevel) {
    // Declared before the game, whose constructor runs the prepare step that fills it in.
    ServerProcess::Account stranger;
    StageJourney game{{.guided = true,
                       .record = Json::parse(R"({"cid": "M_003_5", "lv": 20, "exp": 0})"),
                       .prepare = [&](ServerProcess& server) {
                           stranger = server.makeAccount(ServerProcess::Start::veteran, "Ann");
                       }}};
    // One point short of what level 20 holds, so the experience from a single win is enough for
    // level 21.
    game.server().editPlayer(Value::object({{"exp", GlobalFunction::getCurrLvMaxEXP(20) - 1}}));
    // The reply's coin total must reach the record without the assist page's help.
    game.server().editPlayer(Value::object({{"coin", 4242}}));

    game.open("center_pve");
    game.tap("M_003_5/fight");
    game.scrollTo("helpers/" + stranger.uid);
    game.tap("helpers/" + stranger.uid);
    game.tap("btn_name_play");
    tapUntilTheFightBegins(game);
    // Five own heroes and the borrowed one.
    EXPECT_EQ(GameMap::currentMap->getTeamList(1).size(), 6u);
    // Waits for the simulation rather than for the end veil, because the story stands between the
    // two.
    game.waitUntil([] { return !GameMap::currentMap->isFight(); }, 300);
    game.wait(5);
    EXPECT_FALSE(game.shows("endVeil")) << "the chapter's story comes first";
    tapThroughTo(game, "endVeil");
    game.leave();

    EXPECT_TRUE(game.shows("levelUp/21"));
    EXPECT_EQ(game.player()["coin"], 4242);
    EXPECT_FALSE(game.shows("prizes"));
    tapThroughTo(game, "prizes");
    EXPECT_TRUE(game.shows("@20229"));
    tapThroughTo(game, "@20118");
    EXPECT_TRUE(game.shows("center_GameEndAward/Ann"));
    game.tap("OK");
    // The confirmation must have reached the stranger's own record on the server.
    EXPECT_EQ(game.server().player(stranger.uid)["apply_num"], 1);
    EXPECT_TRUE(game.shows("M_004_1/fight")) << "the next chapter is open";

    // The client builds its record from the reply, so it is compared key by key with what the
    // server has kept.
    const Value kept = game.server().player();
    for (const char* key : {"lv", "exp", "gold", "score", "cid", "energy", "combat_score"})
        EXPECT_EQ(game.player()[key], kept[key]) << key;
    EXPECT_EQ(game.player()["records"]["help_suids"], kept["records"]["help_suids"]);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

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
    // The heroes won must be in both records, not just on the page of prizes.
    EXPECT_EQ(game.player()["avatars"].keys(), game.server().player()["avatars"].keys());
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

TEST(WholeFights, AStageRepeatsAtTopSpeedUntilTheEnergyRunsOut) {
    StageJourney game;
    const int cost = GameMapManager::getOnlyExample().getData("M_002_1")->getEnergy();
    const double msPerPoint = GlobalData::tables().energy().minutesPerPoint() * 60'000;
    // Energy is stored as the moment at which it was empty, so moving that back by three fights'
    // worth pays for three. At a cost of 6 and 5 minutes a point, that would be 90 minutes ago.
    const Value emptyAt = Value::date(SendAndSelect::serverNowMs() - 3 * cost * msPerPoint);
    game.server().editPlayer(Value::object({{"energy", emptyAt}}));
    // The edit above reaches the server alone, and the client goes by its own copy.
    game.player().set("energy", emptyAt);

    game.begin("M_002_1");
    game.waitFor("startFight");
    game.tap("auto");
    // The dialog comes when the fourth fight cannot be paid for; it also has to switch repeating
    // off.
    game.waitFor("dialog", 150);
    EXPECT_FALSE(GameMapLayer::isAuto);
    const auto fights = game.server().calls("user.pk_combat");
    ASSERT_EQ(fights.size(), 3u);
    // A repeat sends the same line-up as the fight that the player started.
    EXPECT_EQ(fights[2].params["team"], fights[0].params["team"]);
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

TEST(WholeFights, ARepeatThatWasPaidForIsPlayedEvenIfStoppedMeanwhile) {
    StageJourney game;
    game.begin("M_002_1");
    game.waitFor("startFight");
    game.tap("auto");
    // Set while the first fight is still running, so the call held back is the one for the repeat.
    game.server().holdNext("user.pk_combat");
    game.waitUntil([&] { return game.server().heldCount() > 0; }, 100);
    // Repeating stops while the paid request is under way, and the reply is let through after
    // that. The other order would not test a stop in between.
    GameMapLayer::setAuto(false);
    game.server().release();

    game.playToEnd();
    // Longer than an automatic fight stays on its result, so the victory still shown proves that
    // this one waits.
    game.wait(5);
    EXPECT_TRUE(game.shows("victory")) << "it waits for a touch";
    EXPECT_FALSE(GameMapLayer::isAuto);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

TEST(WholeFights, AnArenaFightLostInSuddenDeathIsReplayedAndSkippedBeforeAStageWithAStory) {
    const std::string name = "<b>[@0]";
    ServerProcess::Account rival;
    StageJourney game{
        {.guided = true, .prepare = [&](ServerProcess& server) {
             // The rival earns a rank with a first fight.
             rival = server.makeAccount(ServerProcess::Start::veteran);
             const Value team = Value::array();
             // Spreads the heroes over three lanes by slot number: 0, 1, 2, 0, 1.
             for (const Value& key : server.player()["team"][0].elements())
                 team.push(Value::array({key, team.size() % 3, 0.2}));
             server.call("user.pk_combat_pvp", Value::object({{"uid", "r_8_0"}, {"team", team}, {"team_num", 0}}));
             // Strengthened after its own first fight, and before the game makes the player's
             // account.
             server.editPlayer(trainedTeam(server.player(), 9'000'000, 15'000));
             server.editPlayer(Value::object({{"name", name}}));
         }}};
    // That is enough for the ordinary rounds, and not for many more.
    game.server().editPlayer(trainedTeam(game.player(), 600'000, 0));
    game.server().editPlayer(Json::parse(R"({"attrs": {"pvp_count": 1}})"));
    // The edits went to the server, so the client's copy of these two parts is brought up to date
    // by hand.
    for (const char* key : {"avatars", "attrs"}) game.player().set(key, game.server().player()[key]);
    const Value rank = game.server().player(rival.uid)["records"]["current_rank"];
    // Names the opponent directly, with the rank it has just earned, instead of picking it from a
    // list.
    GlobalData::$pvp_rival = Value::object({{"id", rival.uid}, {"name", name}, {"indexID_s", rank}});

    game.open("center_pvp_embattle");
    game.tap("btn_name_play");
    game.waitFor("startFight");
    for (int i = 0; i < 2; ++i) game.tap("faster");
    game.waitFor("suddenDeath", 300);
    game.playToEnd();
    EXPECT_TRUE(game.shows("defeat"));
    game.leave();
    game.wait(2);
    EXPECT_TRUE(game.shows("story")) << "the hint after a first defeat";
    game.tapAt({30, 500});
    game.wait(1);
    game.tap("card1");
    game.wait(3);
    game.tap("panel_fightaward/close");
    EXPECT_TRUE(game.shows("@90101"));
    EXPECT_TRUE(game.shows("center_GameEndAward/" + name));
    game.tap("rivalTeam");
    EXPECT_EQ(game.popUp(), "equip_fun_change_pvp");
    game.tap("equip_fun_change_pvp/close");

    // The replay must neither ask the server for another fight nor pay a second time; the count of
    // calls and the comparison of records below check both.
    game.tap("replay");
    game.waitFor("hitNumber", 100);
    game.tap("skip");
    game.wait(5);
    game.tap("panel_fightaward/close");
    for (const char* key : {"gold", "mark", "records"})
        EXPECT_EQ(game.player()[key], game.server().player()[key]) << key;
    EXPECT_EQ(game.server().calls("user.pk_combat_pvp").size(), 2u) << "the rival's fight and the player's";
    game.tap("close");
    // Leaving the arena's results must put the game back into stage mode, or the next fight would
    // start as the wrong kind.
    EXPECT_TRUE(GlobalData::$isPVE());

    game.open("center_main");
    GameMap& map = game.begin("M_003_5");
    game.wait(10);
    EXPECT_FALSE(map.isFight()) << "the story waits for the player";
    tapUntilTheFightBegins(game);
    game.waitFor("victory", 100);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

TEST(WholeFights, AFightWithoutAReplyHandsBackToTheGuideOnce) {
    StageJourney game;
    // Created after the game, so that the steps are counted here.
    CountingGuide counter;
    GameMapLayer::fpsLv = GameMapLayer::kTopSpeedLevel;
    battleView().takeOverScreen();
    // Starts the fight straight from the line-up, so no server reply stands behind it and no
    // results page may follow.
    lineUpFirstTeam("M_002_1").readyFight();
    game.playToEnd();
    game.wait(StageJourney::kVeilRefusesSeconds);
    // Two touches in quick succession must hand control back a single time.
    for (int i = 0; i < 2; ++i) game.quickTap("endVeil");
    game.wait(1);
    EXPECT_EQ(counter.steps, 1);
    EXPECT_FALSE(GameMap::currentMap);
    EXPECT_FALSE(game.shows("center_GameEndAward"));
}

TEST(WholeFights, AFightLeftAsAPlayerLeavesItKeepsTheWandererThatItsReplyToldOfForTheNextFight) {
    // A wandering hero has settled on the next stage, which only the server knows as yet: the reply to a fight
    // elsewhere carries it, and the results of that fight put it into the client's record.
    StageJourney game;
    game.server().editPlayer(Json::parse(R"({"random_avatars": {"0": {"cid": "M_002_4", "times": 1,
        "start_time": {"$date": 1699999900000}, "random_team": [0, "A_1014_5", 20, 3, 77, 5000, 1]}}})"));
    game.begin("M_002_3");
    game.leaveFight();
    EXPECT_FALSE(GameMap::currentMap);
    EXPECT_EQ(game.screen(), "center_pve");
    const Value kept = game.server().player();
    // The wanderer's entry is among these keys, so it has to be in the client's record before the
    // next stage begins.
    for (const char* key : {"random_avatars", "gold", "exp", "energy", "combat_score", "records"})
        EXPECT_EQ(game.player()[key], kept[key]) << key;

    game.begin("M_002_4");
    // The same notice as in the other wanderer fight, which shows that the hero from the earlier
    // reply has joined.
    game.waitFor("@20211");
    game.leaveFight();
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]) << "the wanderer's gold too";
    EXPECT_FALSE(game.player()["random_avatars"][0]["start_time"]) << "beaten, it waits no longer";
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}
