/*
 * Plays the result screen, center_casino_result, which lists the heroes of the last draw and
 * offers another draw of the same kind. It is fed by two globals, $tempCasinoResult with the
 * heroes by key and $typeCasinoResult with the currency, which are filled by a real draw or by the
 * test itself. The screen is opened first and then told by an event to show them. The last test
 * uses no screen and hands spoilt replies straight to DrawCall for booking.
 */
#include <algorithm>

#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/main_event.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/ui/router.h"
#include "screens/shop/draw_call.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;

namespace {

constexpr int kCoinOne = 0;

int draws(int entry) {
    return $mConfig_simple["wager_avatar"][entry].integer();
}

// The order matters: the event is meant for a screen that is already open. Settling lets the list
// be built before a test measures it.
void showResult(Journey& game) {
    game.open("center_casino_result");
    $mEventDispatcher->dispatch(MainEvent::UPDATE_CASINO_RESULT);
    game.settle();
}

}  // namespace

TEST(DrawResult, ListsTheLastDrawFiveToARowAndDrawsAgainOfItsKind) {
    Journey game{Player::veteran};
    game.open("center_casino_B");
    game.tap("btn_name_casino_ten/tap");
    // The VIP card that a ten-draw can bring is waited for and tapped away before the reveal.
    game.wait(1);
    game.tapAt({5, 5});
    JourneySteps::endReveal(game);
    game.closeTopScreen();

    const std::vector<std::string> drawn = $tempCasinoResult.keys();
    // The cells are found by hero key, and the checks below reach up to drawn[5].
    ASSERT_EQ(drawn.size(), 10u);
    showResult(game);
    EXPECT_EQ(game.textOf("btn_name_back"), game.textOf("@90407"));
    EXPECT_TRUE(game.shows("@20068"));
    // Two rows of five, in the order drawn.
    const Rect first = game.find(drawn[0])->bounds();
    // Index 4 ends the first row and index 5 begins the second, so 4 shares its height with 0 and
    // 5 its left edge.
    EXPECT_EQ(game.find(drawn[4])->bounds().y, first.y);
    EXPECT_GT(game.find(drawn[5])->bounds().y, first.y);
    EXPECT_EQ(game.find(drawn[5])->bounds().x, first.x);
    EXPECT_FALSE($tempCasinoResult[drawn[0]].has("id")) << "the hand-over keeps the reply as it was";
    EXPECT_TRUE(game.shows("balance/" + game.player()["coin"].text()));
    // On a stage of the design's height the balance stands clear of the second row's levels.
    const DisplayObject* screen = game.find("center_casino_result");
    // Both boxes are measured within the screen, since bounds taken in different parents could not
    // be compared.
    const Rect level = game.find(drawn[5] + "/Lv.1")->boundsIn(screen);
    EXPECT_GE(game.find("balance")->boundsIn(screen).y, level.y + level.height);

    game.tap(drawn[2]);
    EXPECT_EQ(game.popUp(), "panel_detail_avatar");
    game.closeTopScreen();

    // Exactly the price is enough; the request names neither the bag nor a free draw.
    game.player().set("coin", draws(kCoinOne) - 1);
    game.tap("btn_name_casino_one");
    EXPECT_TRUE(game.shows("dialog"));
    game.tap("dialog/btn_name_close");
    // Counted here so that the one new call can be told from the ten-draw's.
    const int calls = static_cast<int>(game.server().calls("user.wager_avatar").size());
    // The server takes the price from its own record, so both balances are set to exactly one
    // draw.
    game.server().editPlayer(Value::object({{"coin", draws(kCoinOne)}}));
    game.player().set("coin", draws(kCoinOne));
    game.tap("btn_name_casino_one");
    const auto sent = game.server().calls("user.wager_avatar");
    ASSERT_EQ(static_cast<int>(sent.size()), calls + 1);
    EXPECT_FALSE(sent.back().params.has("avatar_len"));
    EXPECT_EQ(sent.back().params["free"], 0);
    EXPECT_EQ(sent.back().code, 0);
    EXPECT_EQ(game.screen(), "center_main");
    // The new draw replaces the ten heroes in the global instead of adding to them.
    EXPECT_EQ($tempCasinoResult.size(), 1);
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
}

