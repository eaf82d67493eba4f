/*
 * Plays whole fights on the client and compares their start and end with the server's records of
 * the same fight. A line-up makes the current controller, sending it brings the server's reply,
 * and the blind view then runs its queue until the result stands. Other tests hand a stored,
 * altered or hand-made reply to a controller, or stop earlier, at the rules for placing heroes and
 * at the requests sent. Rivals, helpers and modes travel through the shared fields of GlobalData,
 * so a test sets them before the line-up or the sending that uses them.
 */
#include "battle/fight_journey.h"
#include "game/command/hero_managers.h"
#include "game/global/app_state.h"
#include "game/global/global_config.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/ports/guide.h"
#include "game/ui/game.h"
#include "net/request_layer.h"
#include "support/canned_replies.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// Call it once the view's queue has run out. The winner is kept by the view and not by the map, so
// the map must be the one played last.
void expectSameEnd(FightJourney& journey, const GameMap& map) {
    const Value data = map.re()["data"];
    EXPECT_EQ(journey.view.winner, data["sign"].integer());
    EXPECT_EQ(endRecords(map.field().getTeamList(1)), data["server_team_a"]);
    EXPECT_EQ(endRecords(map.field().getTeamList(2)), data["server_team_b"]);
}

// Stands in for the guide from its construction on. Every story is due, because none counts as
// done, and initStory only counts and calls nothing back, so the test itself must call endFight to
// go on after a story.
struct Storyteller : GuideControl, Owner {
    Storyteller() { Port<GuideControl>::connect(this, this); }
    bool canTellStories() const override { return true; }
    bool hasDonePreStory(std::string_view) const override { return false; }
    void initStory(const Value&) override { ++stories; }
    int stories = 0;
};

/// Counts how often an event comes over the global bus.
struct EventCount : Owner {
    // Events sent before construction are not counted, so create it ahead of the action. The
    // listener keeps this object's address, which means the object must stay where it was built.
    explicit EventCount(const auto& event) {
        GlobalData::$mEventDispatcher->on(event, this, [this] { ++times; });
    }
    int times = 0;
};

}  // namespace

TEST(Fights, EveryStageEndsAsOnTheServerFreshAndReplayed) {
    FightJourney journey{Player::veteran};
    journey.server().editPlayer(
        Json::parse(R"({"cid": "M_007_1", "hid": "M_007_1", "attrs": {"energy_extra": 900, "avatar_len": 500}})"));
    // The list comes from the server's own tables, so a stage added there is fought here as well.
    const Value tables = journey.server().tables();
    std::vector<std::string> stages = tables["combat_main"].keys();
    stages.push_back("P_001_3");
    std::erase(stages, "M_000_0");

    for (const std::string& stage : stages) {
        SCOPED_TRACE(stage);
        // Flipped before use: the first stage runs at the fastest speed, the second does not, and
        // so on. Stages starting with M take diff 1 in the fast rounds and 0 in the others, while
        // the P stage stays at 0. The end must match the server's at either speed.
        journey.view.fastest = !journey.view.fastest;
        GameMap& map = journey.lineUp(stage, stage.starts_with('M') && journey.view.fastest ? 1 : 0);
        const Value data = journey.fight(map);
        expectSameEnd(journey, map);
        // Taken before play, which clears the current controller and makes a new one; map is not
        // used after that.
        const Value reply = map.re();
        expectSameEnd(journey, journey.play(reply));
    }
    // The client compares the ends too and reports a difference, so an empty log means that it
    // found none in any fight or replay.
    EXPECT_THAT(journey.errorLogs(), IsEmpty());
}

