/*
 * Plays the exploration through the client's screens against a server process and compares what
 * the player sees and holds with the server's record. A journey opens the maze panel on the
 * exploration tab, picks an army, taps a battle on the map, places heroes in three slots and goes
 * on to the line-up and the fight. Globals carry state between those screens: the tab to select,
 * the placed heroes, whether heroes are looked up in the army's copy, and whether the tab should
 * press itself after a fight. Several tests set or read these directly, so the order of steps
 * matters.
 */
#include <algorithm>
#include <functional>

#include "core/json.h"
#include "core/strings.h"
#include "game/command/game_map_manager.h"
#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "platform/render/texture_page.h"
#include "platform/scene/image.h"
#include "platform/text/text_field.h"
#include "rules/exploration.h"
#include "support/journey.h"
#include "support/journey_steps.h"
#include "support/words.h"
#include "wilds/wild_journey.h"

using namespace GlobalData;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The selection is set before the panel opens, because the panel reads it to choose its tab.
void openTab(Journey& game) {
    $tempMazeSelect = "exploration";
    game.open("panel_maze");
    game.settle();
}

// Closes the award cards one by one with a tap near the screen's corner and returns how many there
// were. The limit of 10 ends the loop if a card refuses to close, so a stuck card fails the
// caller's count instead of hanging the test.
int awardCards(Journey& game) {
    int cards = 0;
    while (game.tree().find("PanelAwardTips") != std::string::npos && cards < 10) {
        ++cards;
        game.tapAt({5, 5});
        game.settle();
    }
    return cards;
}

/// The run's record and counters as the server keeps them.
void expectTheServersRun(Journey& game) {
    // Both records are read at this moment, so callers let the game settle first; a reply still on
    // its way would show up as a difference.
    const Value server = game.server().player();
    const Value client = game.player();
    // The walk goes over the server's keys: a field that only the client holds is not reported.
    // The army is left to the looser comparison below.
    for (const auto& [key, value] : server["exploration"].members()) {
        if (key == "army") continue;
        EXPECT_EQ(Json::stringify(client["exploration"][key]), Json::stringify(value)) << key;
    }
    // Lists note the places of the army's heroes in their own entries.
    EXPECT_EQ(client["exploration"]["army"].keys(), server["exploration"]["army"].keys());
    // Of each hero only the hit points are compared, since the client adds notes of its own to
    // these entries.
    for (const auto& [key, hero] : server["exploration"]["army"].members())
        EXPECT_EQ(client["exploration"]["army"][key]["current_hp"], hero["current_hp"]) << key;
    EXPECT_EQ(Json::stringify(client["records"]["exploration_times"]),
              Json::stringify(server["records"]["exploration_times"]));
    for (const char* key : {"coin", "gold", "vip_lv", "vip_exp"}) EXPECT_EQ(client[key], server[key]) << key;
}

// True when one and the same text on screen holds both the reroll's question and the price of 10.
// The prompt about too little coin does not match, which lets a test tell the two dialogs apart.
bool asksForTheReroll(Journey& game) {
    const std::vector<std::string> texts = game.texts();
    return std::ranges::any_of(texts, [](const std::string& text) {
        return text.find("刷新本关效果") != std::string::npos && text.find("10") != std::string::npos;
    });
}

}  // namespace

