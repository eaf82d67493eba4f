/*
 * Plays fights in a running client and compares what is on the display with what the simulation
 * holds. Most tests begin a stage, let time pass until a named object appears, and look objects up
 * by name. Others change a copy of a fight's reply and play it as a stored fight, or build a
 * line-up and drive the lanes by hand. Speed level, repeat switch, current map and result reply
 * are static and outlive a single fight, so tests set or clear the ones they depend on.
 */
#include <set>

#include "battle/scene/hero_token.h"
#include "battle/scene/info_layer.h"
#include "battle/scene/lane_layers.h"
#include "battle/stage_journey.h"
#include "core/numbers.h"
#include "drive/scene_search.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/quit_game.h"
#include "game/global/text_markup.h"
#include "game/ports/battle_stage.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "game/ui/widgets/progress_bars.h"
#include "platform/assets/asset_store.h"
#include "platform/scene/texture.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

namespace {

GameMapLayer& gl() {
    return GameMapLayer::gl();
}

// Looks for the bar among the children of the token's first child. Both must be containers, as the
// casts are unchecked. Without a bar the result is NaN, which equals nothing, so the caller's
// comparison fails rather than passing by chance.
double shownHealth(DisplayObject& token) {
    for (const auto& part : static_cast<Container*>(static_cast<Container&>(token).childAt(0))->children()) {
        if (const auto* bar = dynamic_cast<element::ProgressBar*>(part.get())) return bar->perRate();
    }
    return kNaN;
}

/// What the viewer is left with must be what the simulation ended with.
void expectTokensMatchFighters(GameMap& map) {
    for (const int team : {1, 2}) {
        for (const auto& member : map.getTeamList(team)) {
            const Fighter& fighter = *member->fighter;
            SCOPED_TRACE(fighter.id);
            DisplayObject& token = *member->token().anchor().token.get();
            // A living fighter that stands but whose token is off the stage meets neither branch
            // and is left unchecked; survivors may have left the field. One that does not stand
            // must still have its token in its lane.
            if (!fighter.isAlive()) {
                EXPECT_FALSE(token.isOnStage());
            } else if (token.isOnStage() || !fighter.isStand()) {
                EXPECT_TRUE(gl().getLineSpr(fighter.line())->contains(&token));
                EXPECT_DOUBLE_EQ(token.y(), GameMapConfig::posToPixel(fighter.pos()));
                EXPECT_DOUBLE_EQ(token.scaleX(), member->getScale());
                EXPECT_DOUBLE_EQ(token.alpha(), 1);
                EXPECT_DOUBLE_EQ(shownHealth(token), fighter.hpRate());
            }
        }
    }
}

/// Plays to the end, and gives which of the named things were seen on the way.
std::set<std::string> watch(StageJourney& game, std::initializer_list<const char*> names) {
    std::set<std::string> seen;
    // The condition also does the recording: it looks for the names each time it is evaluated, so
    // something shown briefly stays in the set after it has gone.
    game.waitUntil(
        [&] {
            for (const char* name : names) {
                if (!seen.contains(name) && game.shows(name)) seen.insert(name);
            }
            // Asked after the names, so that whatever appears together with the veil still counts.
            return game.shows("endVeil");
        },
        600);
    return seen;
}

}  // namespace