TEST(Fights, AHelperAndAWandererJoinAsOnTheServer) {
    // The encounter starts at 22:11:40 UTC, 80 seconds before the 22:13 at which the server's
    // clock starts, so it is already under way.
    const Value encounter = Json::parse(R"({"random_avatars": {"0": {"cid": "M_002_5", "times": 1,
        "start_time": {"$date": 1699999900000}, "random_team": [0, "A_1014_5", 50, 3, 77, 5000, 1]}}})");
    FightJourney journey{Player::veteran, {.record = encounter}};
    const Value mine = journey.server().call("user.online_user")["data"];
    // The line-up places a helper if one is set, so this has to come before lineUp.
    GlobalData::$tempHelpAvatar = mine[mine.size() - 1];
    GlobalData::$tempHelpAvatar.set("isF", 0);
    const double gold = journey.player()["gold"].number();

    GameMap& map = journey.lineUp("M_002_5");
    const Value data = journey.fight(map);
    const Value team = journey.server().calls("user.pk_combat").at(0).params["team"];
    // The helper takes slot 5, behind the player's own five, and is named by the uid in field 3.
    EXPECT_EQ(team[5][3], GlobalData::$tempHelpAvatar["uid"]);
    EXPECT_EQ(map.field().getTeamList(1).size(), 6u);
    // The reply's mark is the wanderer's index in the enemy team, so both sides must have put him
    // in the same place.
    EXPECT_EQ(map.field().getTeamList(2).at(data["random_av"]["mark"].integer())->avatarData().id, "A_1014_5");
    expectSameEnd(journey, map);
    // The 5000 is the sixth entry of random_team, paid on top of the stage's own gold. The
    // encounter is then over, and its start time is gone from the reply.
    EXPECT_EQ(data["gold"].number(), gold + map.gameMapData().getGold() + 5000);
    EXPECT_FALSE(data["random_avatars"][0]["start_time"]);
}

TEST(Fights, AWanderersPlaceIsKeptWithinTheTeamAndTheLanes) {
    FightJourney journey{Player::veteran};
    journey.player().set("random_avatars", Json::parse(R"({"0": {"random_team": [0, "A_1014_5", 50, 3]}})"));
    // Nothing is sent: the hand-made reply holds only the wanderer's place. He is recognised by
    // his level, 50, so the stage's own enemies must not have that level. Gives his index in the
    // enemy team, or -1 if he is not in it.
    const auto placeOfWanderer = [&](int lane, int mark) {
        GameMap& map = journey.lineUp("M_001_1");
        const Value place = Value::object({{"line", lane}, {"pos", 0.2}, {"mark", mark}});
        map.reSend(Value::object({{"data", Value::object({{"random_av", place}})}}));
        journey.view.playOut();
        const Fighters& enemies = map.field().getTeamList(2);
        const auto found = std::ranges::find(enemies, 50, &Fighter::lv);
        return found == enemies.end() ? -1 : found - enemies.begin();
    };
    // A mark of -3 is raised to 0, and 99 is lowered to the number of the stage's own enemies,
    // which puts him behind the last of them. Lane 3 does not exist on this stage, so there he is
    // left out instead of being moved.
    EXPECT_EQ(placeOfWanderer(0, -3), 0);
    EXPECT_EQ(placeOfWanderer(0, 99), std::ssize(GameMapManager::getOnlyExample().getData("M_001_1")->team2List));
    EXPECT_EQ(placeOfWanderer(3, 0), -1);
}

TEST(Fights, AnExplorationStoresItsArmyAndAGuildStageKeepsItsWounds) {
    FightJourney journey{Player::veteran};
    const Value data = journey.fight(journey.lineUp("M_001_1")).clone();
    // The reply holds data itself and not a copy, so the edits of data further down reach the
    // reply too. The clone above keeps them out of the first controller's own reply.
    const Value reply = Value::object({{"data", data}});

    // The teams are built from the client's records, and only the hit points come from the server's.
    for (const std::string team : {"orgin_team_a", "orgin_team_b"}) data.set("client_" + team, data[team].clone());
    // Only the server's record gets the 7; the client's copy, made just before, keeps the full hit
    // points. Finding 7 on the fighter thus shows which of the two was used.
    data["orgin_team_b"][0].set("hp", 7);
    GlobalData::$tempPVE_type = GlobalConfig::STATUS_PVE_GUILD;
    GameMap& guild = journey.lineUp("M_001_1");
    guild.reSend(reply);
    guild.readyTokens();
    EXPECT_EQ(guild.field().getTeamList(2)[0]->hp(), 7);
    guild.reSend(Json::parse(R"({"data": {"seed": -5}})"));
    EXPECT_EQ(guild.randomSeed, data["seed"].integer()) << "a controller takes one reply";

    const Value run = Json::parse(R"({"current_stage_finish": 1, "stage": 4, "combat_army": ["a"], "army": {"a": 2}})");
    // The run's fields are mixed into the fight's data, and the controller must sort them out:
    // these go to the player's exploration, while mode_buy goes to the exploration times in the
    // records.
    for (const auto& [key, value] : run.members()) data.set(key, value);
    data.set("mode_buy", 3);
    journey.lineUp(GameMap::EXPLORATION_ID, -1).reSend(reply);
    for (const auto& [key, value] : run.members()) EXPECT_EQ(journey.player()["exploration"][key], value) << key;
    EXPECT_EQ(journey.player()["records"]["exploration_times"]["mode_buy"], Value(3));
    EXPECT_TRUE(GlobalData::backFromExploration);
}

