/*
 * Plays the beginner's guide in a simulated game and checks what the player sees, what the server
 * records and what survives a restart. The played tests pass the opening, choose a hero with
 * takeHero, answer the guide's question and then let the hand lead through followUntil or
 * followToTheEnd; that order matters, as the question comes only after the naming. Other tests
 * call the guide, its canned replies or the server directly. They share global state such as
 * $currentGuide and $mUserData, which names the running group and holds the live record.
 */
#include "screens/guide/guide.h"

#include <random>

#include "battle/scene/game_map.h"
#include "battle/sim/battle.h"
#include "battle/sim/teams.h"
#include "core/json.h"
#include "core/strings.h"
#include "drive/line_up.h"
#include "game/command/hero_managers.h"
#include "game/global/config_tables.h"
#include "game/global/player.h"
#include "game/global/quit_game.h"
#include "game/ports/guide.h"
#include "guide/pupil.h"
#include "screens/guide/guide_data.h"
#include "support/journey_steps.h"

using GlobalData::$currentGuide;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Joins group and code in the order of the calls, so group A with code 2 reads "A2" and the
// closing code -1 reads "A-1".
std::vector<std::string> reports(Journey& game) {
    std::vector<std::string> list;
    for (const auto& call : game.server().calls("user.do_guide")) {
        list.push_back(concat(call.params["gid"].text(), call.params["code"].text()));
    }
    return list;
}

/// What the player would notice changing when the sandbox gives way to the real record.
Value outcomeOf(const Value& player) {
    // Value handles share their data, so the team is cloned; otherwise a snapshot could change
    // along with the live record it is later compared with.
    const Value outcome = Value::object({{"team", player["team"][0].clone()}});
    for (const char* total : {"name", "lv", "exp", "gold", "coin"}) outcome.set(total, player[total]);
    // Hero levels sit beside the totals under the hero's own key, such as "A_1001_2|0". Other hero
    // fields are left out, so differences there go unnoticed.
    for (const auto& [key, hero] : player["avatars"].members()) outcome.set(key, hero["lv"]);
    return outcome;
}

Driver::Options guided(const char* record = "{}") {
    return {.guided = true, .record = Json::parse(record)};
}

// The hero to choose, the stage height and language that Pupil opens with, and the monster
// expected first in stage M_000_1.
struct FirstStart {
    const char* hero;
    int height;
    bool english;
    const char* monster;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FirstStart. The first case prints as A_1001_2_at_960.
void PrintTo(const FirstStart& start, std::ostream* out) {
    *out << start.hero << "_at_" << start.height;
}

class GuidedStart : public testing::TestWithParam<FirstStart> {};

}  // namespace

TEST(Guide, ItsQuestionComesBackAfterAnErrorHasTakenItsPlace) {
    Pupil game;
    game.skipOpening();
    // Set before takeHero, because the call goes out after the naming. The lost reply brings up an
    // error dialog, and the question must wait until ok closes it.
    game.server().dropNext("user.get_friends");
    game.takeHero("A_1001_2");
    EXPECT_FALSE(game.shows("@44001"));
    game.tap("ok");
    game.tap("@44001");
    EXPECT_EQ(guide().currentId(), 2);
}

// The chosen hero's entry becomes a text where an object belongs, yet the reports must run through
// to A-1. No B report is expected, as skipOpening leaves before one is made.
TEST(Guide, LeadsOnWhenTheReplyThatNamedThePlayerSpoiledTheFirstHero) {
    Pupil game;
    game.skipOpening();
    game.takeHero("A_1003_2");
    // What a damaged reply to the naming leaves in the record.
    GlobalData::$mUserData["avatars"].set("A_1003_2|0", "");
    game.tap("ok");
    game.followToTheEnd();
    EXPECT_THAT(reports(game), ElementsAre("A2", "A3", "A4", "A5", "A-1"));
}

