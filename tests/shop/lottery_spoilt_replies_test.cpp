#include <cmath>

#include "core/json.h"
#include "core/strings.h"
#include "screens/shop/lottery.h"
#include "shop/lottery_steps.h"
#include "support/canned_replies.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace LotterySteps;

// Draws whose replies are spoilt a dozen ways leave the points, the coins and the VIP figures numbers.
TEST(VipLottery, SpoiltRepliesLeaveItsFiguresNumbers) {
    Journey game{Player::veteran};
    for (int seed = 0; seed < 8; ++seed) {
        game.open("center_casino_VIP");
        game.server().mangleNext("user.get_lottery_activity", seed);
        game.tap("btn_name_casino_one/tap");
        game.settle();
        game.host().render();
        EXPECT_TRUE(std::isfinite(Lottery::points())) << "seed " << seed;
        for (const char* field : {"coin", "vip_lv", "vip_exp"}) {
            EXPECT_TRUE(game.player()[field].isNumber()) << field << " with seed " << seed;
        }
        // What a spoilt reply left out comes with the next login.
        game.restartClient();
        game.finishLoading();
        game.logInAgain();
    }
}

// A ten draw whose reply gives heroes that are no record or that the tables lack, or fragments of no number, wins none
// of those; fragments are not added to a record that holds no map of them, as a spoilt login may leave it.
TEST(VipLottery, ATenDrawWinsOnlySoundHeroesAndFragments) {
    for (const bool hasSouls : {true, false}) {
        SCOPED_TRACE(hasSouls ? "with a map of fragments" : "without one");
        Journey game{Player::veteran};
        if (!hasSouls) game.player().erase("avatar_soul");
        const double soulsBefore = game.player()["avatar_soul"]["A_1002_5"].numberOr(0);
        game.open("center_casino_VIP");
        const CannedReplies server(R"({"user.get_lottery_activity": {"coin": 100, "avatars": {
            "avatar": [{"A_1001_5": {"lv": 1, "exp": 0}}, {"A_9999_9": {"lv": 1}}, {"A_1003_5": 7}, 3],
            "avatar_soul": [{"A_1002_5": 4}, {"A_9999_9": 2}, {"A_1008_4": "x"}, {"A_1013_4": {}}, null]}}})");
        game.tap("btn_name_casino_ten/tap");
        game.settle();
        EXPECT_TRUE(game.player()["avatars"]["A_1001_5"].isObject());
        EXPECT_FALSE(game.player()["avatars"].has("A_9999_9"));
        EXPECT_FALSE(game.player()["avatars"]["A_1003_5"].exists() && !game.player()["avatars"]["A_1003_5"].isObject());
        const Value souls = game.player()["avatar_soul"];
        EXPECT_EQ(souls.isObject(), hasSouls);
        if (hasSouls) {
            EXPECT_EQ(souls["A_1002_5"].number(), soulsBefore + 4);
            EXPECT_FALSE(souls.has("A_9999_9"));
            EXPECT_FALSE(souls["A_1008_4"].isText() || souls["A_1013_4"].isObject());
        }
        JourneySteps::endReveal(game);
    }
}

// Fragments that a draw's reply gives as no finite count are not won: added, they would leave the record's count of
// them no number.
TEST(VipLottery, FragmentsOfNoFiniteCountAreNotWon) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"avatar_soul": {"A_1002_5": 3}})")}};
    for (const double count : {std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(count);
        game.open("center_casino_VIP");
        const Value won = Value::object(
            {{"avatar", Value::array({Value::object({{"A_1001_5", Value::object({{"lv", 1}, {"exp", 0}})}})})},
             {"avatar_soul", Value::array({Value::object({{"A_1002_5", count}})})}});
        const CannedReplies server(Value::object({{"user.get_lottery_activity", Value::object({{"avatars", won}})}}));
        game.tap("btn_name_casino_ten/tap");
        game.settle();
        EXPECT_EQ(game.player()["avatar_soul"]["A_1002_5"], Value(3));
        JourneySteps::endReveal(game);
    }
}

// Draws whose points or VIP level a reply gives as no figure, an infinite one among them, keep the points, and no
// card names the level.
TEST(VipLottery, PointsAndLevelsOfNoFigureAreNotTaken) {
    Journey game{Player::veteran};
    for (const Value& figure : spoiltFigures()) {
        SCOPED_TRACE(figure.text());
        const double points = Lottery::points();
        const CannedReplies server(
            Value::object({{"user.get_lottery_activity", Value::object({{"score", figure}, {"vip_lv", figure}})}}));
        game.open("center_casino_VIP");
        game.tap("btn_name_casino_one/tap");
        game.settle();
        game.host().render();
        EXPECT_EQ(Lottery::points(), points);
        awardCards(game);
    }
}

// Exchanges whose points or souls a reply gives as no figure keep the points and the souls.
TEST(PointsExchange, PointsAndSoulsOfNoFigureAreNotTaken) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"avatar_soul": {"A_1019_4": 3}})")}};
    for (const Value& figure : spoiltFigures()) {
        SCOPED_TRACE(figure.text());
        const Value points = Value::object({{"score", 2000}, {"start_time", lottery()["start_time"]}});
        game.player()["attrs"].set("lottery_activity", points);
        const CannedReplies server(Value::object(
            {{"user.exchange_activity_avatar",
              Value::object({{"score", figure}, {"avatar_soul", Value::object({{"A_1019_4", figure}})}})}}));
        if (!game.shows("reward0/exchange")) game.open("panel_intergral_exchange");
        game.tap(concat("reward", kSoulsReward, "/exchange"));
        game.settle();
        awardCards(game);
        EXPECT_EQ(Lottery::points(), 2000);
        EXPECT_EQ(game.player()["avatar_soul"]["A_1019_4"], Value(3));
    }
}

// Exchanges whose replies are spoilt a dozen ways add no hero that is no record or that the tables lack, and no
// fragments of no number.
TEST(PointsExchange, SpoiltRepliesAddOnlySoundHeroesAndFragments) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"attrs": {"avatar_len": 200}})")}};
    for (int seed = 36; seed < 48; ++seed) {
        // Each exchange has the points, whatever a spoilt reply did with them.
        const Value points = Value::object({{"score", 2000}, {"start_time", lottery()["start_time"]}});
        game.player()["attrs"].set("lottery_activity", points);
        game.server().editPlayer(Value::object({{"attrs", Value::object({{"lottery_activity", points.clone()}})}}));
        if (!game.shows("reward0/exchange")) game.open("panel_intergral_exchange");
        game.server().mangleNext("user.exchange_activity_avatar", seed);
        game.tap(concat("reward", seed % 2 ? kHeroReward : kSoulsReward, "/exchange"));
        JourneySteps::forgetWhatNoReplyAnswered(game);
        awardCards(game);
        for (const auto& [key, hero] : game.player()["avatars"].members()) {
            EXPECT_TRUE(hero.isObject()) << key << " with seed " << seed;
        }
        for (const auto& [id, count] : game.player()["avatar_soul"].members()) {
            EXPECT_TRUE(count.isNumber()) << id << " with seed " << seed;
        }
    }
}
