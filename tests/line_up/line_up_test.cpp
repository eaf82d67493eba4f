/*
 * Plays the line-up screens of the stage, arena, exploration and peak modes by tapping and
 * dragging, then compares the map, the requests sent and the records on both sides. Screens opened
 * by their id take their subject from globals such as $tempPVE_combatID or $pvp_rival, so a test
 * sets these first. GameMap::currentMap exists only while a line-up or its fight needs it, and the
 * helpers that read it must run in between. Refused requests let a test look at what was sent
 * without playing the fight.
 */
#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/global/awards.h"
#include "game/global/global_data.h"
#include "game/ports/top_bar.h"
#include "game/ui/game.h"
#include "game/ui/item_base.h"
#include "game/ui/router.h"
#include "net/server_clock.h"
#include "platform/assets/asset_store.h"
#include "platform/render/texture_page.h"
#include "screens/line_up/peak_squads.h"
#include "support/journey.h"

using namespace GlobalData;

namespace {

constexpr char kPeak[] = "pvp_battle-of-the-peak_game_start";
constexpr Point kOffTheMap{320, 130};

/// Where to let go so that a hero lands in a lane; the deepest place is at the top of the map.
Point onLane(int lane, double y = 480) {
    // The lanes share 540 units that begin at x = 50. With three lanes each is 180 wide, so the
    // middle of lane 0 is at 140.
    const double width = 540.0 / GameMap::currentMap->gameMapData().line;
    return {50 + width * (lane + 0.5), y};
}

// Empty for a hero that isn't on the map. The result is a copy, so it can be kept while the hero
// is moved on.
std::optional<Placement> placementOf(int number) {
    return GameMap::currentMap->myList().at(number);
}

// A slot of the strip is masked while its hero stands on the map. The query goes through the open
// pop-up, so it works for any of the line-ups.
bool isMasked(Journey& game, int slot) {
    return static_cast<ItemBase*>(game.find(concat(game.popUp(), "/slot", slot)))->isMasked();
}

void drag(Journey& game, const std::string& query, Point to) {
    // Waits for movement to end before looking for a point where the control can be grabbed, as
    // one still moving or covered may have none.
    game.wait(1.5);
    const auto from = SceneSearch::reachablePoint(*game.find(query));
    // This leaves only the helper. The test goes on after it, with the failure recorded.
    ASSERT_TRUE(from) << query;
    game.drag(*from, to);
}

void dragToken(Journey& game, int number, Point to) {
    // Tokens are named from 1 and heroes counted from 0: number 1 is token2.
    drag(game, concat("token", number + 1), to);
}

void dismiss(Journey& game, std::string_view message) {
    EXPECT_TRUE(game.shows(message)) << game.tree();
    game.tapAt({5, 5});
}

Value lastParams(Journey& game, std::string_view method) {
    const auto calls = game.server().calls(method);
    // A method that was never called gives a null value, so a comparison fails without reading
    // past the end of the list.
    return calls.empty() ? Value() : calls.back().params;
}

/// Three squads with heroes in the first and the third slot.
Value peakSquads(const Value& player) {
    const std::vector<std::string> keys = player["avatars"].keys();
    Value squads = Value::object();
    for (int squad = 0; squad < 3; ++squad) {
        // Squad 0 takes the keys 0 and 1, squad 2 the keys 4 and 5. No hero stands in two squads,
        // which the server would refuse; a player with fewer than six heroes makes at throw.
        const auto entry = [&](int i) { return Value::object({{"aid", keys.at(2 * squad + i)}}); };
        squads.set(concat("team", squad), Value::array({entry(0), nullptr, entry(1), nullptr, nullptr}));
    }
    return squads;
}

void confirmSquad(Journey& game, int& selection, int squad) {
    // The selection has to be set before the screen opens, as it says which squad is lined up. The
    // question behind ok doesn't come each time, so it is answered only if shown.
    selection = squad;
    game.open(kPeak);
    game.tap("btn_name_sure");
    if (game.shows("ok")) game.tap("ok");
}

}  // namespace

