/*
 * Checks the card gamble: the rules for its stake and window, then rounds played on the tab. A
 * round takes the stake, sends the gamble, deals the payout as five digits and ends with an award
 * card and a new report in the ticker. The helpers work the payout out of the change in coins and
 * read the digits back from the scene, so the tests can set one against the other. The remaining
 * journeys break the round at different points: too few coins, a refusal, a late or lost reply, a
 * closed tab and spoilt figures.
 */
#include <fmt/format.h>

#include "core/clock.h"
#include "events/events_journey.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "rules/top_up_events.h"
#include "support/canned_replies.h"

namespace {

constexpr double kDayMs = Clock::kDayMs;

// The window is seven days long, and the first number of a row is the stake of that round: 20 for
// the first, 50 for the second.
Value gambleConfig() {
    return Value::object(
        {{"days", 7},
         {"return_coin", Value::object({{"1", Value::array({20, 20, 60})}, {"2", Value::array({50, 40, 120})}})}});
}

// The window counts from "add_time", and "gamble_index" is the number of rounds already played, so
// 0 leads to row "1".
Value recordOf(double addTime, int played) {
    return Value::object({{"add_time", Value::date(addTime)}, {"attrs", Value::object({{"gamble_index", played}})}});
}

/// The digits that the cards on the table show, left to right.
std::string dealtDigits(EventsJourney& game) {
    // A position without a card adds nothing, so an empty table gives an empty string and differs
    // from a payout of nothing, which gives "00000".
    std::string digits;
    for (int position = 0; position < 5; ++position) {
        for (char digit = '0'; digit <= '9'; ++digit) {
            if (game.shows(fmt::format("cards/card{}digit{}", position, digit))) digits += digit;
        }
    }
    return digits;
}

/// Plays one round from the button, through the shuffle, the deal and the pause, to the award card.
double playRound(EventsJourney& game) {
    const double coinBefore = game.player()["coin"].number();
    // The stake has to be read before the tap, since the round raises "gamble_index" and with it
    // the coming stake.
    const double stake =
        Rules::gambleState(GlobalData::$mConfig_ploy_system_simple["gamble"], game.player(), game.server().clockMs())
            .stake;
    game.tap("play");
    game.wait(2);
    // The change in coins is the payout less the stake, so adding the stake gives the payout: from
    // 500 coins to 540 with a stake of 20 means 60. It needs coins that are a number before and
    // after.
    return game.player()["coin"].number() - coinBefore + stake;
}

}  // namespace

TEST(GambleRules, TheComingStakeAndTheWindowFollowTheRecord) {
    const double start = 100 * kDayMs;
    struct Case {
        double now;
        int played;
        bool open;
        double stake;
    };
    // The window takes in its first millisecond and leaves out the one seven days later. Once both
    // rows are played it is closed although days remain, and the stake stays at the last row's 50.
    for (const Case& c :
         {Case{start, 0, true, 20}, Case{start + 7 * kDayMs - 1, 1, true, 50}, Case{start + 7 * kDayMs, 0, false, 20},
          Case{start - 1, 0, false, 20}, Case{start + kDayMs, 2, false, 50}}) {
        const Rules::GambleState state = Rules::gambleState(gambleConfig(), recordOf(start, c.played), c.now);
        EXPECT_EQ(state.open, c.open) << c.now - start << " " << c.played;
        EXPECT_EQ(state.stake, c.stake) << c.played;
    }
    // One of the seven days has passed, so six days of 86400 seconds are left.
    EXPECT_EQ(Rules::gambleState(gambleConfig(), recordOf(start, 0), start + kDayMs).secondsLeft, 6 * 86400);
}