TEST(Stage, AThreeLaneFightPlaysFromTheDoorsToTheResult) {
    StageJourney game;
    GameMap& map = game.begin("M_003_5", 2);
    // The lane checks below mean little unless this stage has three lanes.
    ASSERT_EQ(map.gameMapData().line, 3);
    EXPECT_FALSE(game.shows("hud"));
    game.wait(1);
    EXPECT_FALSE(::game().mLayoutUICenter->isOnStage()) << "the screens go while the doors are shut";
    EXPECT_FALSE(game.shows("myPower"));
    EXPECT_EQ(game.textOf("title"), map.gameMapData().name);
    EXPECT_LT(gl().getLineSpr(0)->y(), 0);

    // A std::set is sorted, so the names are listed alphabetically and not in the order in which
    // they appear.
    EXPECT_THAT(watch(game, {"startFight", "hitNumber", "gate"}), ElementsAre("gate", "hitNumber", "startFight"));
    game.tapAt(StageJourney::kOnVeil);
    ASSERT_TRUE(game.shows("victory")) << "a touch this early is ignored";
    // Together with the time already gone, this outlasts the 2.5 seconds in which the veil refuses
    // touches.
    game.wait(3);
    EXPECT_TRUE(game.shows("@20212"));
    expectTokensMatchFighters(map);

    // Fetched before the touch that ends the fight, since the map may not be asked afterwards.
    const Value reply = map.re();
    game.tapAt(StageJourney::kOnVeil);
    EXPECT_TRUE(GlobalData::$gameEndAwardObj.sameAs(reply));
    EXPECT_TRUE(::game().mLayoutUICenter->isOnStage());
    EXPECT_FALSE(game.shows("mapStage"));
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

TEST(Stage, AtEverySpeedTheTokensEndAsTheirFightersDo) {
    StageJourney game;
    int level = 0;
    for (const char* stage : {"M_002_5", "M_004_5", "M_005_5", "M_006_3", "M_006_4", "M_006_5", "pvp"}) {
        SCOPED_TRACE(stage);
        // Steps down one level per fight and returns to the top after level 0. With a top level of
        // 4, the seven fights would run at 4, 3, 2, 1, 0, 4, 3.
        GameMap& map = game.begin(stage, GameMapLayer::kTopSpeedLevel - level++ % (GameMapLayer::kTopSpeedLevel + 1));
        game.playToEnd();
        // Gives the last movements time to finish, so that positions, scales and transparency have
        // settled before they are compared.
        game.wait(2);
        expectTokensMatchFighters(map);
        game.leave();
    }
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty());
}

TEST(Stage, DecidedLanesCloseAndTheOthersTakeTheirRoom) {
    StageJourney game;
    // Lists the centre and the clipped width of each column still on the stage; closed lanes drop
    // out.
    const auto columns = [] {
        std::vector<std::pair<double, double>> shown;
        for (int lane = 0; lane < gl().lanes(); ++lane) {
            const Container* column = gl().getLineSpr(lane);
            if (column->isOnStage()) shown.emplace_back(column->x(), column->clipRect()->width);
        }
        return shown;
    };
    // A separate battlefield, so that lanes can be decided by hand while no fight runs. The
    // line-up call also prepares the three-lane layer that is put on the stage next.
    Battlefield field(lineUpFirstTeam("M_003_5").field().tables(), 3, WinRule::listedLanes);
    ::game().addChild(gl().mapStage());
    using Column = std::pair<double, double>;
    // The lanes share 640 pixels: a third is 213, with centres near 107, 320 and 533. Two lanes
    // get 320 each around 160 and 480, and the last one gets the whole width around 320.
    EXPECT_THAT(columns(), ElementsAre(Column{107, 213}, Column{320, 213}, Column{533, 213}));

    // The team comes first, then the lane: team 2 loses lane 0 here, and team 1 loses lane 2
    // further down, which leaves the middle one.
    field.checkLineLose(2, 0);
    gl().closeLine(field);
    // Repeated on purpose: a lane that is already closing must not get a second pair of gates.
    gl().closeLine(field);
    EXPECT_EQ(SceneSearch::findAll("gate").size(), 2u);
    game.wait(2.1);
    EXPECT_THAT(columns(), ElementsAre(Column{160, 320}, Column{480, 320}));

    field.checkLineLose(1, 2);
    gl().closeLine(field);
    game.wait(2.1);
    EXPECT_THAT(columns(), ElementsAre(Column{320, 640}));
    EXPECT_EQ(GameMapConfig::sideOffset, 900);
}

TEST(Stage, OnlySpecialStagesLieInAColouredLight) {
    StageJourney game;
    // Builds just the line-up, without a fight, and takes a filter on the first lane's background
    // as the coloured light.
    const auto isTinted = [](const char* id, int diff) {
        lineUpFirstTeam(id, diff);
        return gl().getLineBg(0)->filter() != nullptr;
    };
    EXPECT_TRUE(isTinted("M_002_1", 1));
    EXPECT_TRUE(isTinted("P_001_1", 0));
    EXPECT_FALSE(isTinted("M_002_1", 0));
}