TEST(Exploration, APlayerPicksAnArmyRerollsWinsAndOpensTheGiftOnTheMap) {
    Journey game{Player::veteran};
    openTab(game);
    EXPECT_EQ(game.textOf("reached"), "当前进度：第1关");
    EXPECT_EQ(game.textOf("restartsLeft"), "剩余重置次数：3");

    // Two are too few; the picks keep their order.
    game.tap("mbtn_in");
    game.settle();
    // Four candidates for an army of three: the spare one is picked and dropped again to show that
    // a second tap undoes the first.
    const std::vector<std::string> army = WildJourney::firstRows(game, "armyPicker", 4);
    game.tap("armyPicker/" + army[3]);
    game.tap("armyPicker/" + army[0]);
    game.tap("exploration_select/_btn_ok");
    EXPECT_TRUE(game.shows("@90573"));
    // Picked and put back. The army then stands as army[3], army[0], army[2], in the order of the
    // taps and not of the rows.
    game.tap("armyPicker/" + army[1]);
    game.tap("armyPicker/" + army[1]);
    game.tap("armyPicker/" + army[2]);
    game.tap("exploration_select/_btn_ok");
    game.settle();
    EXPECT_EQ(game.textOf("armySize"), "军团人数：3");
    // The picker marks its rows, but the mark must not reach the player's own record of the hero.
    EXPECT_FALSE(game.player()["avatars"][army[0]].has("status")) << "what the picker shows is its own";
    game.tap("exploration_select_sure/_btn_ok");
    game.settle();
    game.wait(0.5);
    EXPECT_EQ(game.server().calls("user.exploration_make_army").at(0).params["aids"],
              Value::arrayOf(std::vector{army[3], army[0], army[2]}));
    EXPECT_EQ(game.popUp(), "exploration_select_game");
    EXPECT_TRUE(game.shows("pointer"));
    EXPECT_TRUE(game.shows("fog"));
    expectTheServersRun(game);

    // A gift before its battle is refused; the battle brings the stage's opponent.
    game.tap("giftname_2");
    EXPECT_TRUE(game.shows("@90595"));
    game.tap("battlename_1");
    game.settle();
    EXPECT_EQ(game.popUp(), "exploration_myteam");
    EXPECT_TRUE(game.shows("opponentName"));

    // The first reroll is free and goes at once.
    const Value before = game.player()["exploration"]["stage_mode"].clone();
    EXPECT_TRUE(game.shows("freeNote"));
    game.tap("fresh_btn_name");
    game.settle();
    // One call from one tap: no question came between, as it does for a paid reroll.
    EXPECT_EQ(game.server().calls("user.exploration_buy_mode").size(), 1u);
    EXPECT_NE(game.player()["exploration"]["stage_mode"], before);
    EXPECT_TRUE(game.shows("rerollPrice")) << "the next one costs";
    expectTheServersRun(game);

    // Only two of the three slots are filled, which leaves the last one empty for the check of
    // combat_army below.
    for (const std::string& id : {army[0], army[2]}) game.tap("army/" + id);
    WildJourney::fightAndComeBack(game);
    EXPECT_FALSE($isExploration()) << "the army's copy is no longer where heroes are looked up";
    // The first call came from the tap on mbtn_in, the second from the tab after the fight.
    EXPECT_EQ(game.server().calls("user.exploration_start").size(), 2u) << "the tab pressed itself once";
    EXPECT_FALSE(backFromExploration);
    // The client sends this call when its own replay of the fight disagrees with the server's, so
    // an empty list means that both reached the same end.
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty()) << "the fight ended as the server's";
    EXPECT_EQ(game.player()["exploration"]["current_stage_finish"], 1);
    // The empty third slot is kept as an empty string, so the list still tells which slot each
    // hero stood in.
    EXPECT_EQ(game.player()["exploration"]["combat_army"],
              Value::arrayOf(std::vector<std::string>{army[0], army[2], ""}));
    expectTheServersRun(game);

    // Two gifts of gold, a card for each.
    game.tap("giftname_2");
    game.settle();
    EXPECT_EQ(awardCards(game), 2);
    // The battle alone left the run on stage 1; opening the gift moves it on.
    EXPECT_EQ(game.player()["exploration"]["stage"], 2);
    EXPECT_TRUE(game.shows("pointer"));
    expectTheServersRun(game);
}

