/*
 * Checks the fund first as plain rules over a hand-made config and record, then as a player meets
 * it on its tab in the activity hub. The journeys run the client against a test server and compare
 * the two records after the coins move. The long journey depends on its order: the deposit comes
 * before the clock moves on, and the client must learn the new time before the fund's tab is built
 * again. The later journeys write a running fund straight into the record, then disturb the claim
 * with a coin change under way or with spoilt replies.
 */
#include "core/clock.h"
#include "core/strings.h"
#include "editions/global_pay.h"
#include "events/events_journey.h"
#include "game/global/config_tables.h"
#include "game/global/selections.h"
#include "rules/top_up_events.h"
#include "support/canned_replies.h"

namespace {

constexpr double kDayMs = Clock::kDayMs;
// A whole number of days puts the start at midnight UTC, so the phase limits below fall on date
// changes.
constexpr double kStart = 1000 * kDayMs;

// A row of "time" holds lengths in days: row "1" waits 1 day, takes deposits for 3 and pays for 7.
// "return" holds the least deposit, the daily rate and the cap on a day's payment.
Value fundConfig() {
    return Json::parse(R"({"time": {"1": [1, 3, 7], "2": [0, 1, 1]}, "return": [30, 0.07, 500]})");
}

// The two fields sit under "attrs", as in a player's record, because the rules read them from
// there.
Value fundRecord(const Value& fund) {
    return Value::object({{"attrs", Value::object({{"fund_add_time", Value::date(kStart)}, {"fund", fund}})}});
}

}  // namespace

TEST(FundRules, ThePhasesFollowTheDaysOfTheKeysRowAndTheClaimOnceADay) {
    const Value deposited = Json::parse(R"({"money": 30, "last_time": null})");
    struct Case {
        const char* what;
        Value fund;
        double now;
        int status;
        bool isCan;
    };
    // With row "1" the deposits open on day 1001 and the return on day 1004. The limit 60000 ms
    // before day 1011 is already outside the fund.
    const double depositFrom = kStart + kDayMs;
    const double returnFrom = depositFrom + 3 * kDayMs;
    const double over = returnFrom + 7 * kDayMs - 60000;
    for (const Case& c : {
             // No "key" in the record means row "1"; under row "2" the deposits would already be
             // open at this moment.
             Case{"waiting", deposited, depositFrom - 1, -1, true},
             Case{"at the start", deposited, depositFrom, 1, true},
             Case{"too little", Json::parse(R"({"money": 29})"), depositFrom, 0, true},
             Case{"at the end", deposited, returnFrom, 2, true},
             Case{"a minute before the last day ends", deposited, over, -1, true},
             Case{"claimed today", Json::parse(R"({"money": 30, "last_time": {"$date": 0}})"), returnFrom, 2, true},
             Case{"key 2", Json::parse(R"({"key": "2", "money": 30})"), kStart, 1, true},
         }) {
        const Rules::FundStatus status = Rules::fundStatus(fundConfig(), fundRecord(c.fund), c.now);
        EXPECT_EQ(status.status, c.status) << c.what;
        EXPECT_EQ(status.isCan, c.isCan) << c.what;
    }
    // The claim is made one second into a UTC day. A day less a millisecond after that midnight is
    // still the same date, while the full day allows a new claim although only 23:59:59 have
    // passed since the last one.
    const Value claimed = fundRecord(Value::object({{"money", 30}, {"last_time", Value::date(returnFrom + 1000)}}));
    EXPECT_FALSE(Rules::fundStatus(fundConfig(), claimed, returnFrom + kDayMs - 1).isCan) << "the same UTC date";
    EXPECT_TRUE(Rules::fundStatus(fundConfig(), claimed, returnFrom + kDayMs).isCan) << "the next UTC date";
    // A deposit of 30 gives 21 a day, which is 30 × 10 × 0.07. At that rate 1000 would give 700,
    // so the cap of 500 decides.
    EXPECT_EQ(Rules::fundDailyReturn(fundConfig(), 30), 21);
    EXPECT_EQ(Rules::fundDailyReturn(fundConfig(), 1000), 500) << "the cap";
}

