/*
 * Plays the timed draw through a scripted game and its test server, from the event tab to the
 * result pop-up and the exchange of points for a hero. Most cases tap buttons by name, then
 * compare what was sent, what the screen shows and what the player's record holds. Some cases open
 * the result pop-up with a reply written by hand, or pass replies straight to the storing
 * function. Prices, offers and the cool-down come from the loaded config tables, so the
 * expectations follow those tables. Each case builds its own game, while the steps within a case
 * depend on their order.
 */
#include <cmath>

#include "core/clock.h"
#include "core/json.h"
#include "core/strings.h"
#include "events/events_journey.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/ui/layout_ui_pop.h"
#include "rules/lottery.h"
#include "screens/events/timed_draw.h"
#include "support/canned_replies.h"
#include "support/journey_steps.h"
#include "support/words.h"

namespace {

// Needs at least one draw already sent, since back() on an empty list of calls is undefined.
Value lastDraw(EventsJourney& game) {
    return game.server().calls("user.get_lottery_activity").back().params;
}

// Counts the heroes in the client's record, not the server's, so a change shows that the reply was
// stored on this side.
int heroCount(EventsJourney& game) {
    return game.player()["avatars"].size();
}

}  // namespace

// One running account: the free draw brings the score to 10, the paid one to 20, and the score is
// then set to a hero's exact price. Moving a step changes the figures expected after it.
TEST(TimedDraw, AFreeDrawThenOneForCoinThenTheScoreBuysAHero) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 9000}})}};
    game.openTab("extract_avatar");
    ASSERT_TRUE(game.shows("btn_name_free_extraction")) << "no free draw was had yet";
    EXPECT_TRUE(game.shows("showcase_A_1202_6")) << "the showcase opens on the second hero";

    // Read before the free draw and used twice: the free draw must leave it untouched, and the
    // paid one must take exactly one price from it.
    const double coin = game.player()["coin"].number();
    game.tap("btn_name_free_extraction");
    EXPECT_EQ(lastDraw(game)["free"], 1);
    EXPECT_EQ(game.popUp(), "panel_activity_time_avatar_extract");
    EXPECT_EQ(game.textOf("coins"), "钻石：9000") << "the balance reads as the shop's does";
    EXPECT_EQ(game.player()["coin"].number(), coin);
    EXPECT_EQ(game.player()["attrs"]["activity_score"], 10);
    game.expectSameRecord();

    // The button flipped to the paid draw at once, with the whole cool-down under it.
    game.closeTopScreen();
    game.settle();
    ASSERT_TRUE(game.shows("btn_name_coin_extraction"));
    EXPECT_TRUE(game.shows("cooldown"));
    game.tap("btn_name_coin_extraction");
    const double price = GlobalData::$mConfig_ploy_system_simple["extract_avatar"]["coin"].number();
    EXPECT_TRUE(game.says(20427, 1, price)) << "the first paid draw of a page asks";
    game.tap("@20021");
    game.settle();
    // A paid draw may send the field as zero or leave it out; both read as not truthy.
    EXPECT_FALSE(lastDraw(game)["free"].truthy());
    EXPECT_EQ(game.player()["coin"].number(), coin - price);
    EXPECT_EQ(game.player()["attrs"]["activity_score"], 20);
    game.expectSameRecord();

    game.closeTopScreen();
    game.settle();
    EXPECT_TRUE(game.says(97072, 20)) << "the page shows the new score";
    // The confirmation tapped for the previous draw still holds, so the result is expected here
    // without a tap on "@20021".
    game.tap("btn_name_coin_extraction");
    EXPECT_EQ(game.popUp(), "panel_activity_time_avatar_extract") << "a confirmed page draws without asking again";
    game.closeTopScreen();
    game.settle();

    // The score buys the single heroes of the VIP lottery's exchange list.
    const Value offer = Rules::scoreHeroOffers(GlobalData::$mConfig_ploy_system_simple["extract_avatar"])[0];
    // An offer is keyed by the hero's id with its price in points as the value, so the first key
    // gives both the button's name and the cost.
    const std::string hero = offer.keys().front();
    // The same score goes to the server and, on the next line, to the client. Being exactly the
    // price, it must come out as 0 after the exchange.
    game.server().editPlayer(Value::object({{"attrs", Value::object({{"activity_score", offer[hero]}})}}));
    game.player()["attrs"].set("activity_score", offer[hero]);
    game.tap("btn_name_rank");
    const int heroes = heroCount(game);
    game.tap("offer_" + hero + "/exchange");
    EXPECT_EQ(heroCount(game), heroes + 1);
    EXPECT_TRUE(game.says(90033, GlobalFunction::describeAward("avatar", Value::object({{hero, 1}})).msg))
        << "the card says the hero received";
    EXPECT_EQ(game.player()["attrs"]["activity_score"], 0);
    EXPECT_TRUE(game.says(97072, 0));
    game.dismissAwardCards();
    game.expectSameRecord();
    // With 0 points left the second tap must end in a message on the client: the count of exchange
    // calls stays at 1.
    game.tap("offer_" + hero + "/exchange");
    EXPECT_TRUE(game.shows("@97694"));
    EXPECT_EQ(game.server().calls("user.exchange_activity_avatar").size(), 1u);
}