TEST(Exploration, AfterALossAVipRevivesAHeroAndThenRestartsTheRun) {
    Journey game{Player::veteran};
    openTab(game);
    const std::vector<std::string> army = WildJourney::pickArmy(game, 3);
    // Heroes at their last breath lose the stage's battle.
    const Value weak = Value::object();
    // Only the hit points are given for each hero; the rest of the entry, the maximum among it,
    // stays and is needed for the revive.
    for (const std::string& id : army) weak.set(id, Value::object({{"current_hp", 1}}));
    // The edit is made on the server, which decides the fight; the client is not told here.
    game.server().editPlayer(Value::object({{"exploration", Value::object({{"army", weak}})}}));

    game.tap("battlename_1");
    game.settle();
    for (const std::string& id : army) game.tap("army/" + id);
    WildJourney::fightAndComeBack(game);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), IsEmpty()) << "the fight ended as the server's";
    EXPECT_EQ(game.player()["exploration"]["current_stage_finish"], 0);
    expectTheServersRun(game);

    // The fallen come back into their old slots, fallen; a revive stands the hero up again, in its slot too.
    game.tap("battlename_1");
    game.settle();
    const std::string fallen = army[0];
    // The steps below are about a fallen hero; had this one survived, a tap would not bring up the
    // question of a revive.
    ASSERT_LE(game.player()["exploration"]["army"][fallen]["current_hp"].number(), 0);
    EXPECT_TRUE(game.shows("placed_" + fallen + "/fallen"));
    EXPECT_TRUE(game.shows("army/" + fallen + "/fallen"));
    // On a fallen hero the tap asks whether to revive, instead of taking the hero out of the slot.
    game.tap("army/" + fallen);
    EXPECT_TRUE(game.shows("dialog"));
    game.tap("dialog/ok");
    game.settle();
    EXPECT_TRUE(game.shows("@90614"));
    EXPECT_TRUE(game.shows("placed_" + fallen));
    EXPECT_FALSE(game.shows("placed_" + fallen + "/fallen"));
    EXPECT_FALSE(game.shows("army/" + fallen + "/fallen"));
    EXPECT_EQ(game.player()["exploration"]["army"][fallen]["current_hp"],
              game.player()["exploration"]["army"][fallen]["max_hp"]);
    // The pop-up works on its own copy of the army, so the revive has to reach that copy as well
    // as the player's record.
    EXPECT_EQ($exploration_select_avatar[fallen]["current_hp"], $exploration_select_avatar[fallen]["max_hp"]);
    expectTheServersRun(game);

    // Back from the line-up, heroes are looked up in the hero list again.
    game.tap("go_btn_name");
    game.settle();
    // While the line-up is open, heroes are looked up in the army's copy. The flag must fall again
    // on the way back, or other screens would go on reading the wounded copies.
    EXPECT_TRUE($isExploration());
    game.tap("btn_name_back");
    game.settle();
    EXPECT_FALSE($isExploration());
    EXPECT_EQ(game.popUp(), "exploration_myteam");
    game.tap("exploration_myteam/close");
    game.settle();
    EXPECT_EQ(game.popUp(), "exploration_select_game");

    // The run has not got past its first battle, so the restart asks twice; the first restart is free.
    game.tap("fresh_btn_name");
    game.tap("dialog/ok");
    // Both questions have a button named dialog/ok. The wait lets the second one replace the
    // first, so that the next tap answers the right question.
    game.wait(0.3);
    EXPECT_TRUE(game.shows("@90616"));
    game.tap("dialog/ok");
    game.settle();
    EXPECT_EQ(game.popUp(), "");
    EXPECT_EQ(game.textOf("reached"), "当前进度：第1关");
    EXPECT_EQ(game.textOf("restartsLeft"), "剩余重置次数：2");
    // The slots of the last fight are forgotten with the run, although the army itself is kept.
    EXPECT_EQ(game.player()["exploration"]["combat_army"], Value::array());
    // No reply of the restart speaks of the army, so the army that the player holds goes on into the new run.
    EXPECT_FALSE(game.server().player()["exploration"]["army"].empty());
    expectTheServersRun(game);
    // The kept army takes the player straight to the map, past the picker.
    game.tap("mbtn_in");
    game.settle();
    EXPECT_EQ(game.popUp(), "exploration_select_game");
}

TEST(Exploration, TheLineUpLeftWithoutItsFightGivesHeroesBackToTheHeroListWhateverClosedIt) {
    // Both ways bypass the line-up's own back button, so the flag has to be cleared by the closing
    // itself and not by that button's handler.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"a screen that closes the pop-ups",
         [] { router()->showPanel(GlobalConstUIName::CENTER_MAIN_AVATAR, false, false, {}, true); }},
        {"the pop-ups closed at once", [] { game().closePopForPanel(); }},
    };
    for (const auto& [way, leave] : ways) {
        // A fresh journey for each way, as the first one leaves the player on another screen.
        Journey game{Player::veteran};
        openTab(game);
        const std::vector<std::string> army = WildJourney::pickArmy(game, 3);
        game.tap("battlename_1");
        game.settle();
        game.tap("army/" + army[0]);
        game.tap("go_btn_name");
        game.settle();
        // Without this check the later one would prove nothing: the flag might never have been
        // set.
        ASSERT_TRUE($isExploration()) << way;
        leave();
        game.settle();
        EXPECT_FALSE(game.shows("center_exploration_battle")) << way;
        EXPECT_FALSE($isExploration()) << way;
    }
}

