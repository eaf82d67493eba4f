/*
 * Plays the sea tab, where a player collects a box or key each day, trades them for one another
 * and opens a box for a gift. Most tests open the tab with a prepared stock, act through its
 * buttons and compare the counts and the ticker with what the server holds. The refusals are
 * tested on the server alone, without the screen. The last tests delay or spoil replies, or break
 * the client's own count, to see that cards still come up and the record keeps its form.
 */
#include "core/json.h"
#include "core/strings.h"
#include "game/global/language.h"
#include "rules/player_record.h"
#include "support/journey_steps.h"
#include "wilds/wild_journey.h"

using GlobalLanguageStr::getLanguageStr;

using namespace WildJourney;

namespace {

// Builds a partial player record with nothing but the two counts, nested as the record nests them,
// for use as a starting state, a server edit or a source of the box_key part.
Value boxesAndKeys(int boxes, int keys) {
    return Value::object(
        {{"attrs", Value::object({{"box_key", Value::object({{"box", Value::object({{"num", boxes}})},
                                                             {"key", Value::object({{"num", keys}})}})}})}});
}

}  // namespace

TEST(WildSea, APlayerCollectsABoxTradesBoxesForAKeyAndOpensOneForCardsAndATickerLine) {
    Journey game{Player::veteran, looked({.record = boxesAndKeys(2, 0)})};
    openTab(game, "box_key");
    ASSERT_TRUE(game.shows("content_box_key"));
    EXPECT_TRUE(game.shows("boxKeyGet")) << "a box day, and none collected yet";
    EXPECT_TRUE(game.shows("@20441"));
    shot(game, "sea_collect");

    // The stock goes from 2 boxes to 3, which the trade below depends on.
    game.tap("boxKeyGet");
    EXPECT_EQ(game.player()["attrs"]["box_key"]["box"]["num"], 3);
    EXPECT_TRUE(showsAwardCard(game));
    closeCards(game);
    EXPECT_FALSE(game.shows("boxKeyGet")) << "once a day";
    EXPECT_FALSE(game.shows("boxKeyOpen")) << "no key";

    game.tap("boxKeyExchange");
    ASSERT_TRUE(game.shows("boxKeyTrade"));
    shot(game, "sea_trade");
    // Three keys are asked for and none is held, so the client itself answers with a message. The
    // empty call list below proves that the server was not troubled.
    game.tap("boxKeyTradeKeys");
    EXPECT_TRUE(game.shows(getLanguageStr(MessageId{90189}, 3, getLanguageStr(MessageId{90187}))))
        << "too few keys: nothing is sent";
    game.tapAt({5, 5});
    game.settle();
    EXPECT_TRUE(game.server().calls("user.box_key_exchange").empty());
    // A key costs two boxes: 3 - 2 leaves the one shown as held.
    game.tap("boxKeyTradeBoxes");
    EXPECT_EQ(game.player()["attrs"]["box_key"]["key"]["num"], 1);
    EXPECT_EQ(game.textOf("boxKeyHeldBoxes"), "×1");
    game.tapAt({5, 5});
    game.settle();
    EXPECT_TRUE(game.shows("boxKeyTrade")) << "the trade stays open";
    game.tap("boxKeyTradeClose");
    game.settle();

    // The opening button appears only now, as it needs a key as well as a box.
    ASSERT_TRUE(game.shows("boxKeyOpen"));
    game.tap("boxKeyOpen");
    EXPECT_TRUE(game.shows("boxKeyOpening"));
    EXPECT_FALSE(showsAwardCard(game)) << "the gift waits for the box to open";
    // The box takes about a second to open, and the card may not come before that; hence the check
    // before the wait and the one after it.
    game.wait(1.2);
    game.settle();
    EXPECT_TRUE(showsAwardCard(game));
    shot(game, "sea_gift");
    closeCards(game);
    const std::string name = game.player()["name"].text();
    EXPECT_TRUE(std::ranges::any_of(game.texts(), [&](const std::string& text) {
        return text.find(name) != text.npos;
    })) << "the ticker names the player";
    expectSameRecord(game, {"gold", "coin"}, {"box_key", "dust", "dn_stone", "culture_book"});
}

