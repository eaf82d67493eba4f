// The tournament's bets and flowers: the bet reply and the claim of rewards, the confirmations' names, and the bet
// rows.

#include "rules/tournament.h"

#include "battle/fight_journey.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/player.h"
#include "game/global/quit_game.h"
#include "game/global/selections.h"
#include "game/ui/game.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "screens/tournament/tournament_view.h"
#include "support/canned_replies.h"
#include "support/journey.h"
#include "support/journey_steps.h"
#include "support/words.h"
#include "tournament/tournament_journey.h"

using namespace GlobalData;
using namespace TournamentJourney;

TEST(Tournament, TheBetReplyClosesOnlyTheBetPopUpAndAClaimOfTheRewardsRefreshesTheCoin) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    inRoundZero(game, start);
    game.open("center_pvp_elite_group_select");
    game.tap("bet" + std::to_string(4 * $extreme_groupIndex));
    game.tap("beta");
    game.server().holdNext("user.extreme_gamble");
    game.tap("bet1_btn");
    game.tap("ok");
    game.closeTopScreen();
    EXPECT_EQ(game.popUp(), "center_pvp_elite_bet");
    game.server().release();
    game.wait(1);
    game.tapAt({5, 5});
    // The match sheet is still there, now offering flowers.
    EXPECT_EQ(game.popUp(), "center_pvp_elite_bet");
    EXPECT_TRUE(game.shows("flwa"));
    game.closeTopScreen();
    game.closeTopScreen();

    // At the grant every round has been fought and the ledger holds the player's gifts.
    moveTo(game, start, 6.6);
    loadRecord(game);
    EXPECT_EQ($useExtreme["battle_info"]["battles"].size(), 31);
    EXPECT_EQ($useExtreme["grant_data"].size(), 4);
    const int gifts = $useExtreme["gifts_count"].integer();
    EXPECT_GT(gifts, 0);
    game.open("center_pvp_elite_group_select");
    EXPECT_TRUE(game.shows("fans"));
    EXPECT_FALSE(game.shows("refresh"));
    game.tap("prize");
    game.tap("close");
    game.tap("fans");
    game.closeTopScreen();
    game.tap("replay30");
    game.closeTopScreen();
    game.closeTopScreen();
    game.open("center_pvp_elite_select");
    EXPECT_TRUE(game.shows("turn1"));
    game.closeTopScreen();

    game.open("center_pvp_elite_award");
    const Value ledger = game.server().call("user.extreme_gifts")["data"];
    const std::pair<const char*, int> tabs[] = {{"battle", 0}, {"gamble", 1}, {"fans", 1}, {"audition", 2}};
    int claimed = 0;
    for (const auto& [type, tab] : tabs) {
        game.tap("tab" + std::to_string(tab));
        for (const auto& [key, state] : ledger[type].members()) {
            if (!state.looseEquals(0)) continue;
            game.tap(std::string(type) + "_" + key + "/claim");
            game.wait(1);
            closeCards(game);
            ++claimed;
            EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
            EXPECT_EQ(game.textOf("coin"), game.player()["coin"].text());
        }
    }
    EXPECT_EQ(claimed, gifts);
    EXPECT_EQ($useExtreme["gifts_count"].integer(), 0);
    for (const char* badge : {"badge0", "badge1", "badge2"}) EXPECT_FALSE(game.shows(badge));
    // The placings brought marks, dust, a piece and a hero; the fans coin; the bets gold.
    expectRecordsAgree(game);
}