TEST(Gamble, ANewAccountGamblesUntilTheButtonGreysWithFiveCardsAndTheTickerEachTime) {
    // A VIP earns experience from the stakes, which the client credits as the server does.
    EventsJourney game{Player::beginner,
                       {.record = Value::object({{"coin", 5000}, {"vip_lv", 1}, {"vip_time", Value::date(4e12)}})}};
    game.openTab("gamble");
    ASSERT_TRUE(game.shows("play"));
    const double vipExp = game.player()["vip_exp"].number();
    EXPECT_EQ(game.server().calls("user.get_gamble_reports").size(), 1u);
    // There is one round for each row of the config, so the loop plays until the rows run out.
    const int rounds = GlobalData::$mConfig_ploy_system_simple["gamble"]["return_coin"].size();
    for (int round = 1; round <= rounds; ++round) {
        const double payout = playRound(game);
        // The payout is padded to the five cards, so 60 is dealt as "00060".
        EXPECT_EQ(dealtDigits(game), fmt::format("{:05d}", static_cast<int>(payout))) << round;
        // The payout's card, and a new VIP level's where the stake reached one.
        EXPECT_GE(game.dismissAwardCards(), 1) << round;
        // Building the tab asked for the reports once, and each round asks once more.
        EXPECT_EQ(game.server().calls("user.get_gamble_reports").size(), 1u + round);
        EXPECT_EQ(GlobalData::$gambleReportArr.size(), round);
        game.expectSameRecord();
    }
    EXPECT_FALSE(game.shows("stake"));
    EXPECT_EQ(game.player()["attrs"]["gamble_index"], rounds);
    // The account began at level 1, so the right side is the same sum of experience and level
    // before the rounds. Adding them lets a rise in either figure count.
    EXPECT_GT(game.player()["vip_exp"].number() + game.player()["vip_lv"].number(), vipExp + 1);
    game.tap("play");
    EXPECT_TRUE(game.shows("@90147"));
    // The tap on the greyed button only brings the message; the number of gambles sent stays that
    // of the rounds.
    EXPECT_EQ(game.server().calls("user.gamble").size(), static_cast<std::size_t>(rounds));
}

TEST(Gamble, TheStakeTheRecordCannotPayLeadsToTheCoinsAndSendsNothing) {
    // One coin short of the first stake of 20, the closest case that must be turned away.
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 19}})}};
    game.openTab("gamble");
    EXPECT_LE(game.find("bubble")->boundsIn(nullptr).right(), GlobalData::$mStageWidth)
        << "the dealer's bubble is whole";
    game.tap("play");
    // Either of two messages may ask for the coins; both name the stake.
    EXPECT_TRUE(game.says(90051, 20) || game.says(90059, 20));
    EXPECT_TRUE(game.server().calls("user.gamble").empty());
}

TEST(Gamble, PlayersNamesInTheReportsAreShownAsWritten) {
    // The name holds a tag, brackets, an @ word and a placeholder, all of which the texts could
    // take as markup or fill in.
    const std::string name = "<b>[@coin]</b>@0";
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 500}, {"name", name}})}};
    game.openTab("gamble");
    playRound(game);
    game.dismissAwardCards();
    ASSERT_EQ(GlobalData::$gambleReportArr.size(), 1);
    // The report comes from the player's own round, and its text may hold more than the name, so a
    // part of any text is enough.
    bool shown = false;
    for (const std::string& text : game.texts()) shown = shown || text.find(name) != std::string::npos;
    EXPECT_TRUE(shown) << "the name is shown as it was written";
}

TEST(Gamble, ARefusedGambleGivesTheTouchesBackAndChangesNothing) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 500}})}};
    game.openTab("gamble");
    // A clone, because the record is a live value that the round would change together with a
    // plain reference to it.
    const Value before = game.player().clone();
    game.server().refuseNext("user.gamble", 72009);
    game.tap("play");
    // Closes the refusal's message, which would otherwise stay over the button for the next round.
    game.tapAt({5, 5});
    game.settle();
    EXPECT_EQ(game.player()["coin"], before["coin"]);
    EXPECT_EQ(game.player()["attrs"]["gamble_index"], 0);
    // The scene takes touches again: the next gamble goes through.
    playRound(game);
    game.dismissAwardCards();
    EXPECT_EQ(game.player()["attrs"]["gamble_index"], 1);
    game.expectSameRecord();
}

TEST(Gamble, AGambleThatGetsNoAnswerCanBeSentAgainWhileTheSceneIsLocked) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 500}})}};
    game.openTab("gamble");
    // The reply is held so that the request runs out of time after a minute; the wait of 61
    // seconds goes just past that.
    game.server().holdNext("user.gamble");
    game.quickTap("play");
    game.wait(61);
    ASSERT_TRUE(game.shows("@20183")) << "the request is offered again";
    game.tap("ok");
    game.server().release();
    game.wait(2);
    game.settle();
    EXPECT_EQ(game.server().calls("user.gamble").size(), 2u) << "the offer was taken under the lock";
    game.dismissAwardCards();
    // The gamble was sent twice but counts as one round, and the equal records show that the stake
    // was not taken twice.
    EXPECT_EQ(game.player()["attrs"]["gamble_index"], 1);
    game.expectSameRecord();
}