TEST(Fund, ATopUpEnablesATierAndTheFundsRowsAndDaysLaterTheReturnPaysOnceThenRefuses) {
    EventsJourney game{Player::beginner, {.edition = "ed11"}};
    game.openTab("fund");
    EXPECT_FALSE(game.shows("daily")) << "nothing deposited yet";
    EXPECT_TRUE(game.says(90167, 30, "7", 500)) << "the rate is shown as a rounded percentage";
    const DisplayObject* picture = game.find("phase");
    const Rect shown = picture->boundsIn(picture->parent());
    EXPECT_NEAR(shown.x + shown.width / 2, picture->x(), 0.5) << "the enlarged picture stands on its middle";
    EXPECT_NEAR(shown.y + shown.height / 2, picture->y(), 0.5);
    // With no deposit yet the button leads to the coin shop instead of sending a claim.
    game.tap("fund_button");
    EXPECT_EQ(game.popUp(), "center_pvp_pay");
    EXPECT_TRUE(GlobalData::$fundTopUpPending) << "the coin shop's back leads to the hub";
    EXPECT_EQ(GlobalData::$shopHubTab, 1);
    game.closeTopScreen();
    game.settle();

    // The tab is not opened again after the payment, so the deposit seen below shows that the open
    // tab refreshes itself.
    GlobalPay::pay("coin30", GlobalData::$mConfig_pay["coin30"]);
    game.settle();
    ASSERT_TRUE(game.shows("deposit")) << "the top-up made the deposit enough";
    EXPECT_TRUE(game.shows("deposit/300"));
    EXPECT_TRUE(game.shows("daily"));
    game.dismissAwardCards();
    game.expectSameRecord();

    game.openTab("time_pay");
    game.wait(2);
    ASSERT_TRUE(game.find("claim"));
    // Read after the top-up has settled, so that the difference below is the tier's 30 coins
    // alone.
    const double coin = game.player()["coin"].number();
    game.tap("claim");
    const Value claim = game.server().calls("user.task_done").back().params;
    EXPECT_EQ(claim["task_code"], 0);
    EXPECT_EQ(claim["giftType"], "coin");
    EXPECT_EQ(game.player()["coin"].number(), coin + 30);
    EXPECT_EQ(game.player()["task"]["time_pay"], 1);
    EXPECT_TRUE(game.says(90033, "钻石×30")) << "the card says what the tier gave";
    game.dismissAwardCards();
    game.expectSameRecord();

    // Moves the server past the deposit days into the return. The client still holds the old time
    // until a reply carries the new one, hence the visit to another tab before the fund's.
    game.server().advanceClock(3 * Clock::kDayMs + Clock::kHourMs);
    // The gamble's reports bring the server's time along.
    game.openTab("gamble");
    game.openTab("fund");
    ASSERT_TRUE(game.shows("fund_button"));
    const double before = game.player()["coin"].number();
    game.tap("fund_button");
    EXPECT_EQ(game.player()["coin"].number(), before + 21);
    game.dismissAwardCards();
    game.tap("fund_button");
    EXPECT_TRUE(game.shows("@90170"));
    EXPECT_EQ(game.server().calls("user.fund").size(), 1u) << "a second claim on the day goes nowhere";
    // Asks the server directly, past the client's own check, to show that it refuses the second
    // claim too. The count of calls is taken before this line.
    EXPECT_EQ(game.server().call("user.fund")["return_code"], 72010);
    game.tapAt({5, 5});
    game.expectSameRecord();
}

TEST(Fund, TheReturnsCardCountsTheCoinsHeldWhenTheClaimIsAnswered) {
    EventsJourney game{Player::beginner, {.edition = "ed11"}};
    // A start three days and an hour ago puts the fund in its return phase, so the button sends a
    // claim at once.
    const Value returning =
        Value::object({{"fund", Value::object({{"key", "1"}, {"money", 30}})},
                       {"fund_add_time", Value::date(game.server().clockMs() - 3 * kDayMs - Clock::kHourMs)}});
    game.server().editPlayer(Value::object({{"attrs", returning}}));
    // The edit above changes only the server's record; the client's copy needs the same fields
    // before the tab is built from it.
    for (const std::string& key : returning.keys()) game.player()["attrs"].set(key, returning[key]);
    game.openTab("fund");
    ASSERT_TRUE(game.shows("fund_button"));

    // Ten coins spent elsewhere reach the client while the claim is on its way.
    const double coin = game.player()["coin"].number();
    game.server().editPlayer(Value::object({{"coin", coin - 10}}));
    // The reply must be held before the tap, or the claim would be answered before the client's
    // coins change.
    game.server().holdNext("user.fund");
    game.quickTap("fund_button");
    game.settle();
    game.player().set("coin", coin - 10);
    game.server().release();
    game.settle();
    // The total is the old one plus 11. A card that measured from the coins at the tap would say
    // 11, where the payment was 21.
    EXPECT_EQ(game.player()["coin"].number(), coin - 10 + 21);
    EXPECT_TRUE(game.says(90168, 21));
    game.dismissAwardCards();
    game.expectSameRecord();
}

// Claims whose replies give the coins as another kind, a figure of no number among them, keep the record's coins,
// and show no card of a count of no number.
TEST(Fund, SpoiltRepliesOfAClaimKeepTheRecordsCoins) {
    EventsJourney game{Player::beginner, {.edition = "ed11"}};
    const Value returning =
        Value::object({{"fund", Value::object({{"key", "1"}, {"money", 30}})},
                       {"fund_add_time", Value::date(game.server().clockMs() - 3 * kDayMs - Clock::kHourMs)}});
    const double coin = game.player()["coin"].number();
    for (const Value& data : spoiltFigures()) {
        SCOPED_TRACE(data.text());
        // Cloned, so that what a claim writes into the fund cannot reach the next round of the
        // loop through a shared value.
        for (const std::string& key : returning.keys()) game.player()["attrs"].set(key, returning[key].clone());
        game.openTab("fund");
        ASSERT_TRUE(game.shows("fund_button"));
        // Made after the tab is open and inside the loop, so that the claim of each round meets
        // its own spoilt figure.
        const CannedReplies server(Value::object({{"user.fund", data}}));
        game.quickTap("fund_button");
        game.settle();
        // Drawing the frame takes in whatever the spoilt figure may have left on the screen.
        game.host().render();
        EXPECT_EQ(game.player()["coin"].number(), coin);
        EXPECT_EQ(game.dismissAwardCards(), 0);
    }
}