TEST(Stage, HitNumbersKeepARoomSomewhatWiderThanTheirBoxInsideTheView) {
    StageJourney game;
    game.begin("M_001_1");
    game.waitFor("hitNumber");
    InfoLayer& numbers = *gl().infoLayer();
    const double right = GameMapConfig::FIGHT_WIDTH();
    // Pops a number at each edge of the view, where it would stick out if it were centred on the
    // hit.
    for (const double x : {0.0, right}) {
        numbers.popInjured({.text = "-123456", .size = 30}, {x, 400}, {x, 500});
        // The newest number is the last child of the layer.
        const auto& box = static_cast<const Container&>(*numbers.childAt(numbers.numChildren() - 1));
        // The room is the picture's width times 1.2 plus 20, cut to a whole number. A picture 100
        // wide gets 140, so its centre stays at least 70 from either edge.
        const double half = std::trunc(box.childAt(box.numChildren() - 1)->width() * 1.2 + 20) / 2;
        EXPECT_EQ(box.x(), x == 0 ? half : right - half);
    }
}

TEST(Stage, ANewStageLimitsTheSpeedAndItsRefusalPausesTheFight) {
    // The stage is also the player's current one, so it has not been won yet, and the player has
    // no VIP level.
    StageJourney game{{.record = Json::parse(R"({"cid": "M_006_4", "vip_lv": 0})")}};
    game.begin("M_006_4");
    game.waitFor("hitNumber");
    // Level four is shown although begin asks for the top level.
    EXPECT_TRUE(game.shows("speed4"));
    EXPECT_FALSE(game.shows("auto"));

    game.tap("faster");
    ASSERT_TRUE(game.shows("dialog"));
    // The dump of the scene is compared after five seconds, so any animation still running behind
    // the dialog would show as a difference.
    const std::string frozen = game.tree();
    game.wait(5);
    EXPECT_EQ(game.tree(), frozen);

    game.tapAt(StageJourney::kOnVeil);
    // Three steps lead from speed 4 down to speed 1.
    for (int i = 0; i < 3; ++i) game.tap("slower");
    EXPECT_TRUE(game.shows("speed1"));
    GameMapLayer::fpsLv = GameMapLayer::canFpsLv;
    game.playToEnd();
}

TEST(Stage, AutoRepeatLeavesAWonFightByItselfAndEndsWithALostOne) {
    StageJourney game;
    game.begin("M_002_1");
    game.waitFor("startFight");
    game.tap("auto");
    EXPECT_TRUE(game.shows("@32005"));
    // Switched off from outside the button, whose label has to follow; the tap after it switches
    // repeating on again.
    GameMapLayer::setAuto(false);
    EXPECT_EQ(game.textOf("auto"), GlobalLanguageStr::getLanguageStr(32002)) << "as after an alert";
    game.quickTap("auto");
    game.playToEnd();
    // Copied while the map still exists, and so that the changes below leave the game's own reply
    // alone.
    const Value reply = GameMap::currentMap->re().clone();
    // No touch is sent here: the won fight has to go by itself within this time.
    game.wait(2.1);
    ASSERT_FALSE(GameMap::currentMap);

    // The same fight again, against enemies that cannot be beaten.
    reply["data"].erase("server_team_a");
    for (const Value& enemy : reply["data"]["orgin_team_b"].elements()) {
        for (const char* stat : {"hp", "hp_max", "ap"}) enemy.set(stat, 900000);
    }
    game.playStored(MainEvent::FIGHT_AUTO, reply);
    game.playToEnd();
    // Longer than a won fight stays, so a defeat still on display shows that it waits for the
    // player.
    game.wait(5);
    EXPECT_TRUE(game.shows("defeat"));
    EXPECT_FALSE(GameMapLayer::isAuto);
}