TEST(Gamble, AReplyAfterTheTabHasGoneStillPaysAndGivesTheTouchesBack) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 500}})}};
    game.openTab("gamble");
    game.server().holdNext("user.gamble");
    game.quickTap("play");
    game.wait(0.5);
    // The tab goes while its reply is still held, so the reply has to reach the record without the
    // scene that asked for it.
    game.closeTopScreen();
    game.server().release();
    game.settle();
    EXPECT_EQ(game.player()["attrs"]["gamble_index"], 1);
    game.expectSameRecord();
    game.openTab("gamble");
    // The first round was counted, so the newly built tab offers the second row's stake.
    EXPECT_TRUE(game.shows("stake/50")) << "the next gamble's stake";
}

TEST(Gamble, WithADealerPictureTheCardsComeAtOnceAndTheCardAPauseLater) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 500}})}};
    // Set before the tab is opened, since the tab is built with the dealer's picture or without
    // it.
    GlobalData::$mConfig_client.set("gamble_avatar", "UI_fund_avatar_0_0000");
    game.openTab("gamble");
    game.quickTap("play");
    // The first card of five shows 0 for a payout below 10000, so its appearance marks the start
    // of the pause. The award card must then come between 0.4 and 0.7 seconds later.
    game.waitFor("cards/card0digit0", 5);
    game.wait(0.4);
    EXPECT_EQ(game.tree().find("PanelAwardTips"), std::string::npos) << "the pause lasts 31 frames";
    game.wait(0.3);
    EXPECT_NE(game.tree().find("PanelAwardTips"), std::string::npos);
    game.dismissAwardCards();
    game.expectSameRecord();
}

// A reply whose coins are spoilt says nothing of the payout: the record keeps the coins that it had less the stake,
// never a number that is none, and the cards deal a payout of nothing.
TEST(Gamble, ASpoiltReplyTakesOnlyTheStakeAndDealsNothing) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 5000}})}};
    game.openTab("gamble");
    const double coinBefore = game.player()["coin"].number();
    const double stake =
        Rules::gambleState(GlobalData::$mConfig_ploy_system_simple["gamble"], game.player(), game.server().clockMs())
            .stake;
    // The seed spoils the reply's coins into an empty object.
    game.server().mangleNext("user.gamble", 2);
    game.tap("play");
    game.wait(2);
    // A payout taken from the spoilt coins would be no number, so only the stake, known before the
    // reply, may be subtracted.
    EXPECT_EQ(game.player()["coin"].number(), coinBefore - stake);
    EXPECT_EQ(dealtDigits(game), "00000");
}

// So does every other spoilt total, a figure of no number or an infinite one among them.
TEST(Gamble, EverySpoiltTotalTakesOnlyTheStakeAndDealsNothing) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 5000}})}};
    game.openTab("gamble");
    for (const Value& figure : spoiltFigures()) {
        SCOPED_TRACE(figure.text());
        // Puts the client back to the first round; otherwise the rows would run out after a few
        // figures and the button would send nothing.
        game.player()["attrs"].set("gamble_index", 0);
        const double coinBefore = game.player()["coin"].number();
        const double stake = Rules::gambleState(GlobalData::$mConfig_ploy_system_simple["gamble"], game.player(),
                                                game.server().clockMs())
                                 .stake;
        // Lives for one turn of the loop, so that the next figure gets a canned reply of its own.
        const CannedReplies server(Value::object({{"user.gamble", figure}}));
        game.tap("play");
        game.wait(2);
        EXPECT_EQ(game.player()["coin"].number(), coinBefore - stake);
        EXPECT_EQ(dealtDigits(game), "00000");
        // The card of this round would catch the next turn's tap on the button.
        game.dismissAwardCards();
    }
}

// Coins that an earlier spoilt reply left as no number make the payout unknown: the cards deal nothing, and the
// reply's coins are kept.
TEST(Gamble, CoinsThatAreNoNumberBeforeTheRoundDealNothing) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 5000}})}};
    game.openTab("gamble");
    // Only the client's coins are spoilt; the server still has its own number and answers with a
    // proper total. Taking that total over makes the two records equal again at the end.
    game.player().set("coin", "<b>&x");
    game.tap("play");
    game.wait(2);
    EXPECT_EQ(dealtDigits(game), "00000");
    game.dismissAwardCards();
    game.expectSameRecord();
}

TEST(Gamble, TheTickerSaysNobodyHasPlayedUntilTheFirstResultComes) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 500}})}};
    game.openTab("gamble");
    // The reports start empty for this journey; a report already there would hide the line under
    // test.
    ASSERT_TRUE(GlobalData::$gambleReportArr.empty());
    EXPECT_TRUE(game.shows("noReports"));
    EXPECT_TRUE(game.shows("@98190"));
    playRound(game);
    game.dismissAwardCards();
    ASSERT_EQ(GlobalData::$gambleReportArr.size(), 1);
    EXPECT_FALSE(game.shows("noReports"));
}