TEST(Exploration, EachFightsFieldIsDecodedBeforeItsLineUpAndIsTheOneItShows) {
    Journey game{Player::veteran};
    openTab(game);
    const std::vector<std::string> army = WildJourney::pickArmy(game, 3);
    // Walks the configured field names and returns the texture of the first one on display as an
    // Image. An empty texture comes back when none is, and it cannot equal the field prepared
    // ahead, which is checked to be there.
    const auto shownField = [&game] {
        for (const Value& field : $mConfig_simple["explore"]["line"][1].elements()) {
            if (!game.shows(field.text())) continue;
            if (auto* picture = dynamic_cast<Image*>(game.find(field.text()))) return picture->texture();
        }
        return Texture();
    };
    // The tab drew the first fight's field as it opened, and each line-up draws the next one's.
    for (int fight = 1; fight <= 3; ++fight) {
        SCOPED_TRACE(fight);
        // Asked before the battle is tapped, this gives the field of the coming fight. The
        // comparison below then shows that the line-up uses that very texture and not a second
        // one.
        const Texture ahead = GameMapManager::prepareExplorationField();
        ASSERT_TRUE(ahead);
        // Holding a texture is not enough, as its page may still be undecoded; bytes held show
        // that the decoding has been done.
        EXPECT_GT(static_cast<TexturePage&>(*ahead.frame()->source).bytesHeld(), 0u) << "decoding before it is shown";
        game.tap("battlename_1");
        game.settle();
        game.tap("army/" + army[0]);
        game.tap("go_btn_name");
        game.settle();
        EXPECT_EQ(shownField(), ahead);
        ::game().closePopForPanel();
        // The pop-ups were closed without a fight, so the stage is still open; mbtn_in brings the
        // map back for the next round.
        game.settle();
        game.tap("mbtn_in");
        game.settle();
    }
}

TEST(Exploration, TheTabPressesItselfOnceAfterAFightAndNotAfterItHasGone) {
    Journey game{Player::veteran};
    // Set by hand to stand for a return from a fight, without playing one.
    backFromExploration = true;
    openTab(game);
    // The press comes a moment after the tab has opened, so the count is taken only after a wait.
    game.wait(0.5);
    EXPECT_EQ(game.server().calls("user.exploration_start").size(), 1u);
    EXPECT_FALSE(backFromExploration);
    EXPECT_EQ(game.popUp(), "exploration_select") << "a run without an army leads to the picker";
    game.closeTopScreen();

    // Another screen comes before the press: nothing opens over it, and the next visit presses nothing.
    game.open("center_pve");
    game.settle();
    // Armed again, and the panel is opened without openTab this time: its settling would let the
    // delayed press go through before another screen could come.
    backFromExploration = true;
    $tempMazeSelect = "exploration";
    router()->showPanel("panel_maze");
    // Long enough for the tab to appear and too short for its press. The check after it makes sure
    // that the tab really was there.
    game.wait(0.05);
    ASSERT_TRUE(game.shows("mbtn_in"));
    game.open("center_pve");
    // Well past the moment when the press was due, so a press that was merely late would be caught
    // too.
    game.wait(1);
    EXPECT_EQ(game.server().calls("user.exploration_start").size(), 1u);
    // The flag is used up although no press happened; left standing, it would make the next visit
    // press the button unasked.
    EXPECT_FALSE(backFromExploration);
    EXPECT_EQ(game.popUp(), "");
    openTab(game);
    game.wait(1);
    EXPECT_EQ(game.server().calls("user.exploration_start").size(), 1u);
}