TEST(Stage, AnArenaRecordShowsPowersAndLiteralNamesAndEndsInSuddenDeath) {
    StageJourney game;
    const Value reply = game.begin("pvp").re().clone();
    // Shares its content with the reply, so the edits made through it are part of what is played
    // later.
    const Value data = reply["data"];
    game.playToEnd();
    game.leave();
    game.open("center_main");

    // Made of characters that could be read as markup; the title must end with exactly these.
    const std::string name = "<b>[@0](x)";
    data["users"]["user_b"].set(2, name);
    data.set("def_th", 0);
    data.erase("server_team_a");
    // With this much health on both sides the ordinary rounds decide nothing, and the fight has to
    // reach sudden death.
    for (const char* team : {"orgin_team_a", "orgin_team_b"}) {
        for (const Value& fighter : data[team].elements()) {
            for (const char* stat : {"hp", "hp_max"}) fighter.set(stat, 900000);
        }
    }
    // Cleared so that the last check can tell whether playing the record set it again.
    GlobalData::$gameEndAwardObj = Value();
    game.playStored(MainEvent::FIGHT_LOAD_PVP, reply);
    game.wait(1.5);
    EXPECT_THAT(game.textOf("title"), testing::EndsWith(name));
    EXPECT_EQ(game.find("firstSign")->y(), game.find("othersPower")->y() - 8);

    game.waitFor("suddenDeath", 300);
    EXPECT_EQ(game.textOf("round"), "15");
    game.wait(1);
    EXPECT_TRUE(game.shows("m006"));
    game.tap("skip");
    EXPECT_EQ(game.screen(), "center_main");
    EXPECT_FALSE(GlobalData::$gameEndAwardObj) << "a record has no results";
}

TEST(Stage, SurvivorsWithoutALaneLeaveTheFieldAndTheFightEnds) {
    StageJourney game;
    const Value reply = game.begin("pvp").re().clone();
    game.playToEnd();
    game.leave();

    // The player takes the outer lanes with a building and a hero, and loses the middle one to a building.
    const Value data = reply["data"];
    const Value pattern = data["orgin_team_a"][0];
    // Starts from a real fighter's record, takes its skills and talents away, and then writes over
    // id, lane, position and health, so that those settle each lane.
    const auto fighter = [&](const char* id, int lane, int pos, int hp) {
        const Value record = pattern.clone();
        for (const char* key : {"skill", "leader_skill", "book_skill", "skillB", "talent"}) record.erase(key);
        const Value own = Value::object({{"aid", id}, {"line", lane}, {"pos", pos}, {"hp", hp}, {"hp_max", hp}});
        for (const auto& [key, value] : own.members()) record.set(key, value);
        return record;
    };
    const char *tower = "A_5001_3", *hero = "A_1001_2";
    const int strong = 900000;
    // Lanes 0 and 2 set 900000 health against 1 in the player's favour, and lane 1 the other way
    // round.
    data.set("orgin_team_a", Value::array({fighter(tower, 0, 1700, strong), fighter(tower, 1, 1700, 1),
                                           fighter(hero, 2, 1700, strong)}));
    data.set("orgin_team_b",
             Value::array({fighter(tower, 1, 1500, strong), fighter(tower, 0, 1500, 1), fighter(tower, 2, 1500, 1)}));
    data.set("def_th", 0);
    data.erase("server_team_a");
    // The loop variable is a std::string because "client_" is joined to it; two plain literals
    // could not be added. The teams move to the prefixed keys, so the record is played from those.
    for (const std::string team : {"orgin_team_a", "orgin_team_b"}) {
        data.set("client_" + team, data[team]);
        data.erase(team);
    }
    game.playStored(MainEvent::FIGHT_LOAD_PVP, reply);
    game.playToEnd();
    EXPECT_EQ(GameMap::currentMap->field().getTeamList(1)[2]->line(), Battlefield::kNoLane);
    // Team 2 is the winner although team 1 took two of the three lanes.
    EXPECT_EQ(GameMap::currentMap->field().winner(), 2);
}

TEST(Stage, APeakMatchPlaysItsBoutsInTurnAndTheLastCarriesTheRewards) {
    StageJourney game{{.english = true}};
    const Value bout = game.begin("M_005_3").re()["data"].clone();
    bout.erase("server_team_a");
    // The gold of 77 stands in the outer reply and not in the bouts, so finding it in the last
    // bout's reply shows that it was carried over.
    GlobalData::$m15v15FightData = Json::parse(R"({"data": {"gold": 77, "win_gift": {"gold": 77},
        "users": {"user_a": [0, 0, "Ann"], "user_b": [0, 0, "Bo"]}}})");
    // Three separate copies, as a Value shares its content when it is merely passed on.
    GlobalData::$m15v15FightData["data"].set("combat_res", Value::array({bout.clone(), bout.clone(), bout.clone()}));

    game.begin(GameMap::BATTLE_OF_THE_PEAK_ID);
    for (const char* title : {"Ann vs Bo, bout 1", "Ann vs Bo, bout 2"}) {
        game.playToEnd();
        EXPECT_EQ(game.textOf("title"), title);
        // The next bout must open its doors by itself; no touch is sent between bouts.
        game.waitFor("doors", 10.2);
    }
    game.playToEnd();
    EXPECT_EQ(GameMap::currentMap->re()["data"]["gold"], 77);
    game.leave();
    EXPECT_EQ(GlobalData::$gameEndAwardObj["data"]["Screenings"], 3);
}

