/*
 * Plays the two draw pop-ups, center_casino_A paid in score and center_casino_B paid in coin,
 * against a server that keeps its own player record and a list of the calls it got. A test sets up
 * a record, opens a pop-up, taps a box and compares the request, the local record and the server's
 * record with each other. Edits of game.player() stay local and editPlayer reaches the server's
 * record, so a case that needs both to agree changes both. Rules that belong to the server alone
 * are tested by calling it without a screen.
 */
#include "core/json.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/selections.h"
#include "game/global/text_markup.h"
#include "game/ui/router.h"
#include "net/server_clock.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;

namespace {

// Positions in the wager_avatar row of the simple configuration. kBetweenGuarantees counts the
// draws between two guaranteed ones, so the guaranteed draw is the one after them.
constexpr int kCoinOne = 0, kCoinTen = 1, kScoreOne = 2, kMedalsFree = 11, kMedalsOne = 12, kMedalsTen = 13,
              kBetweenGuarantees = 14, kFreeScoreDraws = 15;
// In milliseconds, the unit of Value::date and of the server's clock.
constexpr double kDayMs = 86400000;

// Reads the table at the time of the call, so that expected prices and medals follow the loaded
// configuration.
int draws(int entry) {
    return $mConfig_simple["wager_avatar"][entry].integer();
}

/// Both free draws are a day away.
Driver::Options waitingForFreeDraws() {
    return {.prepare = [](ServerProcess& server) {
        // The configured wait is counted from this stamp, so a stamp a day ahead keeps the draw
        // from falling due for at least that day.
        const Value soon = Value::date(server.clockMs() + kDayMs);
        server.editPlayer(
            Value::object({{"attrs", Value::object({{"wager_free_score", soon}, {"wager_free_coin", soon}})}}));
    }};
}

// Run after a draw, this fails if the reply was booked wrongly, twice or not at all. Heroes are
// compared by key alone, not by what is stored under the key.
void expectSameRecord(Journey& game) {
    const Value server = game.server().player();
    for (const char* field : {"coin", "score", "medal", "vip_lv", "vip_exp"}) {
        EXPECT_EQ(game.player()[field], server[field]) << field;
    }
    EXPECT_EQ(game.player()["avatars"].keys(), server["avatars"].keys());
    EXPECT_EQ(game.player()["attrs"]["wager_coin_1_count"], server["attrs"]["wager_coin_1_count"]);
    EXPECT_EQ(game.player()["records"]["free_wager_count"], server["records"]["free_wager_count"]);
}

// Takes the newest recorded call, so a draw must have been sent before.
Value lastDraw(Journey& game) {
    return game.server().calls("user.wager_avatar").back().params;
}

}  // namespace

// The veteran's free gem draw is due from the start, so no waiting options are given here. The
// free draw must leave the coins alone and the ten-draw must take its price.
TEST(DrawPopUps, AFreeGemDrawRevealsItsHeroAndAPaidTenDrawPaysAndReopensThePopUp) {
    Journey game{Player::veteran};
    game.open("center_casino_B");
    // A plain copy of a Value shares its contents with the record, so only a clone keeps the
    // amounts from before the draws.
    const Value before = game.player().clone();
    EXPECT_TRUE(game.shows("btn_name_casino_one/free"));
    EXPECT_FALSE(game.shows("btn_name_casino_one/price"));

    game.tap("btn_name_casino_one/tap");
    EXPECT_EQ(lastDraw(game)["free"], 1);
    EXPECT_EQ(game.popUp(), "") << "the pop-up closes on the reply";
    EXPECT_EQ(game.player()["medal"].integer(), before["medal"].integer() + draws(kMedalsFree));
    EXPECT_EQ(game.player()["coin"], before["coin"]);
    EXPECT_EQ($typeCasinoResult, "coin");
    // Asserted, because the next line takes the first key.
    ASSERT_EQ($tempCasinoResult.size(), 1);
    EXPECT_TRUE(game.player()["avatars"].has($tempCasinoResult.keys()[0]));
    expectSameRecord(game);
    JourneySteps::endReveal(game);
    EXPECT_EQ(game.popUp(), "") << "a free draw leads back to the shop, not to its pop-up";

    game.open("center_casino_B");
    EXPECT_TRUE(game.shows("btn_name_casino_one/countdown"));
    EXPECT_TRUE(game.shows("btn_name_casino_one/price"));
    // Read between the draws, as the free one has already added its medals. The coins need no
    // second reading, since they have not changed since the start.
    const int medals = game.player()["medal"].integer();
    const double vipExp = game.player()["vip_exp"].number();
    game.tap("btn_name_casino_ten/tap");
    EXPECT_EQ(lastDraw(game)["times"], 10);
    EXPECT_EQ(game.player()["coin"].integer(), before["coin"].integer() - draws(kCoinTen));
    EXPECT_EQ(game.player()["medal"].integer(), medals + draws(kMedalsTen));
    EXPECT_GT(game.player()["vip_exp"].number(), vipExp);
    EXPECT_EQ($tempCasinoResult.size(), 10);
    expectSameRecord(game);
    // Ten draws' gems raise the VIP level, whose card comes first.
    EXPECT_GT(game.player()["vip_lv"].integer(), before["vip_lv"].integer());
    // The wait lets the card come up and the tap in the corner puts it away. Only then can the
    // reveal be run to its end.
    game.wait(1);
    game.tapAt({5, 5});
    JourneySteps::endReveal(game);
    EXPECT_EQ(game.popUp(), "center_casino_B");
}