TEST(LineUp, FromTheGateThroughAFightToTheNextStage) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"cid": "M_003_5", "attrs": {"energy_extra": 0}})")}};
    // Energy counts up from the stored moment, so the present moment means none. Server and client
    // each hold a record, and both have to be drained.
    const Value drained = Value::object({{"energy", Value::date(SendAndSelect::serverNowMs())}});
    game.server().editPlayer(drained);
    game.player().set("energy", drained["energy"]);

    game.open("center_pve");
    game.tap("M_003_5/fight");
    game.tap("ok");
    game.tap("dialog/btn_name_close");
    game.tap("M_003_5/fight");
    const std::vector<Value> offers = openPanel("center_pve_friend")->mList->items();
    const auto isFriend = [](const Value& row) { return row["isF"] == 1; };
    // The row number is the friend's distance from the start of the list.
    game.tap(openPanel("center_pve_friend")->mList->rowAt(std::ranges::find_if(offers, isFriend) - offers.begin()));
    EXPECT_EQ(game.textOf("slot6/number"), "6");

    // Taking a hero off the map frees its slot in the strip, from which it can be placed again.
    // Until then the fight is refused.
    dragToken(game, 1, kOffTheMap);
    EXPECT_FALSE(placementOf(1));
    EXPECT_FALSE(isMasked(game, 1));
    game.tap("btn_name_play");
    dismiss(game, "还有英雄");

    drag(game, "center_pve_embattle/slot1", onLane(0, 190));
    EXPECT_TRUE(isMasked(game, 1));
    // The drop point decides the depth: letting go at y = 190 gives 0.35.
    EXPECT_DOUBLE_EQ(placementOf(1).value().depth, 0.35);
    // Puts all six into lane 0, at y from 260 to 510. Any other lane is now empty, which is
    // refused as well.
    for (int number = 0; number <= 5; ++number) dragToken(game, number, onLane(0, 260 + 50 * number));
    game.tap("btn_name_play");
    dismiss(game, "每一路");

    const int lanes = GameMap::currentMap->gameMapData().line;
    // The remainder deals the heroes out over the lanes; with three lanes, 0 and 3 share lane 0.
    for (int number = 5; number >= 0; --number) dragToken(game, number, onLane(number % lanes, 260 + 50 * number));
    // Read before the fight starts, so that the request can be compared with the place at which
    // the helper was left.
    const Placement helper = placementOf(5).value();
    game.tap("btn_name_play");
    EXPECT_EQ(lastParams(game, "user.pk_combat")["team"][5],
              Value::array({helper.heroId, helper.lane, helper.depth, "bot_1", 1}));

    // The fight is tapped through until the next stage shows. The limit of 100 taps makes a fight
    // that never ends a failure and not a hang.
    for (int taps = 0; taps < 100 && !game.shows("M_004_1"); ++taps) {
        game.wait(2);
        game.tapAt({320, 200});
    }
    EXPECT_TRUE(game.shows("M_004_1/details"));
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), testing::IsEmpty());
}

