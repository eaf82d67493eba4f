#include "screens/line_up/peak_squads.h"
#include "arenas/peak_journey.h"
#include "core/json.h"
#include "drive/shake.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/ui/item_base.h"
#include "game/ui/router.h"

using namespace GlobalData;

namespace {

constexpr char kDefence[] = "pvp_battle-of-the-peak";
constexpr char kAttack[] = "pvp_defense_team";

ItemBase* row(PeakJourney& game, const std::string& hero) {
    return static_cast<ItemBase*>(game.find(concat("heroes/", hero)));
}

Value squad(int index, bool attack = false) {
    return (attack ? $BattleOfThePeakDefenseTeam : $BattleOfThePeakTeam)[concat("team", index)];
}

/// A rival of the attack set-up: three squads of the first heroes of a robot table, at a place.
Value rivalAt(int rank, int squads) {
    Value input = Json::parse(R"({"uid": "r_3_0", "zone": "1-01", "name": "Rook",
        "data": {"team_list": [], "power_list": [1200, 0, 800]}})");
    input.set("rank", rank);
    for (int i = 0; i < squads; ++i) {
        input["data"]["team_list"].push(
            Json::parse(R"([["A_1060_5", 45, 1], ["A_1002_5", 45, 0], "", ["A_1008_5", 45, 0], ""])"));
    }
    return input;
}

/// The rival at place 40 with the player's last attack against him: team t of heroes 2t and 2t + 1.
Value rivalWithLastAttack(const std::vector<std::string>& heroes) {
    Value input = rivalAt(40, 3);
    Value last = Value::array();
    for (int team = 0; team < 3; ++team) {
        last.push(Value::array(
            {Value::array({heroes[2 * team], 0, 0.3}), Value::array({heroes[2 * team + 1], 1, 0.3}), "", "", ""}));
    }
    input["data"].set("my_attack_squad", last);
    return input;
}

}  // namespace

TEST(PeakSquads, ASquadGoesToTheLineUpOnlyWithTwoHeroesALeaderAndEnoughLeadership) {
    PeakJourney game{Player::veteran};
    game.open(kDefence);
    const std::vector<std::string> heroes = game.squadHeroes();

    game.tap(concat("heroes/", heroes[0]));
    game.tap("save");
    EXPECT_TRUE(game.says(98015, 2)) << "one hero is too few";
    game.tapAt({5, 5});

    // The leader taken out leaves the first slot empty; the next hero put in fills it.
    game.tap(concat("heroes/", heroes[1]));
    game.tap(concat("heroes/", heroes[2]));
    game.wait(0.5);
    game.tap(concat("squad/", heroes[0]));
    game.wait(0.5);
    EXPECT_FALSE(squad(0)[0]);
    EXPECT_FALSE(row(game, heroes[0])->isTicked());
    game.tap("save");
    EXPECT_TRUE(game.shows("@10132"));
    game.tapAt({5, 5});
    game.tap(concat("heroes/", heroes[3]));
    EXPECT_EQ(squad(0)[0]["aid"], heroes[3]);

    // Five and no more.
    game.tap(concat("heroes/", heroes[4]));
    game.tap(concat("heroes/", heroes[5]));
    game.tap(concat("heroes/", heroes[6]));
    EXPECT_FALSE(row(game, heroes[6])->isTicked());
    EXPECT_EQ(game.popUp(), kDefence);

    // The cap holds for the squad alone, however small the others.
    game.player().set("lv", 1);
    game.tap("save");
    EXPECT_TRUE(game.shows("@10015"));
    game.tapAt({5, 5});
    EXPECT_EQ(game.sent("set_defensive_squad"), 0);
}

TEST(PeakSquads, AHeroOfAnotherSquadIsMaskedAndOnlyShown) {
    PeakJourney game{Player::veteran};
    game.open(kDefence);
    const std::vector<std::string> heroes = game.squadHeroes();
    game.pickAndConfirm({heroes[0], heroes[1]}, "save");
    ASSERT_EQ($BattleOfThePeakTeamSelect, 1) << "the editor goes on with the second squad";
    EXPECT_TRUE(row(game, heroes[0])->isMasked());
    EXPECT_FALSE(row(game, heroes[0])->isTicked());
    game.tap(concat("heroes/", heroes[0]));
    EXPECT_EQ(game.popUp(), "panel_detail_avatar");
    game.closeTopScreen();
    EXPECT_EQ(squad(0)[0]["aid"], heroes[0]);
    EXPECT_FALSE(squad(1)[0]);
}

TEST(PeakSquads, KeptLineUpsGoOnOpeningResettingAndClosingAndWithEveryChangeOfTheirTeam) {
    PeakJourney game{Player::veteran};
    const std::vector<std::string> heroes = game.squadHeroes();
    const auto keptOf = [](int team) { return PeakSquads::keptLineUps()[team]; };

    // Left over from a closed editor, line-ups are no longer the squads shown.
    PeakSquads::keptLineUps() = Json::parse(R"([[["A_1001_2|1", 0, 0.3]]])");
    game.open(kDefence);
    EXPECT_FALSE(keptOf(0));
    game.pickAndConfirm({heroes[0], heroes[1]}, "save");
    EXPECT_TRUE(keptOf(0));
    game.tap("reset");
    EXPECT_FALSE(keptOf(0));
    EXPECT_EQ($BattleOfThePeakTeamSelect, 0);
    game.pickAndConfirm({heroes[0], heroes[1]}, "save");
    game.closePopUp();
    EXPECT_FALSE(keptOf(0));

    // In the attack set-up a change of a team drops its line-up and its reused squad.
    game.open(kAttack, rivalWithLastAttack(heroes));
    EXPECT_EQ(squad(0, true)[1]["aid"], heroes[1]) << "the last attack comes back";
    game.tap("keep");
    EXPECT_TRUE(game.player()["sendFightData"]["oldteams"].has("0"));
    game.tap("back");
    game.tap(concat("heroes/", heroes[7]));
    EXPECT_FALSE(game.player()["sendFightData"]["oldteams"].has("0"));
    game.closePopUp();
    EXPECT_FALSE(game.player()["isAttTeam15v15"].truthy());
    EXPECT_FALSE(squad(0, true)[0]) << "closing empties the teams";
}