// The pop-up is opened directly with an empty ten-draw result, so its "again" button is tested
// without the tab having confirmed anything beforehand.
TEST(TimedDraw, DrawingAgainPaysTheKindsPriceAndKeepsCoinVipAndScoreWithTheServer) {
    EventsJourney game{Player::beginner,
                       {.record = Value::object({{"coin", 9000}, {"vip_lv", 1}, {"vip_time", Value::date(4e12)}})}};
    game.open("panel_activity_time_avatar_extract",
              Json::parse(R"({"payType": 1, "score": 0, "data": {"avatars": {}}})"));
    game.settle();
    EXPECT_FALSE(game.shows("score_line")) << "a draw without score hides its line";
    const double vipExp = game.player()["vip_exp"].number();
    game.tap("again");
    const double ten = GlobalData::$mConfig_ploy_system_simple["extract_avatar"]["coin_ten"].number();
    EXPECT_TRUE(game.says(20427, 10, ten)) << "a ten-draw is asked for as ten draws";
    game.tap("@20021");
    game.settle();
    EXPECT_EQ(lastDraw(game)["flag"], 1);
    EXPECT_EQ(game.player()["coin"].number(), 9000 - ten);
    EXPECT_GT(game.player()["vip_exp"].number(), vipExp);
    // The drawn rewards are numbered from zero, so "drawn9" is the tenth.
    EXPECT_TRUE(game.shows("drawn9")) << "ten rewards on the circle";
    game.expectSameRecord();
    game.tap("again");
    // Counted before settling and with no confirmation tapped, so the second request must leave
    // with the tap itself.
    EXPECT_EQ(game.server().calls("user.get_lottery_activity").size(), 2u) << "only the first draw again asks";
    game.settle();
    game.expectSameRecord();
}

TEST(TimedDraw, ARefusedFreeDrawTakesTheCooldownFromTheServerAgain) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 9000}})}};
    game.openTab("extract_avatar");
    game.server().refuseNext("user.get_lottery_activity", 72009);
    game.tap("btn_name_free_extraction");
    game.tapAt({5, 5});
    game.settle();
    EXPECT_TRUE(game.shows("btn_name_free_extraction"));
    // One call belongs to opening the tab, the second to the refusal. The free button staying
    // visible shows that the refused draw started no cool-down.
    EXPECT_EQ(game.server().calls("user.get_activity_cd").size(), 2u);
}

TEST(TimedDraw, TheCooldownOfAnEarlierFreeDrawRunsOutIntoAFreeDraw) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 9000}})}};
    game.openTab("extract_avatar");
    game.tap("btn_name_free_extraction");
    game.closeTopScreen();
    // The table's cool-down is in minutes and the clock moves in milliseconds. A cool-down of 60
    // would advance it by 3600000 - 300000 = 3300000, leaving 300 seconds; the wait of 301 below
    // then passes the end by one second.
    game.server().advanceClock(GlobalData::$mConfig_ploy_system_simple["extract_avatar"]["cdTime"].number() * 60000 -
                               300000);
    game.openTab("extract_avatar");
    ASSERT_TRUE(game.shows("btn_name_coin_extraction"));
    game.wait(301);
    EXPECT_TRUE(game.shows("btn_name_free_extraction"));
    EXPECT_FALSE(game.shows("cooldown"));
}

TEST(TimedDraw, ASingleHeroStandsWithItsStarsAndOpensItsDetails) {
    EventsJourney game{Player::veteran};
    // The drawn hero is one the player already owns, so the reply carries a complete record under
    // a real key.
    const std::string key = game.player()["avatars"].keys().front();
    const Value input = Value::object(
        {{"payType", 0},
         {"score", 10},
         {"data",
          Value::object({{"avatars", Value::object({{"avatar", Value::array({Value::object(
                                                                   {{key, game.player()["avatars"][key]}})})}})}})}});
    game.open("panel_activity_time_avatar_extract", input);
    game.settle();
    // The part of the key before '|' names the drawn hero's node. A key without '|' is kept whole,
    // because substr then takes everything.
    const std::string templateId = key.substr(0, key.find('|'));
    EXPECT_TRUE(game.shows("stars"));
    EXPECT_TRUE(game.says(97072, 10));
    game.tap("drawn_" + templateId);
    EXPECT_NE(game.popUp(), "panel_activity_time_avatar_extract") << "the hero's details are on top";
}