// The naming's reply spoilt a dozen ways: the record keeps the shape that the hub and the guide read, and the guide
// leads on to the hub's first step. Seed 12 gives a team whose slot is no hero's key.
TEST(Guide, LeadsOnWhateverWayTheReplyThatNamedThePlayerIsSpoilt) {
    for (int seed = 0; seed < 13; ++seed) {
        SCOPED_TRACE(seed);
        Pupil game;
        game.skipOpening();
        game.server().mangleNext("user.init_user", seed);
        game.takeHero("A_1003_2");
        // A spoilt reply may leave a request waiting to be repeated, so this runs before the
        // record is read.
        JourneySteps::sendAgainWhatTimedOut(game);
        const Value player = game.player();
        EXPECT_TRUE(player["name"].isText() && !player["name"].text().empty()) << player["name"];
        EXPECT_TRUE(player["avatars"].isObject());
        for (const auto& [key, hero] : player["avatars"].members()) EXPECT_TRUE(hero.isObject()) << key;
        for (const Value& squad : player["team"].elements()) EXPECT_TRUE(squad.isArray()) << squad;
        game.tap("ok");
        // The screen's name alone is not enough, since a dialog with an ok button may still lie
        // over the hub.
        game.followUntil([&] { return game.screen() == "center_main" && !game.shows("ok"); });
    }
}

TEST(Guide, ItsStoryDoesNotFollowANewcomerWhoIsSentBackToTheLogin) {
    Pupil game;
    game.skipOpening();
    game.server().refuseNext("user.get_friends", 100002);
    game.takeHero("A_1001_2");
    game.tap("@20021");
    game.waitFor("service_main");
    // Gives a late question time to appear, so that its absence below means something.
    game.settle();
    EXPECT_FALSE(game.shows("@44001"));
    game.tap("enter");
}

// At 0.05 seconds after the tap the pop-up is still growing, so its close button must be out of
// reach. quickTap tells this by throwing.
TEST(Guide, AHoleOpensOnlyOnceThePopUpBelowItHasGrown) {
    Pupil game;
    game.skipOpening();
    game.takeHero("A_1001_2");
    game.tap("ok");
    game.followUntil([&] { return game.screen() == "center_pve"; });
    game.quickTap("fight");
    game.wait(0.05);
    EXPECT_THROW(game.quickTap("close"), std::runtime_error);
}

TEST_P(GuidedStart, TheHandAloneLeadsFromTheOpeningToTheFirstRealVictory) {
    const FirstStart start = GetParam();
    Pupil game(start.height, start.english);
    game.enter();
    // This first run plays the opening, which is group B. Group A starts only after the hero is
    // chosen and the question is answered.
    game.followToTheEnd();
    game.takeHero(start.hero);
    game.tap("ok");
    // The monster depends on the chosen hero: A_1003_2 meets A_3002_1, the other two meet
    // A_3001_1.
    EXPECT_EQ(GlobalData::$gConfig_combat_main["M_000_1"]["team2"][0][0], start.monster);

    // Counted after the question is answered, so that the difference below covers the sandbox
    // alone: one call for each report from A2 to A5.
    const std::size_t callsBefore = game.server().calls().size();
    game.followUntil([] { return guide().currentId() == 6; });
    // Taken while the sandbox is still in force. The same outcome must then hold in the client's
    // record and in the server's, or the player would see heroes or money jump when the sandbox
    // ends.
    const Value taught = outcomeOf(game.player());
    EXPECT_EQ(game.server().calls().size() - callsBefore, 4u) << "only the progress leaves the sandbox";
    game.followToTheEnd();
    EXPECT_THAT(reports(game), ElementsAre("B1", "B-1", "A2", "A3", "A4", "A5", "A-1"));
    EXPECT_EQ(outcomeOf(game.player()), taught);
    EXPECT_EQ(outcomeOf(game.server().player()), taught);
    // A finished group leaves no entry behind; it is not stored as a last id.
    EXPECT_FALSE(game.server().player()["records"]["guide"].has("A"));

    game.followUntil([&] { return game.shows("M_001_1"); });
    game.tap("fight");
    game.followUntil([&] { return game.screen() == "center_GameEndAward"; });
    EXPECT_EQ(game.server().player()["cid"], "M_001_2");
    // Three battles are watched, and side 1, the player's, must win each of them.
    EXPECT_THAT(game.winners, ElementsAre(1, 1, 1));
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Guide, GuidedStart,
                         testing::Values(FirstStart{"A_1001_2", 960, false, "A_3001_1"},
                                         FirstStart{"A_1002_2", 1040, true, "A_3001_1"},
                                         FirstStart{"A_1003_2", 1136, false, "A_3002_1"}));