// The squads placed so far are the editor's, not the player's: until they are sent, the record stays the server's.
TEST(PeakSquads, SquadsPlacedButNotYetSentLeaveThePlayersRecordAsTheServerHasIt) {
    PeakJourney game{Player::veteran};
    const std::vector<std::string> heroes = game.squadHeroes();
    game.open(kDefence);
    game.pickAndConfirm({heroes[0], heroes[1]}, "save");
    ASSERT_EQ($BattleOfThePeakTeamSelect, 1) << "on to the second squad";
    EXPECT_EQ(Shake::recordDrift(game), "");
    game.closePopUp();
    EXPECT_EQ(Shake::recordDrift(game), "");
}

TEST(PeakSquads, TheRivalsSquadsShowFaceDownByPlaceAndAMissingOneAsTheFirst) {
    PeakJourney game{Player::veteran};
    $mConfig_simple["cross_pvp"].set("hide_team", Json::parse(R"({"1-3": 3, "40": 2, "41-60": 1})"));
    struct Case {
        int rank;
        int faceDown;
    };
    for (const auto& [rank, faceDown] : {Case{40, 2}, Case{2, 3}, Case{41, 1}, Case{60, 1}, Case{99, 0}}) {
        game.open(kAttack, rivalAt(rank, 3));
        for (int team = 0; team < 3; ++team) {
            if (team > 0) $mEventDispatcher->dispatch(MainEvent::UPDATA_BATTLE_OF_THE_PEAK_DEFENSE);
            game.settle();
            const bool hidden = team >= 3 - faceDown;
            EXPECT_EQ(game.shows("rival/slot1/back"), hidden) << rank << " " << team;
            EXPECT_EQ(game.shows("rival/slot2/empty"), !hidden) << rank << " " << team;
        }
        // The powers show on face-down squads too, the first's for a squad without one.
        EXPECT_NE(game.textOf("rival_heading").find("800"), std::string::npos) << game.textOf("rival_heading");
        game.closeTopScreen();
    }

    // A rival with one squad shows it for every team, without its transformations.
    game.open(kAttack, rivalAt(99, 1));
    $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_SELECT_UP_CLICK, Value::object());
    $mEventDispatcher->dispatch(MainEvent::UPDATA_BATTLE_OF_THE_PEAK_DEFENSE);
    game.settle();
    EXPECT_TRUE(game.shows("rival/slot0/A_1060_5"));
    EXPECT_NE(game.textOf("rival_heading").find("1200"), std::string::npos) << "the first squad's power";
}

TEST(PeakSquads, AnAttackTeamShownAgainSendsItsHeroesBackToTheMiddleOfTheStage) {
    PeakJourney game{Player::veteran};
    const std::vector<std::string> heroes = game.squadHeroes();
    game.open(kAttack, rivalAt(40, 3));
    game.tap(concat("heroes/", heroes[0]));
    const Rect picked = row(game, heroes[0])->boundsIn(nullptr);
    EXPECT_EQ(squad(0, true)[0]["loX"], picked.x) << "a hero just picked goes back to its row";

    game.tap(concat("heroes/", heroes[1]));
    game.tap("confirm");
    game.confirmLineUp();
    ASSERT_EQ($BattleOfThePeakDefenseSelect, 1);
    game.tap("back");
    ASSERT_EQ($BattleOfThePeakDefenseSelect, 0);
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(squad(0, true)[slot]["loX"], $mStageWidth / 2) << slot;
        EXPECT_EQ(squad(0, true)[slot]["loY"], $mStageHeight / 2) << slot;
    }
}

TEST(PeakSquads, ARefusedAttackIsSentAgainWithTheSameReusedTeams) {
    PeakJourney game{Player::veteran};
    const std::vector<std::string> heroes = game.squadHeroes();
    const Value input = rivalWithLastAttack(heroes);
    const Value last = input["data"]["my_attack_squad"];
    game.open(kAttack, input);

    // The server holds a cool-down that the client has not heard of, and refuses.
    const auto coolDown = [&game](double ms) {
        game.server().editPlayer(Value::object({{"attrs", Value::object({{"server_pvp_cd", Value::date(ms)}})}}));
    };
    coolDown(game.server().clockMs() + 3'600'000);
    for (int press = 0; press < 3; ++press) game.tap("keep");
    ASSERT_EQ(game.sent("pk_combat_cross_server_pvp"), 1);
    const Value first = game.lastSent("pk_combat_cross_server_pvp");
    EXPECT_EQ(Json::stringify(first["teams"]), Json::stringify(last));
    EXPECT_TRUE(first["oldteams"].isNull());
    game.tapAt({5, 5});
    game.settle();
    ASSERT_EQ(game.popUp(), kAttack) << "the set-up stays on its last team";

    // Another try sends the same teams, the first two as reused before.
    coolDown(0);
    game.tap("keep");
    ASSERT_EQ(game.sent("pk_combat_cross_server_pvp"), 2);
    EXPECT_EQ(Json::stringify(game.lastSent("pk_combat_cross_server_pvp")["teams"]), Json::stringify(last));
}