TEST(Tournament, TheConfirmationsOfABetAndOfFlowersShowTheChosenNameAsWrittenBesideTheOwnZone) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    inRoundZero(game, start);
    game.open("center_pvp_elite_group_select");
    game.tap("bet" + std::to_string(4 * $extreme_groupIndex));
    // The player speaks for his own zone, whichever zone the chosen player is of.
    const std::string ownZone = "代表" + TournamentView::zoneName(game.player()["zone"]);
    std::string otherZone;
    for (const std::string& zone : $mConfig_zones.keys()) {
        if (zone != game.player()["zone"].text()) otherZone = zone;
    }
    ASSERT_FALSE(otherZone.empty());

    // Names of other players as they may be written: brackets, tags, placeholders, entities.
    // The last is long enough that a line wrapped by width would end inside the stake.
    const char* names[] = {"[GM]Rook", "<b>Bold</b>", "<font color=red>Red", "Ace@1",
                           "@0@1@2",   "&amp;Amp",    "金曜飞羽522"};
    const auto confirmationOf = [&game, &otherZone](const std::string& name, const char* opener, const char* button) {
        game.tap(opener);
        // The sheet's own entry stays as it is.
        $tempExtremeBetTeamDate = $tempExtremeBetTeamDate.clone();
        $tempExtremeBetTeamDate.set("name", name);
        $tempExtremeBetTeamDate.set("zone", otherZone);
        game.tap(button);
        const std::string shown = join(game.texts(), "\n");
        game.tap("no");
        game.closeTopScreen();
        return shown;
    };
    game.tap("beta");
    const std::string stake = game.textOf("stake1");
    game.closeTopScreen();
    for (const char* name : names) {
        const std::string bet = confirmationOf(name, "beta", "bet1_btn");
        EXPECT_TRUE(contains(bet, name)) << name << " in\n" << bet;
        EXPECT_TRUE(contains(bet, ownZone)) << bet;
        // The pop-up's own stake label is below the dialog: the dialog's figure is the one before the currency.
        EXPECT_TRUE(contains(bet, stake + "金币")) << "the stake stays whole in\n" << bet;
    }

    // Flowers are offered once the player has bet.
    game.tap("beta");
    game.tap("bet1_btn");
    game.tap("ok");
    game.wait(1);
    game.tapAt({5, 5});
    ASSERT_TRUE(game.shows("flwa"));
    game.tap("flwa");
    const std::string price = game.textOf("pack0/buy");
    game.closeTopScreen();
    for (const char* name : names) {
        const std::string flowers = confirmationOf(name, "flwa", "pack0/buy");
        EXPECT_TRUE(contains(flowers, name)) << name << " in\n" << flowers;
        EXPECT_TRUE(contains(flowers, ownZone)) << flowers;
        EXPECT_TRUE(contains(flowers, "花费" + price)) << "the cost stays whole in\n" << flowers;
    }
}

TEST(Tournament, ABetRowNamesItsRoundAndPlayerAndReadsAsLostOnlyForANoughtWhileOnlyAOnePaysTheWonFactor) {
    Journey game{Player::veteran};
    const Value zone = game.player()["zone"];
    $useExtreme = Value::object(
        {{"battle_info",
          Value::object({{"users", Value::array({Value::array({"77", zone, "Rook", Value::array()})})}})}});
    const std::string onRook = concat("|77|", zone.text());
    Value gamble = Value::object();
    for (const char* result : {"1", "0", "2"}) gamble.set(concat("2|2|", result, onRook), 0);
    gamble.set(concat("4|1|1", onRook), 1);
    gamble.set(concat("0|1|0", onRook), 0);
    {
        const CannedReplies server(Json::stringify(
            Value::object({{"user.extreme_gifts", Value::object({{"gamble", gamble}, {"fans", Value::object()}})}})));
        game.open("center_pvp_elite_award");
        game.tap("tab1");
        ASSERT_THAT(server.methods, testing::ElementsAre("user.extreme_gifts"));
    }
    const std::string shownZone = TournamentView::zoneName(zone);
    const auto textOfBet = [&](const std::string& key) { return game.textOf(concat("gamble_", key, onRook, "/info")); };
    // The quarter-finals are the round of 8 to 4, the zone in its own colour; a result of 2 is named a win, though paid
    // as a loss.
    EXPECT_EQ(textOfBet("2|2|1"), concat("押注8进4的", shownZone, "Rook获胜"));
    EXPECT_EQ(textOfBet("2|2|0"), concat("押注8进4的", shownZone, "Rook失败"));
    EXPECT_EQ(textOfBet("2|2|2"), concat("押注8进4的", shownZone, "Rook获胜"));
    EXPECT_EQ(textOfBet("0|1|0"), concat("押注32进16的", shownZone, "Rook失败"));
    // Unclaimed bets first, the later rounds first; then the claimed one.
    const auto top = [&](const std::string& key) { return game.find(concat("gamble_", key, onRook))->bounds().y; };
    EXPECT_LT(top("2|2|2"), top("0|1|0"));
    EXPECT_LT(top("0|1|0"), top("4|1|1"));
    const Rules::TournamentConfig config($mConfig_simple["extreme"]);
    const Rules::BetKey oddResult = Rules::parseBetKey(concat("2|2|2", onRook));
    EXPECT_EQ(config.payoutOf(oddResult.round, oddResult.multiple, oddResult.won), config.payoutOf(2, 2, false));
}