TEST(Fights, AStartThatDiffersShowsATipAndSendsNothing) {
    FightJourney journey{Player::veteran};
    // The untouched reply is played first, to show that the tip comes from the altered start and
    // not from replaying as such.
    const Value reply = Value::object({{"data", journey.fight(journey.lineUp("M_001_1")).clone()}});
    journey.play(reply);
    journey.settle();
    EXPECT_FALSE(journey.shows("dialog"));

    // The copies keep the start as it was, so the one point of ap added to the server's record is
    // the only difference between the two. A different start gives a tip; a report is sent for a
    // different end.
    for (const std::string team : {"orgin_team_a", "orgin_team_b"})
        reply["data"].set("client_" + team, reply["data"][team].clone());
    reply["data"]["orgin_team_b"][0].add("ap", 1);
    journey.play(reply);
    EXPECT_THAT(journey.errorLogs(), IsEmpty());
    EXPECT_TRUE(journey.shows("dialog"));
}

TEST(Fights, TheArenaAndFragmentFightsAreReplayedFromTheirRecords) {
    FightJourney journey{Player::veteran};
    journey.player()["attrs"].set("pvp_count", 0);
    // Both opponents are chosen ahead of the loop, since each mode takes its own from these shared
    // fields.
    GlobalData::$pvp_rival = Value::object({{"id", "r_8_0"}, {"indexID_s", 4321}});
    GlobalData::$fragment_data = Value::object({{"uid", "b_3_1"}, {"eid", "E_3003_4"}, {"indexID_s", 1}});
    for (const std::string_view mode : {GameMap::PVP_ID, GameMap::FRAGMENT_ID}) {
        GameMap& map = journey.lineUp(mode, -1);
        const Value data = journey.fight(map);
        expectSameEnd(journey, map);
        EXPECT_EQ(map.firstTeam, mode == GameMap::PVP_ID ? 1 : 2) << "the stronger team moves first";
        EXPECT_EQ(GlobalData::$poke_Data["gift_list"].size(), 3);

        // Entry 2 of a user is the name that getName shows. Tags and brackets in it must not come
        // through as they stand.
        data["users"]["user_b"].set(2, "<a>(x)");
        EXPECT_THAT(map.getName(), testing::AllOf(Not(HasSubstr("<a>")), Not(HasSubstr("(x)"))));
    }
    // The arena sends the five slots without a helper's, and a rank of 0, not the 4321 set as the
    // rival's indexID_s.
    const Value sent = journey.server().calls("user.pk_combat_pvp").at(0).params;
    EXPECT_THAT((std::vector{sent["team"].size(), sent["rank"].integer()}), ElementsAre(5, 0));
}