TEST(WildSea, TheTickerShowsNamesAsTheyAreWritten) {
    Journey game{Player::veteran, looked()};
    // Tags, brackets, an @ reference and braces in one name, so that whichever of them is read as
    // markup makes the search fail. The literal sent to the server below has to stay the same as
    // this one.
    const std::string odd = "<b>[Sly]</b>@1{x}";
    game.server().editPlayer(Json::parse(R"({"name": "<b>[Sly]</b>@1{x}"})"));
    // The box is opened on the server before the tab is, so the line is already waiting when the
    // ticker first fills.
    ASSERT_EQ(game.server().call("user.box_key_gift")["return_code"], 0);
    openTab(game, "box_key");
    game.wait(1);
    EXPECT_TRUE(std::ranges::any_of(game.texts(), [&](const std::string& text) { return text.find(odd) != text.npos; }))
        << "the name is text, not markup";
}

TEST(WildSea, OthersOpenBoxesTooAndTheTickerNamesThem) {
    Journey game{Player::veteran, looked()};
    // Another player's opening, made in this player's zone; the answer names the opener by uid,
    // and the name is then read from that player's record.
    const Value opened = game.server().act("open_a_box", {}, game.player()["zone"].text());
    ASSERT_EQ(opened["code"], 0) << Json::stringify(opened);
    const std::string opener = game.server().player(opened["uid"].text())["name"].text();
    // An empty name would be found in every text and let the last check pass for nothing.
    ASSERT_FALSE(opener.empty());
    openTab(game, "box_key");
    game.wait(1);
    EXPECT_TRUE(std::ranges::any_of(game.texts(), [&](const std::string& text) {
        return text.find(opener) != text.npos;
    })) << opener;
}

TEST(WildSea, TheServerRefusesWhatTheRulesForbid) {
    Journey game{Player::veteran, looked({.record = boxesAndKeys(1, 0)})};
    ServerProcess& server = game.server();
    const auto code = [&](std::string_view method, const Value& params = Value::object()) {
        return server.call(method, params)["return_code"].integer();
    };
    // The day decides what can be collected, whatever the call asks for.
    EXPECT_NE(code("user.get_box_key", Value::object({{"what", "key"}})), 0) << "a day of boxes";
    EXPECT_EQ(code("user.get_box_key", Value::object({{"what", "box"}})), 0);
    EXPECT_NE(code("user.get_box_key", Value::object({{"what", "box"}})), 0) << "once a day";
    EXPECT_NE(code("user.box_key_gift"), 0) << "no key";
    // One box at the start and one just collected make the two that a key costs. None is left, so
    // the same trade is refused right after.
    EXPECT_EQ(code("user.box_key_exchange", Value::object({{"what", "box"}})), 0);
    EXPECT_NE(code("user.box_key_exchange", Value::object({{"what", "box"}})), 0) << "no boxes left";
    EXPECT_EQ(code("user.sign_in"), 0);
    EXPECT_NE(code("user.sign_in"), 0) << "once a day";
    EXPECT_NE(code("user.sign_reward"), 0) << "the streak is not complete";
    EXPECT_NE(code("user.expedition", Value::object({{"aids", Value::array({"A_1001_5|27"})}})), 0) << "in the team";
    EXPECT_NE(code("user.expedition", Value::object({{"aids", Value::array({"A_1035_3|4"})}})), 0) << "three stars";
    // The day after the start is a Wednesday, which the closed expedition below depends on;
    // another starting date would change the reason for the refusal.
    server.advanceClock(Clock::kDayMs);
    EXPECT_NE(code("user.expedition", Value::object({{"aids", Value::array({"A_1029_4|36"})}})), 0)
        << "closed on Wednesdays";
}