TEST(Guide, ResumesAtEveryIdAfterARestart) {
    Pupil game;
    game.skipOpening();
    game.takeHero("A_1003_2");
    // Restarts before the question is answered, so the ok below must find the question asked
    // again.
    game.comeBack();
    game.tap("ok");
    // Every pass continues from the restart of the pass before it: id 4 is reached from a resumed
    // id 3, not from an unbroken run.
    for (int id = 3; id <= 6; ++id) {
        game.followUntil([id] { return guide().currentId() == id; });
        // Lets the step's effects reach the record before the snapshot; otherwise a late change
        // would look like a loss through the restart.
        game.settle();
        const Value before = outcomeOf(game.player());
        game.comeBack();
        EXPECT_FALSE(game.shows("dialog"));
        ASSERT_EQ(guide().currentId(), id);
        EXPECT_EQ(outcomeOf(game.player()), before);
    }
    EXPECT_EQ(GuideData::getReData("user.pk_combat")["get_avatars"].size(), 3);
    game.followToTheEnd();
    game.comeBack();
    EXPECT_EQ($currentGuide, "");
}

TEST(Guide, StrayAndHastyTapsCannotDerailIt) {
    Pupil game;
    game.skipOpening();
    game.takeHero("A_1001_2");
    game.tap("ok");
    // The fixed seed makes a failing series of taps repeatable.
    std::mt19937 dice(1);
    Stage& stage = *game.host().stage();
    const auto jab = [&](Point point) {
        stage.touch(TouchPhase::began, point);
        stage.touch(TouchPhase::ended, point);
        // Waits 0 to 7 frames of a sixtieth of a second, so some taps follow one another with no
        // pause at all.
        game.wait(static_cast<double>(dice() % 8) / 60);
    };
    // The guide must end within 1000 turns; past that the test stops and prints the display tree.
    for (int turn = 0; !$currentGuide.empty(); ++turn) {
        ASSERT_LT(turn, 1000) << game.tree();
        // On every fourth turn the hand, if shown, is tapped three times in quick succession.
        // Without these turns only chance would move the guide on.
        if (const DisplayObject* hand = game.shows("pointer") ? game.find("pointer") : nullptr; hand && turn % 4 == 0) {
            for (const Point point : std::vector(3, Point{hand->x(), hand->y()})) jab(point);
        }
        // Braces evaluate from left to right, so x is drawn before y and the series stays the same
        // for the seed.
        jab({static_cast<double>(dice() % 640), static_cast<double>(dice() % 960)});
        game.wait(0.2);
    }
    // Hasty double taps must neither repeat a report nor skip one.
    EXPECT_THAT(reports(game), ElementsAre("A2", "A3", "A4", "A5", "A-1"));
}