// Takes one box through its three states: counting down, free, and paid because the day's free
// draws are used. Twice the local record is made to differ from the server's, once to be refused
// and once to be corrected.
TEST(DrawPopUps, AFriendshipDrawIsFreeOnlyWhileTheDayAllowsItAndTakesTheServersCount) {
    Journey game{Player::veteran, waitingForFreeDraws()};
    // A few seconds from due: the countdown turns into the free marker, and the price goes.
    game.player()["attrs"].set("wager_free_score", Value::date((SendAndSelect::$systemTimer_nowSecond + 3 -
                                                                $mConfig_simple["wager_free"][0].number() * 60) *
                                                               1000));
    game.open("center_casino_A");
    EXPECT_TRUE(game.shows("btn_name_casino_one/countdown"));
    EXPECT_TRUE(game.shows("btn_name_casino_one/price"));
    // The stamp was set to leave 3 seconds: with a wait of 10 minutes it would lie 597 seconds
    // back. Four seconds carry the countdown past its end.
    game.wait(4);
    EXPECT_TRUE(game.shows("btn_name_casino_one/@90441"));
    EXPECT_FALSE(game.shows("btn_name_casino_one/price"));

    // The server still waits a day, so it refuses; nothing changes here.
    game.tap("btn_name_casino_one/tap");
    // The local record says the draw is due, so the request goes out as a free one and the refusal
    // comes from the server.
    EXPECT_EQ(lastDraw(game)["free"], 1);
    EXPECT_EQ(game.server().calls("user.wager_avatar").back().code, 72902);
    game.tapAt({5, 5});
    EXPECT_EQ(game.popUp(), "center_casino_A");

    // With the day's free draws used, the box says so in grey, keeps its price and sells a paid draw.
    game.closeTopScreen();
    // Both sides get the used-up count, since expectSameRecord compares it after the paid draw.
    game.player()["records"].set("free_wager_count", draws(kFreeScoreDraws));
    game.server().editPlayer(Json::parse(R"({"records": {"free_wager_count": 5}})"));
    game.open("center_casino_A");
    EXPECT_TRUE(game.shows("btn_name_casino_one/@90437"));
    EXPECT_TRUE(game.shows("btn_name_casino_one/price"));
    EXPECT_FALSE(game.shows("btn_name_casino_one/countdown"));
    // A local count that went astray is set right by the server's.
    game.player().set("score", game.player()["score"].number() + 7);
    // The local score is 7 too high at this point. If the price were merely subtracted from it,
    // the 7 would remain and expectSameRecord would fail.
    game.tap("btn_name_casino_one/tap");
    EXPECT_EQ(lastDraw(game)["free"], 0);
    EXPECT_EQ($typeCasinoResult, "score");
    expectSameRecord(game);
    JourneySteps::endReveal(game);
    EXPECT_EQ(game.popUp(), "center_casino_A");
}