TEST(Fights, APeakMatchPlaysItsFirstBoutAndAnExplorationSendsFiveSlots) {
    FightJourney journey{Player::veteran, {.english = true}};
    const Value bout = journey.fight(journey.lineUp("M_002_1"));
    GlobalData::$m15v15FightData =
        Json::parse(R"({"data": {"users": {"user_a": [0, 0, "Ann"], "user_b": [0, 0, "Bo"]}}})");
    // An ordinary fight serves as both bouts. Each is a clone, so that a change to one leaves the
    // other alone.
    GlobalData::$m15v15FightData["data"].set("combat_res", Value::array({bout.clone(), bout.clone()}));
    GameMap& peak = journey.lineUp(GameMap::BATTLE_OF_THE_PEAK_ID, -1);
    journey.fight(peak);
    EXPECT_EQ(peak.getName(), "Ann vs Bo, bout 1");
    const Value left = GlobalData::$m15v15FightData["data"]["combat_res"];
    // Playing takes the first bout off the list: one of the two is left, and it is marked as
    // number 2.
    EXPECT_THAT((std::vector{left.size(), left[0]["Screenings"].integer()}), ElementsAre(1, 2));

    // The refusal keeps the fight from starting, but the server still records the call, which is
    // all that is looked at here.
    journey.server().refuseNext("user.exploration_combat", 72009);
    GameMap& exploration = journey.lineUp(GameMap::EXPLORATION_ID, -1);
    EXPECT_TRUE(exploration.field().getTeamList(1).back()->isLeader) << "there everyone leads";
    exploration.sendFight();
    journey.settle();
    EXPECT_EQ(journey.server().calls("user.exploration_combat").at(0).params["team"].size(), 5);
}

TEST(Fights, ATamperedEndIsReportedAndItsLogPlaysAgain) {
    FightJourney journey{Player::veteran};
    const Value data = journey.fight(journey.lineUp("M_005_3"));
    const Value reply = GameMap::currentMap->re().clone();
    // Only the clone is altered, so data still holds the true end. The client works that end out
    // again, finds the server's record different by 1 in pos, and must report its own.
    reply["data"]["server_team_b"][0].add("pos", 1);
    journey.play(reply);
    const auto logs = journey.errorLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].params["client_team_b"], data["server_team_b"]);

    // Fetches the reported log and plays it: settle waits for the reply, and playOut then runs the
    // fight. The count stays at 1, as playing a log must not report it again.
    GameMap::sendGetCombatErrlog();
    journey.settle();
    journey.view.playOut();
    EXPECT_EQ(endRecords(GameMap::currentMap->field().getTeamList(2)), data["server_team_b"]);
    EXPECT_EQ(journey.errorLogs().size(), 1u);
}

TEST(Fights, ADamagedReplyStillPlaysToAnEnd) {
    FightJourney journey{Player::veteran};
    journey.fight(journey.lineUp("M_003_2"));
    const Value reply = GameMap::currentMap->re().clone();
    const Value data = reply["data"];
    // Lane 7 does not exist, so that fighter is left out and the enemies are one fewer. A missing
    // new_4attrs does no harm. Of the four drops, -1, 9 and the one without an index match no
    // enemy, so just the enemy at 0 is marked.
    data["orgin_team_b"][1].set("line", 7);
    data["orgin_team_a"][0].erase("new_4attrs");
    data.set("get_avatars", Json::parse(R"([{"i": -1}, {"i": 0}, {"i": 9}, {}])"));
    const MapFighters enemies = journey.play(reply).getTeamList(2);
    EXPECT_EQ(std::ranges::count_if(enemies, &MapFighter::isDrop), 1);
    EXPECT_EQ(std::ssize(enemies), data["orgin_team_b"].size() - 1);
    EXPECT_NE(journey.view.winner, 0);

    // Both teams now consist of A_5001_3 alone. The fight must still come to an end, and it goes
    // to team 2.
    for (const char* team : {"orgin_team_a", "orgin_team_b"}) {
        for (const Value& record : data[team].elements()) record.set("aid", "A_5001_3");
    }
    journey.play(reply);
    EXPECT_EQ(journey.view.winner, 2) << "only buildings";
}

// A fighter that a spoilt reply names as no hero of the tables is left out.
TEST(Fights, AFighterOfNoHeroOfTheTablesIsLeftOut) {
    FightJourney journey{Player::veteran};
    journey.fight(journey.lineUp("M_003_2"));
    const Value reply = GameMap::currentMap->re();
    // The ids are wrong in type as well as in text; 4e9 is also too large for a signed 32-bit
    // number. Each case starts from a fresh clone, so one fighter at a time is spoilt and exactly
    // one is missing.
    for (const Value& aid : {Value(4e9), Value("<b>&x"), Value("A_9999_9|3"), Value(""), Value::object()}) {
        const Value spoilt = reply.clone();
        spoilt["data"]["orgin_team_b"][1].set("aid", aid);
        const MapFighters enemies = journey.play(spoilt).getTeamList(2);
        EXPECT_EQ(std::ssize(enemies), spoilt["data"]["orgin_team_b"].size() - 1) << aid;
        EXPECT_NE(journey.view.winner, 0) << aid;
    }
}