TEST(Guide, TheComicLeadsToTheNamingAndDecliningEndsTheGuideForGood) {
    Pupil game;
    // Must be set before enter, after which the comic's pictures are awaited.
    GlobalData::$mConfig_guide["groupD"].set("open", 1);
    game.enter();
    game.waitFor("cartoon1_3");
    game.settle();

    // Whoever comes after a skipped comic begins on an empty page.
    game.tap("skipGuide");
    game.tap("ok");
    EXPECT_TRUE(game.shows("service_masterName"));
    // Starts the opening again after the skip. A picture left over from the skipped run would show
    // up as cartoon1_3 before its turn.
    guide().startGuide("B");
    game.waitFor("cartoon1_1");
    game.settle();
    EXPECT_FALSE(game.shows("cartoon1_3"));
    EXPECT_EQ(game.find("cartoon1_1")->boundsIn(game.host().stage()).y, 70);

    // The last picture waits for a tap, at the page's end. A second tap, during the page change, skips nothing.
    game.wait(20);
    EXPECT_EQ(game.find("cartoon1_3")->boundsIn(game.host().stage()).bottom(), 930);
    game.tapAt(kAnywhere);
    game.wait(0.15);
    game.tapAt(kAnywhere);
    game.waitFor("cartoon2_1");
    EXPECT_FALSE(game.shows("cartoon1_3"));
    game.waitFor("cartoon2_3");
    game.followToTheEnd();

    game.takeHero("A_1002_2");
    // Declining switches to group C, and the only report is A-1. The server thus holds group A as
    // finished, which is why the restart below brings no guide.
    game.tap("no");
    EXPECT_EQ($currentGuide, "C");
    game.followToTheEnd();
    EXPECT_THAT(reports(game), ElementsAre("A-1"));
    // The squad as text: the chosen hero, a second hero and three empty slots.
    EXPECT_EQ(game.player()["team"][0].text(), "A_1002_2|0,A_1040_3|1,,,");
    EXPECT_TRUE(game.shows("pointer"));
    game.comeBack();
    EXPECT_EQ($currentGuide, "");
}

TEST(Guide, SkippingInTheOpeningBattleLeavesNothingOfItBehind) {
    Pupil game;
    game.enter();
    // currentMap is null until a battle is on stage, so it is tested before isFight is asked.
    game.followUntil([] { return GameMap::currentMap && GameMap::currentMap->isFight(); });
    game.wait(3);
    game.tap("skipGuide");
    game.tap("ok");
    EXPECT_FALSE(GameMap::currentMap);
    game.takeHero("A_1001_2");
    game.tap("ok");

    // A logout is not reported either, so the guide is offered again.
    GlobalFunction::quitGame();
    game.waitFor("service_main");
    EXPECT_EQ($currentGuide, "");
    EXPECT_FALSE(game.shows("story"));
    game.enter();
    EXPECT_TRUE(game.shows("dialog"));
    // Only the step reached before the skip was reported; neither the skip nor the logout adds to
    // the list.
    EXPECT_THAT(reports(game), ElementsAre("B1"));
}

TEST(Guide, WhatTheTableLacksDoesNotStart) {
    // Id 40 is not in the table for group A. The guide then stays off, gives "0" for no hint, and
    // leaves the screens usable.
    Journey game{Player::beginner, guided(R"({"records": {"guide": {"A": 40}}})")};
    EXPECT_EQ($currentGuide, "");
    EXPECT_EQ(guide().checkGuide("M99_1"), GuideControl::kNotStarted);
    EXPECT_EQ(guide().checkGuideType(), "0");
    game.tap("bottom_btn_pve");
    EXPECT_TRUE(game.shows("M_001_1"));
}

TEST(Guide, AModuleGuideRunsOnceForEachPlayerAndMayStartAnother) {
    Journey game{Player::veteran, guided()};
    int followUps = 0;
    // checkGuide returns 0 when the group starts, and the callback runs when it ends. Here the
    // callback starts M15_4, whose own callback counts.
    EXPECT_EQ(guide().checkGuide("M15_2", [&] { guide().checkGuide("M15_4", [&] { ++followUps; }); }), 0);
    // While M15_2 runs, another group is turned away.
    EXPECT_EQ(guide().checkGuide("M13_1"), GuideControl::kNotStarted);
    // The first tap ends M15_2 and its callback makes M15_4 current; the second ends that too and
    // leaves nothing running.
    for (const char* next : {"M15_4", ""}) {
        game.wait(1);
        game.tapAt(kAnywhere);
        EXPECT_EQ($currentGuide, next);
    }
    EXPECT_EQ(followUps, 1);

    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    EXPECT_EQ(guide().checkGuide("M15_2"), GuideControl::kNotStarted);
    // What was seen is remembered per service: after a change to 1-02 and a fresh loadGuide, M15_2
    // may start again.
    GlobalData::$mServiceID = "1-02";
    guide().loadGuide();
    EXPECT_EQ(guide().checkGuide("M15_2"), 0);
}