TEST(Exploration, ARerollThatCostsAsksFirstAndTestsTheCoin) {
    Journey game{Player::veteran};
    openTab(game);
    WildJourney::pickArmy(game, 3);
    game.tap("battlename_1");
    game.settle();
    // Without free rerolls the very first one has its price.
    $mConfig_simple["explore"].set("free_times", 0);
    game.tap("fresh_btn_name");
    EXPECT_TRUE(asksForTheReroll(game)) << "the price, asked for";
    // Declining must send nothing; the check at the end covers this refusal and the missing coin
    // together.
    game.tap("dialog/no");
    // Only the client's coin is lowered, to 5 against a price of 10, because the test of the coin
    // under trial is the client's own.
    game.player().set("coin", 5);
    game.tap("fresh_btn_name");
    EXPECT_FALSE(asksForTheReroll(game)) << "too little coin: the coin prompt instead";
    EXPECT_TRUE(game.shows("dialog"));
    EXPECT_THAT(game.server().calls("user.exploration_buy_mode"), IsEmpty());
}

TEST(Exploration, AFreedSlotTakesTheNextHeroAndTheLineUpGetsTheSlotsAsTheyStand) {
    Journey game{Player::veteran};
    openTab(game);
    const std::vector<std::string> army = WildJourney::pickArmy(game, 4);
    game.tap("battlename_1");
    game.settle();
    // Reads the slots as ids, with an empty string for a slot that nobody holds, so that gaps show
    // in the comparison.
    const auto slots = [] {
        std::vector<std::string> ids;
        for (const Value& slot : $exploration_team_avatar.elements()) ids.push_back(slot ? slot["id"].text() : "");
        return ids;
    };
    for (int i = 0; i < 3; ++i) game.tap("army/" + army[i]);
    EXPECT_THAT(slots(), ElementsAre(army[0], army[1], army[2]));
    // The fourth hero is turned away with a message, and none of the three already placed is
    // pushed out.
    game.tap("army/" + army[3]);
    EXPECT_TRUE(game.shows("@90574")) << "three at most";
    EXPECT_THAT(slots(), ElementsAre(army[0], army[1], army[2]));

    // The slot numbered 1 is freed, and the hero who held none takes it.
    game.tap("army/" + army[0]);
    game.tap("army/" + army[3]);
    game.settle();
    EXPECT_THAT(slots(), ElementsAre(army[3], army[1], army[2]));

    // A tap on a placed hero's picture takes it out too; only the third slot is left for the line-up.
    game.tap("placed_" + army[3]);
    game.tap("army/" + army[1]);
    game.settle();
    game.tap("go_btn_name");
    game.settle();
    // Empty slots reach the line-up as nulls in their places, so the one hero left still stands
    // third. The record of a fight writes an empty string for the same gap.
    EXPECT_EQ($exploration_team_avtId_arr, Json::parse(concat(R"([null, null, ")", army[2], R"("])")));
    EXPECT_TRUE($isExploration());
}

TEST(Exploration, TheOpponentsNameIsShownAsWritten) {
    Journey game{Player::veteran};
    // The pop-up is opened with its data directly, with no server call. The guard's row has eight
    // places: 0 points left in place 6 and 900 at most in place 7, which is a fallen hero. The
    // name mixes tags with a placeholder to catch any reading of it as markup.
    game.open("exploration_myteam", Json::parse(R"({"name": "<b>[@0]</b>", "power": 12345, "is_npc": true,
        "army": [["A_1001_3", 8, 1, 0, 0, 0, 0, 900]]})"));
    game.settle();
    EXPECT_EQ(game.textOf("opponentName"), "<b>[@0]</b>");
    EXPECT_EQ(game.textOf("opponentPower"), "战力：12345");
    EXPECT_TRUE(game.shows("opponent_A_1001_3/fallen")) << "a warden with no hit points left";
}

// An opponent whose spoilt reply names heroes that no table holds shows those slots empty.
TEST(Exploration, AnOpponentsHeroOfNoTableLeavesItsSlotEmpty) {
    Journey game{Player::veteran};
    // One good row followed by three with bad ids: an unknown one, one made of commas and an empty
    // one. The good row must still be drawn, so a bad neighbour may not stop the whole list.
    game.open("exploration_myteam", Json::parse(R"({"name": "x", "power": 1, "is_npc": true,
        "army": [["A_1001_3", 8, 1, 0, 0, 0, 0, 900], ["0", 8, 1, 0, 0, 0, 0, 900], [",7,x"], [""]]})"));
    game.settle();
    EXPECT_TRUE(game.shows("opponent_A_1001_3/fallen"));
    EXPECT_EQ(game.tree().find("opponent_0"), std::string::npos);
}