TEST(Tournament, TheFivePlacingsOfTheRewardsFitOnTheSmallestStageWithTheirPrizesHalfwayDownTheRow) {
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english}};
        game.open("center_pvp_elite_award");
        // The screen opens on the tab shown last in the run, which another game of this process may have left.
        game.tap("tab0");
        const DisplayObject* list = game.find("center_pvp_elite_award/rewards");
        const double listBottom = list->localToGlobal({0, list->height()}).y;
        for (const int best : {1, 2, 4, 8, 16}) {
            const auto* row = static_cast<const Container*>(game.find(concat("placing", best)));
            EXPECT_LE(row->localToGlobal({0, row->height()}).y, listBottom + 1) << best << " is cut off";
            int prizes = 0;
            for (int i = 0; i < row->numChildren(); ++i) {
                const auto* award = dynamic_cast<const Container*>(row->childAt(i));
                if (!award || award->numChildren() == 0) continue;
                const std::string prize = award->childAt(0)->name();
                if (prize != "avatar" && prize != "equip" && prize != "gold" && prize != "coin") continue;
                ++prizes;
                const Rect box = award->bounds();
                EXPECT_NEAR(box.y + box.height / 2, row->height() / 2, 1) << best << " " << prize;
            }
            EXPECT_GT(prizes, 0) << best;
        }
    }
}

TEST(Tournament, ThePrizesOfAPlacingStandEvenlySpacedThoughHeroesAndPiecesShowSmaller) {
    Journey game{Player::veteran};
    game.open("center_pvp_elite_award");
    game.tap("tab0");
    for (const int best : {1, 2, 4, 8, 16}) {
        const auto* row = static_cast<const Container*>(game.find(concat("placing", best)));
        std::vector<Rect> boxes;
        for (int i = 0; i < row->numChildren(); ++i) {
            const auto* award = dynamic_cast<const Container*>(row->childAt(i));
            // An award's box holds its icon, named for its kind.
            if (award && award->numChildren() > 0 && !award->childAt(0)->name().empty())
                boxes.push_back(award->bounds());
        }
        ASSERT_FALSE(boxes.empty()) << best;
        std::ranges::sort(boxes, {}, &Rect::x);
        // A hero's card overhangs its frame by a pixel or two; a gap left for an icon at its full size is 14 wider.
        for (size_t i = 1; i < boxes.size(); ++i)
            EXPECT_NEAR(boxes[i].x - boxes[i - 1].right(), 8, 2) << "placing " << best << ", prize " << i;
    }
}

TEST(Tournament, AFansPlaceInTheRewardsPreviewKeepsToOneLineHalfwayDownItsRow) {
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english}};
        game.open("center_pvp_elite_award");
        game.tap("tab1");
        const std::vector<DisplayObject*> places = SceneSearch::findAll("fanPlace");
        ASSERT_FALSE(places.empty()) << english;
        for (const DisplayObject* place : places) {
            const TextField* words = wordsOf(place);
            ASSERT_TRUE(words);
            EXPECT_EQ(words->layout().lines().size(), 1u) << words->shownText();
            const Rect box = place->bounds();
            EXPECT_NEAR(box.y + box.height / 2, place->parent()->height() / 2, 2) << words->shownText();
            // The preview shows heroes, pieces and dust only; every place of the world's table has one of them.
            int prizes = 0;
            for (int i = 0; i < place->parent()->numChildren(); ++i) {
                const auto* award = dynamic_cast<const Container*>(place->parent()->childAt(i));
                prizes += award && award->numChildren() > 0 && !award->childAt(0)->name().empty();
            }
            EXPECT_GT(prizes, 0) << words->shownText();
        }
    }
}