TEST(Guide, TheCannedFightEndsAsTheSimulationDoesForEveryHeroAndLineUp) {
    Journey game{Player::visitor};
    // Every place to which a beginner's heroes are dealt. The guide lets nobody drag them elsewhere.
    std::vector<double> depths;
    // Counts in whole hundredths, so both 0.20 and 0.35 are included without rounding drift. The
    // 16 depths give 16 x 16 = 256 battles for a hero.
    for (int hundredths = 20; hundredths <= 35; ++hundredths) depths.push_back(hundredths / 100.0);
    for (const Value& chosen : GlobalData::$mConfig_simple["initialize_avatar"].elements()) {
        // A record with just the chosen hero must be in place before buildCampaign, as M_000_1
        // differs by hero.
        GlobalData::$mUserData = Value::object({{"avatars", Value::object({{chosen.text() + "|0", Value::object()}})}});
        GuideData::buildCampaign();
        const Value entry = GlobalData::$gConfig_combat_main["M_000_1"];
        entry.set("id", "M_000_1");
        const CombatData stage(heroTables(), entry);
        const Value sandbox = GuideData::sandboxRecord(Guide::GROUP_A, 2);
        const Value reply = GuideData::getReData("user.pk_combat");
        const Value lent = GuideData::getReData("user.online_user")[0]["avatar"];

        for (const double heroDepth : depths) {
            for (const double helperDepth : depths) {
                SCOPED_TRACE(concat(chosen.text(), " at ", heroDepth, ", the helper at ", helperDepth));
                Battle battle(heroTables(), stage.line, stage.win);
                Battlefield& field = battle.field();
                const auto hero =
                    std::make_shared<Fighter>(Hero::ofPlayer(heroTables(), sandbox, sandbox["team"][0][0].text()));
                hero->goFight(1, 0, heroDepth, true);
                field.add(1, hero);
                const int helperPos = Fighter::posAtDepth(helperDepth, 1, field.constants().LINE_POS);
                field.add(1, makeHelper(heroTables(), lent, 0, helperPos));
                for (const CombatRow& row : stage.team2List) field.add(2, makeStageFighter(stage, row, 2, 0));

                // The reply's own seed goes into the simulation, so the number of drops, the
                // winner and the stars must match what the reply claims.
                battle.start(reply["seed"].integer(), 1);
                EXPECT_EQ(static_cast<int>(battle.rollDrops().size()), reply["get_avatars"].size());
                EXPECT_EQ(battle.run(), reply["sign"].integer());
                // The reply's stars depend on the chosen hero alone: 3 if he survives, 2 if he
                // falls, whatever becomes of the helper.
                EXPECT_EQ(hero->isAlive() ? 3 : 2, reply["combat_star"].integer());
            }
        }
    }
}

// The player owns this companion at level 9, while the canned draw shows it at level 5 under the
// same key. The real record must stay at 9.
TEST(Guide, TheCannedDrawGivesACopyOfThePlayersOwnCompanion) {
    Journey game{Player::beginner, guided(R"({"avatars": {"A_1035_3|1": {"lv": 9, "slv": 2, "exp": 7}}})")};
    const Value reply = GuideData::getReData("user.wager_avatar");
    EXPECT_EQ(reply["new_avatars"]["A_1035_3|1"]["lv"], 5);
    EXPECT_EQ(reply["attrs"], game.player()["attrs"]);
    EXPECT_EQ(game.player()["avatars"]["A_1035_3|1"]["lv"], 9);
    // A call with no canned reply gives a value that does not exist.
    EXPECT_FALSE(GuideData::getReData("user.fix_team").exists());
}