// The free draws are put off because a due one would cost nothing and so never meet the check of
// the balance.
TEST(DrawPopUps, NeitherPopUpSendsWhatTheBagOrTheBalanceCannotTake) {
    Journey game{Player::veteran, waitingForFreeDraws()};
    // One below the price is the highest balance that must be refused.
    game.player().set("score", draws(kScoreOne) - 1);
    game.open("center_casino_A");
    game.tap("btn_name_casino_one/tap");
    EXPECT_TRUE(game.shows("@90013"));
    game.tapAt({5, 5});
    game.closeTopScreen();

    game.player().set("coin", draws(kCoinOne) - 1);
    game.open("center_casino_B");
    game.tap("btn_name_casino_one/tap");
    EXPECT_TRUE(game.shows("dialog")) << "the way to buy gems";
    game.tap("dialog/btn_name_close");
    game.closeTopScreen();

    // A bag whose size equals the number of heroes held has no room left. The balances are still
    // too low from above, so this also shows that the full bag is reported ahead of the price.
    game.player()["attrs"].set("avatar_len", game.player()["avatars"].size());
    for (const char* popUp : {"center_casino_A", "center_casino_B"}) {
        game.open(popUp);
        game.tap("btn_name_casino_ten/tap");
        EXPECT_TRUE(game.shows("@90030")) << popUp;
        game.tap("dialog/btn_name_close");
        game.closeTopScreen();
    }
    // Stands for all the refusals above: they were made by the client, with nothing sent.
    EXPECT_TRUE(game.server().calls("user.wager_avatar").empty());
}

TEST(DrawPopUps, TheGemPopUpCountsTheSingleDrawsToTheGuaranteeAndShowsTheMedals) {
    Journey game{Player::veteran};
    struct Case {
        int between;
        int made;
        std::string line;
    };
    const auto rounds = [](int left) { return Tools::clearString(GlobalLanguageStr::getLanguageStr(90426, left)); };
    const std::string given = GlobalLanguageStr::getLanguageStr(90445);
    // With 9 between, a round is 10 draws: 3 made leave 7, and 11 made are one into the next round
    // and leave 9. A round just completed, at 10, shows the other text, while 0 made counts as a
    // round not yet begun. With 0 between, a round is a single draw.
    const Case cases[] = {{9, 0, rounds(10)}, {9, 3, rounds(7)}, {9, 9, rounds(1)}, {9, 10, given},
                          {9, 11, rounds(9)}, {0, 1, given},     {0, 0, rounds(1)}};
    for (const auto& [between, made, line] : cases) {
        // The table and the count are changed while the pop-up is closed, and the opening that
        // follows must show both.
        $mConfig_simple["wager_avatar"].set(kBetweenGuarantees, between);
        game.player()["attrs"].set("wager_coin_1_count", made);
        game.open("center_casino_B");
        EXPECT_EQ(game.textOf("guarantee"), line) << between << " " << made;
        game.closeTopScreen();
    }

    // 25 medals for ten draws are 2.5 a draw and are shown as that factor. One medal a draw,
    // whether 1 for one or 10 for ten, shows no factor.
    $mConfig_simple["wager_avatar"].set(kMedalsTen, 25);
    $mConfig_simple["wager_avatar"].set(kMedalsOne, 1);
    game.open("center_casino_B");
    EXPECT_TRUE(game.shows("btn_name_casino_ten/medals/×2.5"));
    EXPECT_FALSE(game.shows("btn_name_casino_one/medals"));
    game.closeTopScreen();
    $mConfig_simple["wager_avatar"].set(kMedalsTen, 10);
    game.open("center_casino_B");
    EXPECT_FALSE(game.shows("btn_name_casino_ten/medals"));

    // Gems bought meanwhile show at once.
    game.player().set("coin", 123456);
    // Setting the coins does not redraw the open pop-up by itself here; the event announces the
    // change.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_CASION_COIN);
    game.settle();
    EXPECT_TRUE(game.shows("balance/123456"));
}

TEST(DrawPopUps, WithoutAFestivalOnlyTheFriendshipPopUpSaysThatNoneRuns) {
    Journey game{Player::veteran};
    // Emptied after the journey has begun and before a pop-up opens, so that neither a festival
    // nor a cycle can run.
    $mConfig_wager_festival = Value::object();
    $mConfig_ploy_cycle = Value::object();
    game.open("center_casino_A");
    EXPECT_TRUE(game.shows("festival/@20490"));
    game.closeTopScreen();
    game.open("center_casino_B");
    // The box is still there, so the absent text below is not due to an absent box.
    EXPECT_TRUE(game.shows("festival"));
    EXPECT_FALSE(game.shows("@20490"));
}