// A fighter whose skill a spoilt reply names as none of the tables is left out too.
TEST(Fights, AFighterWhoseSkillIsNoneOfTheTablesIsLeftOut) {
    FightJourney journey{Player::veteran};
    journey.fight(journey.lineUp("M_003_2"));
    const Value reply = GameMap::currentMap->re();
    // Each of the four skill slots is tried with an object, an unknown id and a number. One bad
    // skill in any slot is enough to leave out the whole fighter.
    for (const char* key : {"skill", "leader_skill", "book_skill", "skillB"}) {
        for (const Value& skid : {Value::object(), Value("K_9999_9"), Value(4e9)}) {
            const Value spoilt = reply.clone();
            spoilt["data"]["orgin_team_b"][1].set(key, Value::object({{"skid", skid}, {"slv", 1}}));
            const MapFighters enemies = journey.play(spoilt).getTeamList(2);
            EXPECT_EQ(std::ssize(enemies), spoilt["data"]["orgin_team_b"].size() - 1) << key << ' ' << skid;
        }
    }
}

TEST(Fights, StoriesComeBeforeAndAfterEvenAfterASkippedFight) {
    FightJourney journey{Player::veteran, {.record = Value::object({{"cid", "M_003_5"}})}};
    // Fought before the storyteller exists, so no story of this fight is counted.
    journey.fight(journey.lineUp("M_001_1"));
    Storyteller guide;

    GameMap& map = journey.lineUp("M_003_5");
    journey.fight(map);
    // The first story holds the fight back, so the queue ran out with nothing fought. The first
    // endFight lets the fight begin. When it has played, the second story holds back the result,
    // which is why the winner is still 0 with two stories counted. The second endFight shows the
    // result.
    EXPECT_FALSE(map.isFight());
    EXPECT_TRUE(game().touchable());
    map.endFight(false, true);
    EXPECT_TRUE(map.isFight());
    journey.view.playOut();
    EXPECT_THAT((std::vector{guide.stories, journey.view.winner}), ElementsAre(2, 0));
    map.endFight(false, true);
    expectSameEnd(journey, map);
    EXPECT_THAT(journey.errorLogs(), IsEmpty());
}

TEST(Fights, TheOfflineTestPlaysItsBuiltInHeroes) {
    FightJourney journey{Player::beginner};
    // Set before the controller is made, which then starts the fight by itself: nothing is lined
    // up or sent.
    MainConfig::$isFightTest = true;
    for (int fight = 0; fight < 20; ++fight) {
        GameMap& map = *make<GameMap>(GameMap::RANDOM_ID);
        journey.view.playOut();
        // Kept before replay, which runs the fight again in the same controller and must reach the
        // very same records.
        const Value end = endRecords(map.field().getTeamList(2));
        EXPECT_NE(journey.view.winner, 0);
        map.replay();
        journey.view.playOut();
        EXPECT_EQ(endRecords(map.field().getTeamList(2)), end);
        map.clear(false);
    }
}