TEST(LineUp, GoingAloneLeavesASlotThatLeadsBackToThePicker) {
    Journey game{Player::veteran};
    game.player()["team"][0].set(1, nullptr);
    game.open("center_pve");
    game.tap("M_005");
    game.tap("M_005_5/fight");
    game.tap("gotogame");
    // The number counts heroes and not slots: with slot 1 empty, the hero in slot 2 is the second.
    EXPECT_EQ(game.textOf("center_pve_embattle/slot2/number"), "2");

    // The refusal keeps the line-up from turning into a fight, while the request is still
    // recorded.
    game.server().refuseNext("user.pk_combat", 72001);
    game.tap("btn_name_play");
    const Value team = lastParams(game, "user.pk_combat")["team"];
    // The team is sent by slot. Empty slots go as empty strings, so the hero behind the gap keeps
    // index 2, and index 5 shows that there is no helper.
    EXPECT_EQ(team[1], "");
    EXPECT_EQ(team[2][0], game.player()["team"][0][2]);
    EXPECT_EQ(team[5], "");
    ::game().closePopUp();

    // A weak reference doesn't keep the map alive, so it turns empty exactly when the old line-up
    // lets go of it.
    const Weak<GameMap> first = GameMap::currentMap.get();
    for (const char* step : {"btn_name_team", "order2", "order1/move", "done"}) game.tap(step);
    EXPECT_FALSE(first) << "a new order of the team makes a new line-up";
    EXPECT_EQ(GameMap::currentMap->getMyListNum(), 4);
    // The hero moved from slot 2 into the gap at slot 1 and is still the second.
    EXPECT_EQ(game.textOf("center_pve_embattle/slot1/number"), "2");

    game.tap("chooseHelper");
    EXPECT_EQ(game.popUp(), "center_pve_friend");
    // Replacing the map and leaving for the picker must not dispose of the shared map stage, which
    // the next line-up uses again.
    EXPECT_FALSE(GameMapLayer::gl().mapStage()->isDisposed());
}

TEST(LineUp, TheDoorsThatTheFightsReplyShutAreDecodedWhileThePlayerLinesUp) {
    Journey game{Player::veteran};
    $tempPVE_combatID = "M_001_5";
    game.open("center_pve_embattle");
    // The doors and their emblem are decoding or decoded already, so that asking for them again begins nothing.
    const int begunBefore = TexturePage::decodingsBegun();
    for (const char* door : {"fightDoor0000", "fightDoorFg0000"}) AssetStore::shared().texture(door);
    EXPECT_EQ(TexturePage::decodingsBegun(), begunBefore);
    // Only one step is made after the tap, so the doors have to be ready at once; pictures first
    // decoded now would come too late.
    game.quickTap("btn_name_play");
    game.stepOnce();
    EXPECT_TRUE(game.shows("doors"));
}

TEST(LineUp, AlliesStayPutAndLockedSlotsExplainThemselves) {
    Journey game{Player::beginner};
    $tempPVE_combatID = "M_004_2";
    game.open("center_pve_embattle");
    game.wait(1);
    game.tap("center_pve_embattle/slot4");
    dismiss(game, "10级");

    // The depth is compared exactly, as a hero that isn't moved keeps the very same value.
    const double depth = placementOf(0).value().depth;
    drag(game, "center_pve_embattle/slot0", kOffTheMap);
    EXPECT_EQ(placementOf(0).value().depth, depth) << "a hero on the map cannot be lifted from the strip";
    game.tap("token2");
    dismiss(game, "@31007");
}

TEST(LineUp, OnlyAFriendsHeroLeadsAndAHelpersPortraitOpensItsDetails) {
    Journey game{Player::veteran};
    $tempPVE_combatID = "M_005_5";
    game.open("center_pve_friend");
    // Holds the list itself, since the loop goes back and forth between the picker and the
    // line-up.
    const Ref<List> offers = openPanel("center_pve_friend")->mList;
    for (int row = 0; row < offers->itemCount(); ++row) {
        const Value offer = offers->items()[row];
        game.tap(offers->rowAt(row));
        // Only an offer with isF at 1 may lead; any other helper joins as a plain member. The hero
        // is looked up on the map just made for this offer.
        EXPECT_EQ(GameMap::currentMap->getSameAvatar(offer["avatar"]["aid"].text(), true)->fighter->isLeader,
                  offer["isF"] == 1);
        game.tap("center_pve_embattle/close");
    }

    game.tap("bot_2/hero");
    EXPECT_TRUE(game.shows("heroCard"));
    game.tap("close");
    // Closing the details ends in the line-up with this helper chosen, and not back in the picker.
    EXPECT_EQ(game.popUp(), "center_pve_embattle");
    EXPECT_EQ($tempHelpAvatar["uid"], "bot_2");
}