// No draw has been made in this journey, so the screen opens with nothing to list and must still
// offer its way back.
TEST(DrawResult, WithoutADrawItHasNoTitleAndNothingToDrawAgainAndBackLeadsToTheDraws) {
    Journey game{Player::veteran};
    showResult(game);
    EXPECT_EQ(game.textOf("drawn"), "");
    EXPECT_FALSE(game.shows("btn_name_casino_one"));
    EXPECT_FALSE(game.shows("@20059"));
    game.tap("btn_name_back");
    EXPECT_EQ(game.screen(), "center_casino");
}

TEST(DrawResult, CentresTheHeroesOnTheStageAtAHundredForEachOfAtMostFiveInARow) {
    Journey game{Player::veteran};
    const Value owned = game.player()["avatars"];
    // The result is keyed by hero, so the largest case needs ten different ones.
    ASSERT_GE(owned.size(), 10);
    // A part of a row, one full row and two rows.
    for (const int count : {3, 5, 10}) {
        Value drawn = Value::object();
        for (const std::string& key : owned.keys()) {
            // Keeps the first heroes up to the count. They are cloned so that nothing done to the
            // result can reach the player's own heroes.
            if (drawn.size() < count) drawn.set(key, owned[key].clone());
        }
        $tempCasinoResult = drawn;
        // Set by hand, as no draw is made here to set it.
        $typeCasinoResult = "coin";
        showResult(game);
        const int columns = std::min(count, 5);
        // The cells stand in the list, which stands on the screen.
        const double left = game.find("drawn")->x();
        // On a stage 640 wide, three heroes take 300 and begin at 170. Five and ten both fill a
        // row of 500 and begin at 70.
        EXPECT_EQ(left + game.find(drawn.keys().front())->bounds().x, ($mStageWidth - columns * 100) / 2) << count;
        // Measured within the list: the last column begins at 200 for three heroes and at 400 for
        // five or ten.
        EXPECT_EQ(game.find(drawn.keys()[columns - 1])->bounds().x, (columns - 1) * 100) << count;
    }
}

// Draws whose replies are spoilt a dozen ways, their echo of the request among them, are booked as they were asked
// for and leave the record of its kinds: a count of points that was no number once showed on the draws' balance.
TEST(DrawResult, SpoiltRepliesAreBookedAsTheDrawsWereAsked) {
    Journey game{Player::veteran};
    // Even seeds draw for coin and odd ones for score, so each currency meets six of the twelve.
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        const bool coin = seed % 2 == 0;
        const Value asked = Value::object({{"wager_type", coin ? "coin" : "score"}, {"times", 1}, {"free", 0}});
        game.server().mangleNext("user.wager_avatar", seed);
        const Value reply = game.server().call("user.wager_avatar", asked);
        // A reply that does not report success is not booked, so the round has nothing to check.
        if (reply["return_code"].integer() != 0) continue;
        // Read in each round, because the coin draws booked before have lowered it.
        const double before = game.player()["coin"].number();
        // Called directly, since the request did not go through a screen that would book its
        // reply.
        DrawCall::re_wager_avatar(reply, asked);
        game.settle();
        // A score draw must leave the coins alone. A booking that took its currency from a spoilt
        // echo would fail here.
        EXPECT_EQ(game.player()["coin"].number(), coin ? before - DrawCall::priceOf(true, 1) : before);
        for (const char* field : {"coin", "score", "medal"}) EXPECT_TRUE(game.player()[field].isNumber()) << field;
        for (const auto& [key, hero] : game.player()["avatars"].members()) EXPECT_TRUE(hero.isObject()) << key;
    }
}