TEST(Stage, HelpTipsGoOnFromBattleToBattleAndStartOverAfterTheLast) {
    StageJourney game;
    // The stored number is the tip to show next. Tip 46105 is the last, so after it comes 46100,
    // and 46101 is stored for the next battle.
    GlobalLocalStore::setHelpTips(46105);
    game.begin("M_001_1");
    game.playToEnd();
    game.wait(2.1);
    // Takes the markup out of the language text, since the label holds plain words.
    const auto plainText = [](int id) { return Tools::clearString(GlobalLanguageStr::getLanguageStr(id)); };
    EXPECT_EQ(game.textOf("tip"), plainText(46105));
    game.wait(10);
    EXPECT_EQ(game.textOf("tip"), plainText(46100));
    EXPECT_EQ(GlobalLocalStore::getHelpTips(), 46101);
}

TEST(Stage, AHelpTipStaysOnItsPlateWhileThePlatePops) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        StageJourney game{{.english = english}};
        GlobalLocalStore::setHelpTips(46100);
        game.begin("M_001_1");
        game.playToEnd();
        game.waitFor("tip", 2.5);
        // Both rectangles are measured in the same space, so the plate's current scale is counted
        // in.
        const auto onPlate = [&] {
            const Rect plate = game.find("tipBox")->boundsIn(nullptr);
            const Rect words = game.find("tip")->boundsIn(nullptr);
            return plate.x <= words.x && words.right() <= plate.right() && plate.y <= words.y &&
                   words.bottom() <= plate.bottom();
        };
        // Makes sure that the first comparison really happens while the plate is still growing.
        EXPECT_LT(game.find("tipPlate")->scaleX(), 1) << "still popping";
        EXPECT_TRUE(onPlate());
        game.wait(1);
        EXPECT_DOUBLE_EQ(game.find("tipPlate")->scaleX(), 1);
        EXPECT_TRUE(onPlate());
    }
}

TEST(Stage, OnlyTheLineUpsOwnTokensCanBeGrabbed) {
    StageJourney game;
    GameMap& map = lineUpFirstTeam("M_002_1");
    ::game().addChild(gl().mapStage());
    Scope listener;
    std::vector<int> grabbed;
    GlobalData::$mEventDispatcher->on(kTokenGrabbed, &listener, [&](const EventWith<TokenGrab>& grab) {
        grabbed.push_back(grab.content.avatar->actionNum);
    });
    map.addAvatar(*map.getTeamList(1)[2], 0, 2000, 0);
    game.wait(1);
    // Token names count from one and actionNum from zero, so token3 is reported as 2.
    game.tap("token3");
    EXPECT_FALSE(game.shows("fighter")) << "the enemies stay hidden";
    map.sendFight();
    game.waitFor("startFight");
    // Touches the same token once the fight runs. The list must still hold just the grab made
    // before it.
    game.tapAt(game.find("token3")->localToGlobal({}));
    EXPECT_THAT(grabbed, ElementsAre(2));
}

TEST(Stage, EveryEffectOfTheWorldCanBeShown) {
    StageJourney game;
    const Value tables = game.server().tables();
    std::set<std::string> used;
    // Goes down through nested values and keeps each text that begins with FX_. It is a
    // std::function because a lambda cannot call itself by its own auto name.
    const std::function<void(const Value&)> collect = [&](const Value& value) {
        if (value.view().starts_with("FX_")) used.insert(value.text());
        for (const Value& element : value.elements()) collect(element);
    };
    for (const char* table : {"avatar", "skill", "bookskill"}) collect(tables[table]);
    // Relies on the kinds being numbered without gaps from stun to summon; a kind added after
    // summon would not be covered.
    for (auto kind = BuffKind::stun; kind <= BuffKind::summon; kind = BuffKind(int(kind) + 1))
        used.emplace(buffName(kind));
    EXPECT_THAT(tables["effect"].keys(), IsSupersetOf(used));

    for (const auto& [id, entry] : tables["effect"].members()) {
        for (const Value& part : {entry, entry["b"], entry["p"], entry["ps"], entry["h"]}) {
            // Skips parts without an id, and the mirror, which is not built as a picture of its
            // own.
            if (!part["id"] || part["id"].text() == DisplayTools::MIRROR_ID) continue;
            EXPECT_TRUE(DisplayTools::newDisplayObject(Effect(part))) << id;
        }
    }
}