TEST(TimedDraw, TheResultStandsAtOnceAndThePopUpsAfterItGrowInAgain) {
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 9000}})}};
    game.open("panel_activity_time_avatar_extract",
              Json::parse(R"({"payType": 1, "score": 0, "data": {"avatars": {}}})"));
    // Looked up straight after opening, without settling: a settled pop-up would have full scale
    // and alpha even if it had grown in.
    const DisplayObject* shown = game.find("panel_activity_time_avatar_extract");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->scaleX(), 1) << "no growing in";
    EXPECT_EQ(shown->alpha(), 1);
    game.tap("back");
    game.settle();
    // This flag is static and shared by the pop-ups, so leaving the screen has to set it again.
    EXPECT_TRUE(LayoutUIPop::_effect) << "left, it gives the pop-ups their growing back";
}

// Draws whose replies are spoilt sixteen ways store only what is of the record's kinds: coins or points that are no
// number once read as none on the top bar or the score plate.
TEST(TimedDraw, SpoiltRepliesLeaveTheRecordOfItsKinds) {
    // One game runs through all the seeds, so the coins must last for up to sixteen draws and any
    // damage to the record carries into later rounds.
    EventsJourney game{Player::beginner, {.record = Value::object({{"coin", 900000}})}};
    game.openTab("extract_avatar");
    for (int seed = 0; seed < 16; ++seed) {
        game.server().mangleNext("user.get_lottery_activity", seed);
        // A spoilt reply may or may not start the cool-down, so the button is chosen afresh each
        // round.
        const bool free = game.shows("btn_name_free_extraction");
        game.tap(free ? "btn_name_free_extraction" : "btn_name_coin_extraction");
        // The question comes only until the page is confirmed, hence the check before the tap.
        if (game.shows("@20021")) game.tap("@20021");
        game.settle();
        JourneySteps::sendAgainWhatTimedOut(game);
        game.host().render();
        for (const char* field : {"coin", "vip_lv", "vip_exp"}) {
            EXPECT_TRUE(game.player()[field].isNumber()) << field << " with seed " << seed;
        }
        const Value score = game.player()["attrs"]["activity_score"];
        // NaN is tested apart from the kind, since a value can be of the number kind and still be
        // no usable figure.
        EXPECT_TRUE(score.isAbsent() || (score.isNumber() && !std::isnan(score.number()))) << "seed " << seed;
        for (const auto& [key, hero] : game.player()["avatars"].members()) EXPECT_TRUE(hero.isObject()) << key;
        for (const auto& [id, count] : game.player()["avatar_soul"].members()) EXPECT_TRUE(count.isNumber()) << id;
        if (game.popUp() == "panel_activity_time_avatar_extract") game.closeTopScreen();
        game.settle();
    }
}

// A draw's points that are no number leave the points as they were; absent, they stay too.
TEST(TimedDraw, PointsThatAreNoNumberAreNotStored) {
    EventsJourney game{Player::beginner};
    game.openTab("extract_avatar");
    // Reads the record anew at each call, so it sees what the latest storeDraw left.
    const auto points = [&game] { return game.player()["attrs"]["activity_score"]; };
    TimedDraw::storeDraw(Json::parse(R"({"data": {"score": 7}})"));
    ASSERT_EQ(points(), Value(7));
    for (const char* score : {R"({"a": 1})", "[1, 2]", R"("many")", "null", R"({})"}) {
        // Each text is spliced in as raw JSON: "[1, 2]" becomes {"data": {"score": [1, 2]}}, and
        // the quoted "many" arrives as a string.
        TimedDraw::storeDraw(Json::parse(concat(R"({"data": {"score": )", score, "}}")));
        EXPECT_EQ(points(), Value(7)) << score;
    }
    // Nor do figures that JSON cannot write, nor souls counted so.
    game.player().ensureObject("avatar_soul").set("A_1053_5", 3);
    // The score of 7 and the soul count of 3 are the baselines; each figure is tried in both
    // places within one reply, and neither may move.
    for (const Value& figure : spoiltFigures()) {
        const Value soul = Value::array({Value::object({{"A_1053_5", figure}})});
        TimedDraw::storeDraw(Value::object(
            {{"data", Value::object({{"score", figure}, {"avatars", Value::object({{"avatar_soul", soul}})}})}}));
        EXPECT_EQ(points(), Value(7)) << figure.text();
        EXPECT_EQ(game.player()["avatar_soul"]["A_1053_5"], Value(3)) << figure.text();
    }
}

TEST(TimedDraw, TheRulesUnderTheHeroLeaveNoWordsEndAloneOnALine) {
    for (const bool english : {false, true}) {
        EventsJourney game{Player::veteran, {.english = english}};
        game.openTab("extract_avatar");
        const TextField* words = wordsOf(game.find("rules"));
        ASSERT_TRUE(words);
        // The limit is strict: a shortest line of 2 fails and one of 3 passes, in either language.
        EXPECT_GT(shortestLine(*words), 2u) << english << ": " << words->shownText();
    }
}