TEST(Guide, AStagesStoryIsToldOnceAndTheFightFollows) {
    Journey game{Player::veteran, guided()};
    // On the first visit two lines hold back the fight until each is tapped away; on the second
    // there are none and the fight starts by itself.
    for (const int lines : {2, 0}) {
        startFightWithFirstTeam("M_001_4");
        game.wait(4);
        for (int line = 0; line < lines; ++line) {
            EXPECT_FALSE(GameMap::currentMap->isFight());
            game.wait(0.5);
            game.tapAt(kAnywhere);
        }
        EXPECT_TRUE(GameMap::currentMap->isFight());
        game.waitFor("endVeil", 120);
        game.wait(3);
        game.tap("endVeil");
    }
}

TEST(Guide, TheMostUsefulHintWins) {
    Journey game{Player::beginner, guided()};
    const Value player = game.player();
    // Writes into the live record through the shared handle, so changes add up from one call to
    // the next. "{}" changes nothing and only asks again.
    const auto hintAfter = [&](const char* changes) {
        for (const auto& [key, value] : Json::parse(changes).members()) player.set(key, value);
        return guide().checkGuideType();
    };
    EXPECT_EQ(hintAfter(R"({"lv": 2})"), "1");
    EXPECT_EQ(hintAfter(R"({"lv": 3})"), "3");
    player["as_equips"][0].set(0, "e1");
    // With slot 0 filled but slot 2 empty, hint 3 still wins although the gold would allow hint 4.
    EXPECT_EQ(hintAfter(R"({"gold": 10000})"), "3");
    player["as_equips"][0].set(2, "e2");
    EXPECT_EQ(hintAfter("{}"), "4");
    // 10000 gold is the least that brings hint 4; one less gives none.
    EXPECT_EQ(hintAfter(R"({"gold": 9999})"), "0");
    EXPECT_EQ(hintAfter(R"({"gold": 10000, "lv": 8, "cid": "M_002_1"})"), "2");
    EXPECT_EQ(hintAfter(R"({"hid": "M_001_2", "lv": 14, "mark": 1000})"), "4");
    for (const char* key : {"e1", "e2"}) player["my_equips"][key].set("lv", 5);
    EXPECT_EQ(hintAfter("{}"), "5") << "a new player has not fought in the arena yet";
    player["attrs"].set("pvp_count", 1);
    EXPECT_EQ(hintAfter("{}"), "6");
    // After these four rounds hint 6 is used up.
    for (int wash = 0; wash < 4; ++wash) guide().doModuleGuide("6", 25);
    EXPECT_EQ(hintAfter("{}"), "0");
    EXPECT_EQ(hintAfter(R"({"lv": 16})"), "9");
    EXPECT_EQ(hintAfter(R"({"isInActivityTime": true})"), "0");
}

TEST(Guide, TheServerKeepsProgressForwardOnly) {
    ServerProcess server;
    server.makeAccount(ServerProcess::Start::unnamed);
    // Returns the progress stored after the call, or "refused". An empty text means that group A
    // has no entry.
    const auto report = [&](const char* group, int id) {
        const Value reply = server.call("user.do_guide", Value::object({{"gid", group}, {"code", id}}));
        return reply["return_code"].integer() == 0 ? server.player()["records"]["guide"]["A"].text() : "refused";
    };
    EXPECT_EQ(report("A", 3), "3");
    // A lower id is accepted but does not take the stored 3 back.
    EXPECT_EQ(report("A", 2), "3");
    EXPECT_EQ(report("A", 40), "refused");
    EXPECT_EQ(report("Z", Guide::kGroupDone), "refused");
    EXPECT_EQ(report("A", Guide::kGroupDone), "");
    // Once the group is done, a late report must not open it again.
    EXPECT_EQ(report("A", 4), "");
}