TEST(LineUp, FromALookAtTheRivalThroughTheFightToAPrizeCard) {
    Journey game{Player::veteran};
    $pvp_rival = Json::parse(R"({"id": "r_8_0", "indexID_s": 4321, "name": "Rook", "lv": 9, "isRobot": true,
                                 "data": [["A_1003_3|1", 9, 1], null, null, null, null]})");
    game.open("equip_fun_change_pvp");
    EXPECT_TRUE(game.shows("heroCard"));
    game.tap("close");

    game.open("center_pvp_embattle");
    game.tap("btn_name_play");
    // The rival's id goes to the server as uid.
    EXPECT_EQ(lastParams(game, "user.pk_combat_pvp")["uid"], "r_8_0");
    for (int taps = 0; taps < 100 && !game.shows("card0"); ++taps) {
        game.wait(2);
        game.tapAt({320, 100});
    }
    game.tap("card0");
    game.wait(1);
    // Takes the prize that the server drew for this card, so the test doesn't depend on which one
    // it is.
    const auto [type, prize] = $poke_Data["gift_list"][$poke_Data["poke_gift_index"].integer()].members().at(0);
    EXPECT_EQ(game.textOf("card0Gift"), GlobalFunction::describeAward(type, prize).baseName);
    game.tap("panel_fightaward/close");

    EXPECT_FALSE(game.shows("card0"));
    // The prize has to be credited once on each side; a difference would mean that the client
    // counted it twice or not at all.
    for (const char* key : {"gold", "coin"}) EXPECT_EQ(game.player()[key], game.server().player()[key]) << key;
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), testing::IsEmpty());
}

TEST(LineUp, ClosingAfterARefusedArenaFightRestartsTheTopBar) {
    Journey game{Player::veteran};
    // Stands in for the real top bar and remembers only the last order given to its timer.
    struct Bar : TopBar, Owner {
        void checkTimer(bool on) override { running = on; }
        bool running = true;
    } bar;
    Port<TopBar>::connect(&bar, &bar);

    game.open("center_pvp_embattle", std::string("Ann"));
    EXPECT_TRUE(game.shows("挑战 Ann"));
    game.server().refuseNext("user.pk_combat_pvp", 72308);
    game.tap("btn_name_play");
    // The timer stops as soon as the fight is asked for, before anything is known of a refusal.
    // Closing the line-up is therefore what has to start it again.
    EXPECT_FALSE(bar.running);
    ::game().closePopUp();
    game.tap("center_pvp_embattle/close");
    EXPECT_TRUE(bar.running);
    EXPECT_FALSE(GameMap::currentMap) << "the refused fight's map goes with its line-up";

    game.open("center_pvp_embattle");
    // Opened without a name, the line-up shows its general title, so the name from the first
    // opening isn't kept.
    EXPECT_TRUE(game.shows("center_pvp_embattle/@20276"));
}