TEST(Stage, FiftyFightsLeaveNothingBehind) {
    StageJourney game;
    const Value reply = game.begin("M_004_5").re();
    game.playToEnd();
    const auto live = [&](int fights) {
        for (int i = 0; i < fights; ++i) {
            // Each is cut off at another moment, with whatever is then in the air.
            GameMapLayer::fpsLv = 2;
            game.playStored(MainEvent::FIGHT_LOAD_PVP, reply);
            // The first fight is cut after 0.2 seconds and the fiftieth after 10.
            game.wait(0.2 + 0.2 * i);
            GlobalData::$mEventDispatcher->dispatch(MainEvent::STAGE_UI);
        }
        // Lets whatever outlives the cut-off fight finish before the counts are taken.
        game.wait(2);
        // Pictures and labels used lately are kept on purpose, up to a limit.
        AssetStore::shared().letGoOfKept();
        return std::pair{RefCounted::liveCount(), Texture::liveCount()};
    };
    // One fight serves as the baseline, because the first one loads things that rightly stay.
    // After fifty more the object count must be the same, and there may be no more textures than
    // before.
    const auto afterFirst = live(1);
    const auto afterAll = live(50);
    EXPECT_EQ(afterAll.first, afterFirst.first);
    EXPECT_LE(afterAll.second, afterFirst.second);
}

TEST(Stage, RandomTapsAndALogoutInMidFightDoNoHarm) {
    StageJourney game;
    game.begin("M_006_4", 1);
    game.monkey(7, 60);
    GlobalFunction::quitGame();
    game.wait(3);
    EXPECT_FALSE(game.shows("mapStage"));
    // Leaving in mid-fight must also give touches back to the game.
    EXPECT_TRUE(::game().touchable());
}

TEST(Stage, TheTestBuildsButtonPausesAFightAndReportsAFinishedOne) {
    StageJourney game{{.overrides = "<isTest>1</isTest>"}};
    game.begin("M_002_1");
    game.waitFor("hitNumber");
    game.tap("暫停/報錯");
    // Far longer than the fight needs at this speed, so a missing end veil shows that it is
    // paused.
    game.wait(60);
    ASSERT_FALSE(game.shows("endVeil"));
    game.tap("暫停/報錯");
    game.playToEnd();
    // The button that paused the running fight sends one report once the fight is over.
    game.tap("暫停/報錯");
    EXPECT_EQ(game.server().calls("user.pk_combat_errlog").size(), 1u);

    game.tapAt(StageJourney::kOnVeil);
    game.tap("读档");
    game.waitFor("doors");
    game.playToEnd();
}

TEST(Stage, TheFightTestBuildStartsWithARandomFight) {
    Journey game{Player::launching};
    MainConfig::$isFightTest = true;
    // Nothing is tapped: the flag alone has to bring the launching game into a fight.
    game.waitFor("hitNumber", 60);
    EXPECT_EQ(GameMap::lastCid, GameMap::RANDOM_ID);
}

TEST(Stage, TheTestBuildsOfflineFightCanBeReplayedAndReplaced) {
    StageJourney game{{.overrides = "<isTest>1</isTest>"}};
    battleStage().startTestFight();
    game.waitFor("hitNumber", 60);
    game.tap("hud/重播");
    game.waitFor("startFight");
    game.tap("3路對戰");
    game.waitFor("doors");
    game.waitFor("startFight");
    game.tap("更换");
    EXPECT_EQ(GameMap::lastCid, GameMap::RANDOM_ID);
    game.waitFor("hitNumber", 60);
    // Starting, replaying and replacing such a fight must not send a stage request to the server.
    EXPECT_THAT(game.server().calls("user.pk_combat"), IsEmpty());
}