TEST(Schedule, OffsetsAddUpAndALevelPullKeepsTheSidewaysPlace) {
    FightJourney journey{Player::beginner};
    Roster roster;
    // The presenter needs the roster to be built, and the roster gets the presenter only on reset,
    // so the order is fixed.
    FightPresenter presenter(roster);
    roster.reset(GameMapData(Json::parse(R"({"line": [2], "win": [-2]})")), &presenter);
    for (const int team : {1, 2}) {
        const auto member = std::make_shared<MapFighter>(std::make_shared<Fighter>(Hero(heroTables(), "A_1001_2")));
        member->fighter->goFight(team, team - 1, 0.5);
        // Offsets of 100 and 200 make a pull that moves the victim sideways visible: halfway
        // between them is 150.
        member->offset = team * 100;
        roster.add(team, member);
    }
    MapFighter &caster = *roster.team(1)[0], &victim = *roster.team(2)[0];
    Combat& combat = roster.battle().combat();
    presenter.actionStarted(*caster.fighter);

    // 2.8 for a leader skill; a step back waits 0.5 and takes 0.4 less 0.08.
    const auto stepBack = std::make_shared<SkillSetData>(Json::parse(R"({"pl": [], "skill": [["dash", -600, ""]]})"));
    // This pull moves the victim along the lane to 1800 but leaves its offset at 200 and adds no
    // delay. The second one comes after the caster has stepped back, and it does change the
    // offset.
    combat.addBuff(*victim.fighter, {BuffKind::pull, 0, 300});
    EXPECT_THAT((std::vector<double>{victim.spot().pos, victim.offset, presenter.actionDelay}),
                ElementsAre(1800, 200, 0));
    combat.useSkill(*caster.fighter, SkillSet(stepBack, 1, true));
    // The parts add up: 2.8 + 0.5 + (0.4 - 0.08) = 3.62. The tolerance allows for the rounding of
    // the sum.
    EXPECT_NEAR(presenter.actionDelay, 3.62, 1e-9);
    combat.addBuff(*victim.fighter, {BuffKind::pull, 0, 150});
    EXPECT_EQ(victim.offset, 150) << "half the way to the caster";
    // Runs what the moves have queued while the roster and the presenter still exist; both are
    // destroyed before the journey's view.
    journey.view.playOut();
}

TEST(LineUp, HeroesGoWhereTheyAreDroppedAndKeepTheirSlots) {
    FightJourney journey{Player::veteran};
    // An empty slot in the middle must stay empty: it is sent as an empty text, and the heroes
    // behind it do not move up.
    journey.player()["team"][0].set(2, nullptr);
    GameMap& map = journey.lineUp("M_003_2");
    EXPECT_TRUE(map.checkStart());
    // The first coordinate must be below 3000 and the second at least 1650, while -601 and 3601
    // lie outside at the other ends.
    EXPECT_THAT((std::vector{map.checkAdd(2999, 1650), map.checkAdd(3000, 2000), map.checkAdd(-601, 2000),
                             map.checkAdd(0, 1649), map.checkAdd(0, 3601)}),
                ElementsAre(true, false, false, false, false));

    const Value team = journey.player()["team"][0];
    MapFighter& hero = *map.getSameAvatar(team[3].text());
    map.removeAvatar(hero);
    // Five slots less the empty one and the removed hero leave three.
    EXPECT_EQ(map.getMyListNum(), 3);
    // Slots 0, 1 and 4 go to lanes 0, 1 and 0, so nobody stands on lane 2.
    for (const int slot : {0, 1, 4}) map.addAvatar(*map.getSameAvatar(team[slot].text()), slot % 2, 2504, 0);
    EXPECT_FALSE(map.checkStart());
    map.addAvatar(hero, 0, 2000, 0);
    // Adding a hero who is already placed moves him, so the team has four members and not five.
    map.addAvatar(hero, 2, 1700, 9000);
    EXPECT_EQ(map.field().getTeamList(1).size(), 4u);

    // The slot was emptied in the client's record alone, so the server is given the same team
    // before the fight is sent.
    journey.server().editPlayer(Value::object({{"team", journey.player()["team"]}}));
    journey.fight(map);
    const Value sent = journey.server().calls("user.pk_combat").at(0).params["team"];
    EXPECT_THAT((std::vector{sent[2], sent[3][0], sent[3][1], sent[5]}),
                ElementsAre(Value(""), team[3], Value(2), Value("")));
    // Places are sent as fractions: 1700 goes out as 0.35. A hero dropped at 2504 comes back at
    // 2490, and the client must start him from there too, or the start records would differ.
    EXPECT_NEAR(sent[3][2].number(), 0.35, 1e-9);
    EXPECT_EQ(map.re()["data"]["orgin_team_a"][0]["pos"], Value(2490));
    expectSameEnd(journey, map);
}