// Calls the server directly, which allows requests that the screens would not send.
TEST(DrawPopUps, TheServerGuaranteesItsHeroAndKeepsToTheRules) {
    Journey game{Player::veteran, waitingForFreeDraws()};
    ServerProcess& server = game.server();
    server.editPlayer(Json::parse(R"({"coin": 100000})"));
    // The request must name the number of heroes held, and a wrong number is refused further down.
    // It is read afresh for each call because the draws add heroes.
    const auto draw = [&](const char* type, int times, int free) {
        return server.call("user.wager_avatar", Value::object({{"wager_type", type},
                                                               {"times", times},
                                                               {"free", free},
                                                               {"avatar_len", server.player()["avatars"].size()}}));
    };
    // The stars are the digit just before the first bar of a hero's key, so a key with "5|" in it
    // gives 5. The key must contain a bar with a digit before it.
    const auto starsOf = [](const std::string& key) { return key[key.find('|') - 1] - '0'; };
    // Taken from the server's table, as the server draws by it. With 9 between, the tenth draw is
    // the guaranteed one.
    const int round = server.tables()["system_simple"]["wager_avatar"][kBetweenGuarantees].integer() + 1;
    for (int i = 1; i <= round; ++i) {
        const Value reply = draw("coin", 1, 0);
        ASSERT_EQ(reply["return_code"], 0) << i;
        if (i == round) {
            EXPECT_GE(starsOf(reply["data"]["new_avatars"].keys()[0]), 5);
        }
    }
    const Value ten = draw("coin", 10, 0);
    ASSERT_EQ(ten["return_code"], 0);
    const std::vector<std::string> drawn = ten["data"]["new_avatars"].keys();
    ASSERT_EQ(drawn.size(), 10u);
    EXPECT_GE(starsOf(drawn.back()), 4) << "the last of ten";

    EXPECT_EQ(draw("coin", 1, 1)["return_code"], 72902) << "not due";
    // This draw is not due either, yet the answer differs from the one above: the number of draws
    // is checked before the wait.
    EXPECT_EQ(draw("coin", 10, 1)["return_code"], 72001) << "a free draw is a single one";
    // Built by hand, since the helper would fill in the right number of heroes.
    const Value wrongCount = server.call(
        "user.wager_avatar", Value::object({{"wager_type", "score"}, {"times", 1}, {"free", 0}, {"avatar_len", 1}}));
    EXPECT_EQ(wrongCount["return_code"], 72001);
    server.editPlayer(Json::parse(R"({"score": 0})"));
    EXPECT_EQ(draw("score", 1, 0)["return_code"], 72901);
}

// On the draw screen the box itself makes a due free draw, without a second tap inside the pop-up.
TEST(DrawScreen, ADueFreeDrawIsMadeAtOnceAndLeavesItsPopUpOpen) {
    Journey game{Player::veteran};
    game.open("center_casino");
    const int medals = game.player()["medal"].integer();
    game.tap("btn_name_casino_B");
    EXPECT_EQ(lastDraw(game)["free"], 1);
    EXPECT_EQ(game.popUp(), "center_casino_B");
    EXPECT_EQ(game.player()["medal"].integer(), medals + draws(kMedalsFree));
    expectSameRecord(game);
    JourneySteps::endReveal(game);
    EXPECT_EQ(game.popUp(), "center_casino_B");
    game.tap("center_casino_B/close");

    // Not due now: the pop-up opens and shows its compact price box.
    game.open("center_casino");
    game.tap("btn_name_casino_B");
    EXPECT_EQ(game.popUp(), "center_casino_B");
    // The compact form has no separate tap area, so its button is tapped by its bare name below.
    EXPECT_FALSE(game.shows("btn_name_casino_one/tap"));
    EXPECT_TRUE(game.shows("center_casino_B/balance"));
    const int coin = game.player()["coin"].integer();
    game.tap("btn_name_casino_one");
    EXPECT_EQ(game.player()["coin"].integer(), coin - draws(kCoinOne));
    expectSameRecord(game);
}

// The expected top grows with the stage, from 85 at a height of 960 to 102 at 1136, so a fixed
// position would fail the second case.
TEST(DrawPopUps, TheCompactPriceBoxStandsAtItsHeightOfTheCentreAreaOnEveryStage) {
    // 85 of the design's 850 high centre area, on a stage of the design's height and on a taller one.
    const struct {
        int stage;
        double top;
    } cases[] = {{960, 85}, {1136, 102}};
    for (const auto& one : cases) {
        Journey game{Player::veteran, {.height = one.stage}};
        game.open("center_casino_B");
        // The draw screen sends this event when it opens the pop-up. Sent by hand here, it brings
        // up the compact form without a visit to that screen.
        $mEventDispatcher->dispatch(MainEvent::UPDATE_CASINO_B);
        game.settle();
        const DisplayObject* box = game.find("center_casino_B/tariff");
        ASSERT_NE(box, nullptr) << one.stage;
        EXPECT_EQ(box->y(), one.top) << one.stage;
        EXPECT_LT(box->y(), game.find("center_casino_B/balance")->y()) << one.stage;
    }
}