TEST(LineUp, TheOtherModesBringTheirOwnButtonsAndHeroes) {
    Journey game{Player::veteran};
    const auto visit = [&](const char* id, const char* button) {
        game.open(id);
        EXPECT_TRUE(game.shows(button)) << id;
        EXPECT_EQ(GameMap::currentMap->getMyListNum(), 5) << id;
        game.tap(concat(id, "/close"));
    };
    visit("center_pvp_fragment_embattle", "btn_name_play");
    visit("center_pvp_elite_battle", "btn_name_apply");
    // The same screen offers a change of team once the player is signed up.
    $useExtreme = Value::object({{"is_signup", 1}});
    visit("center_pvp_elite_battle", "btn_name_changeteam");

    const Value team = game.player()["team"][0];
    $exploration_team_avtId_arr = Value::array({team[0], nullptr, team[2]});
    // The two powers add up to the 123 shown below; the null between them counts for nothing.
    $exploration_team_avatar = Json::parse(R"([{"self_power": 100}, null, {"self_power": 23}])");
    game.player().set("exploration", Json::parse(R"({"stage_mode": ["ap", "all", 1.2, 1], "army": {}})"));
    game.open("center_exploration_battle");
    EXPECT_EQ(game.textOf("center_exploration_battle/power"), "战力：123");
    dragToken(game, 1, kOffTheMap);
    // value() throws if the hero has left the map, so this checks both that it is still there and
    // that it is in its lane.
    EXPECT_EQ(placementOf(1).value().lane, 0) << "an explorer cannot leave the map";
    game.tap("btn_name_back");
    EXPECT_EQ(game.popUp(), "");
}

TEST(LineUp, ClosingWithoutAFightLetsGoOfTheMapMadeForIt) {
    // The map of a line-up is some ninety objects; a timer of the hub may be waiting to run at any moment.
    constexpr int kTimersWaiting = 2;
    Journey game{Player::veteran};
    $tempPVE_combatID = "M_002_1";
    // The battle's own view is made once and stays.
    GameMapLayer::gl();
    // Drawing once before counting keeps objects that are made only for a first picture out of the
    // comparison.
    game.host().capture();
    const int objects = RefCounted::liveCount();
    // The baseline is fixed over both rounds, that is over eight openings. Even a single object
    // left behind by each would pass the allowance of 2 at the third.
    for (int round = 0; round < 2; ++round) {
        for (const char* id : {"center_pve_embattle", "center_pvp_embattle", "center_pvp_fragment_embattle",
                               "center_pvp_elite_battle"}) {
            game.open(id);
            ASSERT_TRUE(GameMap::currentMap) << id;
            game.host().capture();
            game.tap(concat(id, "/close"));
            game.wait(1);
            EXPECT_FALSE(GameMap::currentMap) << id;
            EXPECT_EQ(GameMapLayer::gl().lanes(), 0) << id;
            EXPECT_LE(RefCounted::liveCount(), objects + kTimersWaiting) << id << " in round " << round;
        }
    }
}

TEST(LineUp, AnExplorationOpenedByItsIdShowsARunAndARunWithoutAModifierShowsNoModifier) {
    Journey game{Player::veteran, {.english = true}};
    game.open("center_exploration_battle");
    EXPECT_EQ(game.textOf("center_exploration_battle/modifier"), "On this stage: All heroes: Attack+20%");
    EXPECT_EQ(GameMap::currentMap->getMyListNum(), 3);
    game.tap("btn_name_back");

    // This run has no stage_mode, so its power has to show without a line for the modifier.
    game.player().set("exploration", Json::parse(R"({"stage": 1, "army": {}})"));
    router()->showPanel("center_exploration_battle", false, true);
    game.settle();
    EXPECT_TRUE(game.shows("center_exploration_battle/power"));
    EXPECT_FALSE(game.shows("center_exploration_battle/modifier"));
}