TEST(LineUp, ANewStageLimitsTheSpeedAndOnlyAChaptersLastTakesAHelper) {
    FightJourney journey{Player::beginner};
    journey.lineUp("M_001_1");
    EXPECT_EQ(journey.view.speedLimit, 1);
    EXPECT_THAT((std::vector{GameMap::canHelp("M_001_3"), GameMap::canHelp("M_001_5"), GameMap::canHelp("P_001_1")}),
                ElementsAre(false, true, true));
    journey.lineUp(GameMap::PVP_ID, 1);
    EXPECT_THAT((std::vector{journey.view.speedLimit, GameMap::lastDiff}), ElementsAre(3, 1));
    // The same stage took a helper above. The answer depends on the last line-up as well as on the
    // id.
    EXPECT_FALSE(GameMap::canHelp("M_001_5"));
}

TEST(LineUp, ATournamentEntryIsSentOnlyOnceConfirmed) {
    FightJourney journey{Player::veteran};
    // Waits for the one call that the confirmation makes. If sendFight called at once, the list
    // below would not be empty.
    journey.server().refuseNext("user.extreme_signup", 72009);
    journey.lineUp(GameMap::EXTREME_ID, -1).sendFight();
    journey.settle();
    EXPECT_THAT(journey.server().calls("user.extreme_signup"), IsEmpty());
    journey.tap("ok");
    EXPECT_EQ(journey.server().calls("user.extreme_signup").at(0).params["team"].size(), 5);
}

TEST(LineUp, TheRepliesToEntriesReachTheRecordAndTheScreens) {
    FightJourney journey{Player::veteran};
    // Makes one entry from a new line-up to the confirmation and gives the methods called after
    // it. The canned replies start only when the question is up, so calls made by the line-up
    // itself are not among them.
    const auto enter = [&](std::string_view replies) {
        journey.lineUp(GameMap::EXTREME_ID, -1).sendFight();
        journey.settle();
        const CannedReplies server(replies);
        journey.tap("ok");
        return server.methods;
    };
    const EventCount signUps(MainEvent::UPDATE_EXTREME_UPDATESIGNUP);
    // Even an empty reply counts as success: the entry is marked and the event comes once.
    EXPECT_THAT(enter("{}"), ElementsAre("user.extreme_signup"));
    EXPECT_TRUE(GlobalData::$useExtreme["is_signup"]);
    EXPECT_EQ(signUps.times, 1);

    const EventCount betUpdates(MainEvent::UPDATE_PANELPVPELITEBET);
    // Turns the same confirmation into a change of team, which then fetches the teams again. The
    // first reply's coin goes to the player's record, the second reply to the bet screen's list.
    GlobalData::$tempIsApplyorChangeTeam = true;
    EXPECT_THAT(enter(R"({"user.extreme_change_team": {"coin": 41, "vip_lv": 1, "vip_exp": 5},
                          "user.get_battle_users": ["teams"]})"),
                ElementsAre("user.extreme_change_team", "user.get_battle_users"));
    EXPECT_EQ(journey.player()["coin"], Value(41));
    EXPECT_EQ(GlobalData::$tempExtremeBetTeam[0], Value("teams"));
    EXPECT_EQ(betUpdates.times, 1);

    // Reset first, or the next entry would again be a change of team.
    GlobalData::$tempIsApplyorChangeTeam = false;
    journey.player().set("isGuildWarSaiCheng", true);
    GlobalData::$userGuild = Value::object({{"guildFightGuidenew", true}});
    enter(R"({"user.operator_association_war": {"coin": 9}})");
    EXPECT_EQ(GameMap::currentMap->field().lanes(), 1);
    EXPECT_THAT((std::vector{journey.player()["coin"], journey.player()["BMtype"]}), ElementsAre(Value(9), Value(3)));

    const EventCount memberLists(MainEvent::UPDATE_GUILD_MEMBER_LIST);
    // With res_code -2 the reply's coin of 0 is not taken over, so the 9 from the entry before
    // stays. The member list is refreshed all the same.
    enter(R"({"user.operator_association_war": {"coin": 0, "res_code": -2}})");
    EXPECT_EQ(journey.player()["coin"], Value(9));
    EXPECT_EQ(memberLists.times, 1);
    EXPECT_TRUE(journey.shows("dialog")) << "the refusal";
}