// The claim of a bet's gift whose reply is spoilt a dozen ways leaves the record of its kinds: the coins and the gold
// numbers, the attributes and the heroes records.
TEST(Tournament, ASpoiltClaimOfABetsGiftLeavesTheRecordOfItsKinds) {
    for (int seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        Journey game{Player::veteran};
        const double start = cycleStart(game);
        inRoundZero(game, start);
        betOnTheGroupsFirstMatch(game, "beta");
        game.closeTopScreen();
        game.closeTopScreen();
        moveTo(game, start, 6.6);
        loadRecord(game);
        game.open("center_pvp_elite_award");
        game.tap("tab1");
        const Value bets = game.server().call("user.extreme_gifts")["data"]["gamble"];
        ASSERT_EQ(bets.size(), 1);
        game.server().mangleNext("user.extreme_get_gift", seed);
        game.tap("gamble_" + bets.keys().front() + "/claim");
        JourneySteps::sendAgainWhatTimedOut(game);
        game.wait(1);
        closeCards(game);
        game.host().render();
        for (const char* field : {"coin", "gold", "medal", "mark", "score"}) {
            EXPECT_TRUE(game.player()[field].isNumber()) << field;
        }
        EXPECT_TRUE(game.player()["attrs"].isObject());
        for (const auto& [id, hero] : game.player()["avatars"].members()) EXPECT_TRUE(hero.isObject()) << id;
    }
}

// Flowers whose replies are spoilt: the gold, coins, VIP figures and dust keep the record's where the reply gives them
// as another kind or leaves them out, and a reward that is no award shows no card.
TEST(Tournament, SpoiltRepliesOfFlowersLeaveTheRecordOfItsKinds) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    inRoundZero(game, start);
    betOnTheGroupsFirstMatch(game, "betb");
    const char* spoilt[] = {
        R"({"gold": "<b>&x", "coin": {"x": 1}, "vip_lv": [], "vip_exp": "", "dust": 7, "rewards": {"dust": "<b>&x"}})",
        R"({"gold": [null, 7, "x"], "coin": null, "vip_lv": {}, "dust": "<b>&x", "rewards": [null, 7, "x"]})",
        R"({"gold": null, "dust": {"x": 1}, "rewards": {"x": 1}})",
        R"({})",
    };
    for (const char* data : spoilt) {
        SCOPED_TRACE(data);
        const CannedReplies server(concat(R"({"user.get_extreme_flower": )", data, "}"));
        game.tap("flwb");
        game.tap("pack0/buy");
        game.tap("ok");
        game.wait(1);
        game.host().render();
        closeCards(game);
        for (const char* field : {"gold", "coin", "vip_lv", "vip_exp"}) {
            EXPECT_TRUE(game.player()[field].isNumber()) << field << " " << game.player()[field];
        }
        EXPECT_TRUE(game.player()["attrs"]["dust"].isArray()) << game.player()["attrs"]["dust"];
        if (game.popUp() != "center_pvp_elite_group_select") game.closeTopScreen();
    }
}

// Bets whose replies are spoilt keep the record's gold where the reply gives it as another kind or leaves it out.
TEST(Tournament, SpoiltRepliesOfABetKeepTheRecordsGold) {
    Journey game{Player::veteran};
    const double start = cycleStart(game);
    inRoundZero(game, start);
    game.open("center_pvp_elite_group_select");
    for (const char* data : {R"({"gold": "<b>&x"})", R"({"gold": {"x": 1}})", R"({"gold": null})", R"({})"}) {
        SCOPED_TRACE(data);
        game.tap("bet" + std::to_string(4 * $extreme_groupIndex));
        game.tap("betb");
        const CannedReplies server(concat(R"({"user.extreme_gamble": )", data, "}"));
        game.tap("bet1_btn");
        game.tap("ok");
        game.wait(1);
        game.host().render();
        game.tapAt({5, 5});
        EXPECT_TRUE(game.player()["gold"].isNumber()) << game.player()["gold"];
        for (int i = 0; i < 3 && game.popUp() != "center_pvp_elite_group_select"; ++i) game.closeTopScreen();
    }
}