TEST(Peak, TheDefenceIsSavedBySlotWithTheThirdSquad) {
    Journey game{Player::veteran};
    $BattleOfThePeakTeam = peakSquads(game.player());
    // The first two confirmations only keep their squads; the third sends them together, after
    // which the notice comes and the line-up closes.
    for (int squad = 0; squad < 3; ++squad) confirmSquad(game, $BattleOfThePeakTeamSelect, squad);
    dismiss(game, "@98009");
    EXPECT_EQ(game.popUp(), "");

    const Value saved = game.server().player()["attrs"]["defensive_squad"];
    EXPECT_EQ(saved[1][1], "");
    EXPECT_EQ(saved[1][2][0], $BattleOfThePeakTeam["team1"][2]["aid"]);
    // The record keeps the squads as sent, the empty slots among them, so that heroes reopen in their own slots.
    EXPECT_EQ(game.player()["attrs"]["defensive_squad"][1][1], "");
    EXPECT_EQ(game.player()["attrs"]["defensive_squad"][1][2], saved[1][2]);

    // Puts a hero of the first squad into the third as well, which the server has to refuse.
    saved[2].set(0, saved[0][0]);
    EXPECT_EQ(game.server().call("user.set_defensive_squad", Value::object({{"teams", saved}}))["return_code"], 72011);

    const Value schedule = $mConfig_simple["cross_pvp"]["cross_server_pvp"];
    // schedule[2] is in milliseconds and schedule[3] in days. The clock is set one minute before
    // that many days have passed; for 3 days that is 259,140 seconds after the start.
    SendAndSelect::$systemTimer_nowSecond = schedule[2].number() / 1000 + 86400 * schedule[3].number() - 60;
    confirmSquad(game, $BattleOfThePeakTeamSelect, 0);
    EXPECT_TRUE(game.shows("@98053"));
    // Once the time for changes is over, squads kept from a confirmation must not wait for a later
    // one.
    EXPECT_FALSE(PeakSquads::keptLineUps());
}

TEST(Peak, ARetriedAttackStillSendsTheReusedSquads) {
    Journey game{Player::veteran};
    const Value reused = Json::parse(R"([["A_1001_5|1", 0, 0.1], "", "", "", ""])");
    game.player().set("isAttTeam15v15", true);
    // Squad 0 comes ready-made from oldteams, so only squads 1 and 2 are lined up below.
    game.player().set("sendFightData", Value::object({{"rank", 7}, {"oldteams", Value::object({{"0", reused}})}}));
    $BattleOfThePeakDefenseTeam = peakSquads(game.player());
    confirmSquad(game, $BattleOfThePeakDefenseSelect, 1);

    $BattleOfThePeakDefenseSelect = 2;
    game.open(kPeak);
    // The panel is opened once for both attempts, so the second one works with what the first left
    // behind. A reused squad that was used up by the first would be missing from the second
    // request.
    for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
        game.server().refuseNext("user.pk_combat_cross_server_pvp", 72308);
        game.tap("btn_name_sure");
        ::game().closePopUp();
        ASSERT_EQ(game.server().calls("user.pk_combat_cross_server_pvp").size(), attempt);
        const Value sent = lastParams(game, "user.pk_combat_cross_server_pvp");
        EXPECT_EQ(sent["teams"][0], reused);
        EXPECT_EQ(sent["teams"][1][2][0], $BattleOfThePeakDefenseTeam["team1"][2]["aid"]);
        // The reused squad has been merged into teams under its own index, and the separate list
        // isn't sent.
        EXPECT_TRUE(sent["oldteams"].isNull());
    }
}

TEST(Peak, AnAttackPlaysThreeBoutsAsTheServerFoughtThem) {
    Journey game{Player::veteran};
    game.player().set("isAttTeam15v15", true);
    game.player().set("sendFightData", Value::object({{"rank", 7}, {"uid", "r_3_0"}}));
    $BattleOfThePeakDefenseTeam = peakSquads(game.player());
    for (int squad = 0; squad < 3; ++squad) confirmSquad(game, $BattleOfThePeakDefenseSelect, squad);
    // The attack is counted in the client's record once the request has been answered, before the
    // bouts have been played.
    EXPECT_EQ(game.player()["records"]["server_pvp_num"], 1);

    // Three bouts at normal speed would take long; the highest level shortens the wait, which ends
    // when the award data exists.
    GameMapLayer::fpsLv = GameMapLayer::kTopSpeedLevel;
    game.waitUntil([] { return $gameEndAwardObj.exists(); }, 300);
    EXPECT_EQ($gameEndAwardObj["data"]["Screenings"], 3);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), testing::IsEmpty());
}