TEST(Exploration, TheOpponentsNameAndPowerStandClearOfTheHitPointBars) {
    // Both languages are measured, since the labels' wording and so their extent may differ.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        Journey game{Player::veteran, {.english = english}};
        game.open("exploration_myteam");
        game.settle();
        const auto* bar = game.find("opponent_A_1001_3/hp");
        ASSERT_NE(bar, nullptr);
        // Taken in the coordinates of the whole screen, as the bar and the labels have different
        // parents; the labels' ends are turned into the same coordinates below.
        const Rect hp = bar->boundsIn(nullptr);
        for (const char* label : {"opponentName", "opponentPower"}) {
            const auto* field = dynamic_cast<const TextField*>(game.find(label));
            ASSERT_NE(field, nullptr) << label;
            // The bounds of the letters, not of the field, whose box may reach further down than
            // what is seen.
            const Rect text = field->textBounds();
            const double bottom = field->localToGlobal({0, text.bottom()}).y;
            EXPECT_LT(bottom, hp.y) << label << " ends at " << bottom << ", the bar begins at " << hp.y;
        }
    }
}

TEST(Exploration, TheConfirmationsLinesStandApartFromTheLastRowOfHeroes) {
    // Two sizes of army, so that the gap is tested below rows that are filled differently.
    for (const int count : {5, 6}) {
        SCOPED_TRACE(concat(count, " heroes"));
        Journey game{Player::veteran};
        game.open("exploration_select");
        game.settle();
        for (const std::string& id : WildJourney::firstRows(game, "armyPicker", count)) game.tap("armyPicker/" + id);
        game.tap("exploration_select/_btn_ok");
        game.settle();
        double rowsEnd = 0;
        // The lowest edge of all the picked heroes is wanted, whatever order the children are in.
        for (const Ref<DisplayObject>& row : dynamic_cast<const Container&>(*game.find("armyPicked")).children()) {
            rowsEnd = std::max(rowsEnd, row->boundsIn(nullptr).bottom());
        }
        const auto& line = dynamic_cast<const TextField&>(*wordsOf(game.find("@90603")));
        // The top of the letters is used, so empty space inside the field does not count as part
        // of the gap.
        const double lineTop = line.localToGlobal({0, line.textBounds().y}).y;
        EXPECT_GE(lineTop - rowsEnd, 12) << "the heroes end at " << rowsEnd;
    }
}

// Rerolls whose replies are spoilt a dozen ways keep a stage effect that reads as a figure, never as no number.
TEST(Exploration, SpoiltRerollsKeepAStageEffectOfAFigure) {
    Journey game{Player::veteran};
    // Coin is raised on both sides: the server has to be able to charge for the rerolls, and the
    // client tests its own figure before it asks.
    game.server().editPlayer(Value::object({{"coin", 100'000}}));
    game.player().set("coin", 100'000);
    openTab(game);
    WildJourney::pickArmy(game, 3);
    game.tap("battlename_1");
    game.settle();
    for (int seed = 0; seed < 12; ++seed) {
        // The seed selects how the next reply is spoilt, so a failure can be repeated from the
        // seed in its message.
        game.server().mangleNext("user.exploration_buy_mode", seed);
        game.tap("fresh_btn_name");
        // A free reroll goes at once while a paid one asks first, so the answer is given only
        // where there is a question.
        if (game.shows("dialog/ok")) game.tap("dialog/ok");
        // A spoilt reply can leave its call unanswered; this clears what is left of it before the
        // next round.
        JourneySteps::forgetWhatNoReplyAnswered(game);
        // Drawn once more before the label is read, so that a text changed by the spoilt reply is
        // the one examined.
        game.host().render();
        EXPECT_FALSE(contains(game.textOf("modifier"), "NaN")) << "seed " << seed;
    }
}