TEST(WildSea, TheCollectionsCardCountsWhatItAddsToTheBoxesHeldWhenItIsAnswered) {
    Journey game{Player::veteran, looked({.record = boxesAndKeys(2, 0)})};
    openTab(game, "box_key");
    ASSERT_TRUE(game.shows("boxKeyGet"));
    // Two boxes won elsewhere reach the client while the collection is on its way.
    game.server().editPlayer(boxesAndKeys(4, 0));
    // Arranged before the tap, so that this very reply is held back while the client's stock
    // changes.
    game.server().holdNext("user.get_box_key");
    game.quickTap("boxKeyGet");
    game.settle();
    // The client now holds 4 boxes instead of the 2 it had at the tap, in step with the edit on
    // the server.
    game.player()["attrs"].set("box_key", boxesAndKeys(4, 0)["attrs"]["box_key"]);
    game.server().release();
    game.settle();
    EXPECT_EQ(game.player()["attrs"]["box_key"]["box"]["num"], 5);
    // The card must say 1, as 5 - 4. Counted from the stock at the time of the tap it would say 5
    // - 2 = 3.
    const std::string gain = concat(getLanguageStr(MessageId{90186}), getLanguageStr(MessageId{20510}), 1);
    EXPECT_TRUE(std::ranges::any_of(game.texts(), [&](const std::string& text) {
        return text.find(gain) != text.npos;
    })) << "one box collected";
    closeCards(game);
    expectSameRecord(game, {}, {"box_key"});
}

// A spoilt reply may leave a count that is no number: the next collection's card must still come up, and the count
// that the server answers replace it.
TEST(WildSea, ACollectionOverACountThatIsNoNumberStillShowsItsCard) {
    Journey game{Player::veteran, looked({.record = boxesAndKeys(2, 0)})};
    openTab(game, "box_key");
    ASSERT_TRUE(game.shows("boxKeyGet"));
    // Only the client's count is broken; the server still holds 2, which is why the collection
    // ends at 3.
    game.player()["attrs"]["box_key"]["box"].set("num", Value::object());
    game.tap("boxKeyGet");
    EXPECT_EQ(game.player()["attrs"]["box_key"]["box"]["num"], 3);
    EXPECT_TRUE(showsAwardCard(game));
}

// An opening's reply spoilt in a dozen ways leaves every field of the record of its kind, and no hero or piece that is
// no record: a coin that is no number would read as none on the top bar.
TEST(WildSea, SpoiltOpeningsLeaveTheRecordInShape) {
    // Twelve boxes and twelve keys for twelve openings, so the stock does not run out before the
    // last seed.
    Journey game{Player::veteran, looked({.record = boxesAndKeys(12, 12)})};
    // The day's box is collected first: its button stands where the opening's does.
    openTab(game, "box_key");
    game.tap("boxKeyGet");
    closeCards(game);
    for (int seed = 0; seed < 12; ++seed) {
        // The tab is closed and opened again in each round, after the client's stock has been
        // taken from the server. A spoilt reply may have left wrong counts, and without keys the
        // opening button would be missing.
        game.closeTopScreen();
        game.player()["attrs"].set("box_key", game.server().player()["attrs"]["box_key"]);
        openTab(game, "box_key");
        ASSERT_TRUE(game.shows("boxKeyOpen")) << "seed " << seed;
        game.server().mangleNext("user.box_key_gift", seed);
        game.tap("boxKeyOpen");
        // The card waits for the box to open, so the cards can be closed only after that.
        game.wait(1.2);
        // A reply spoilt beyond reading leaves its call to time out; it is sent again, so that the
        // round ends with an answer.
        JourneySteps::sendAgainWhatTimedOut(game);
        closeCards(game);
        EXPECT_TRUE(PlayerRecord::holdsItsShape(game.player())) << "seed " << seed;
        // The entries are walked one by one as well, so that a failure names the very hero or
        // piece that is no record.
        for (const auto& [key, hero] : game.player()["avatars"].members()) EXPECT_TRUE(hero.isObject()) << key;
        for (const auto& [key, piece] : game.player()["my_equips"].members()) EXPECT_TRUE(piece.isObject()) << key;
    }
}
