// The rewards by place of the events, which the server hands out as gift mails when the events' rankings end.

#include <gmock/gmock.h>

#include "core/json.h"
#include "core/strings.h"
#include "harness/server_process.h"

namespace {

// Ids of the messages that head the gift mails; they tell these mails apart from the account's
// other ones.
constexpr int kSpendingPlace = 74513, kGroupBuyTiers = 74514, kGroupBuyPlace = 74515;
constexpr double kMinuteMs = 60'000;

/// The gift mails that wait, with the message that heads them.
std::vector<Value> giftsHeadedBy(ServerProcess& server, const ServerProcess::Account& account, int headline) {
    std::vector<Value> gifts;
    // The server is asked anew on each call, so the result reflects the clock set just before.
    for (const auto& [key, gift] : server.callAs(account, "user.get_msg")["data"]["gift_msg"].members()) {
        if (gift["info_type"] == headline && gift["status"] == 0) gifts.push_back(gift);
    }
    return gifts;
}

/// A player's place in a ranking's rows, from 1; 0 when not there.
int placeIn(const Value& rows, const ServerProcess::Account& account) {
    for (int i = 0; i < rows.size(); ++i) {
        // Rows count from 0 and places from 1, so row 0 gives place 1.
        if (rows[i]["uid"] == account.uid) return i + 1;
    }
    return 0;
}

TEST(EventPrizes, WhenTheSpendingRankingEndsEachSpenderFindsTheRewardOfTheirPlaceOnce) {
    ServerProcess server;
    const auto big = server.makeAccount(ServerProcess::Start::veteran);
    const auto small = server.makeAccount(ServerProcess::Start::veteran);
    const auto idle = server.makeAccount(ServerProcess::Start::veteran);
    // The first account turns the roulette for 10 * 10 = 100 and the second for 5 * 10 = 50, so
    // the first stands ahead; the third turns none and should have no place.
    for (int i = 0; i < 10; ++i) server.callAs(big, "user.roulette", Value::object({{"num", 10}}));
    for (int i = 0; i < 5; ++i) server.callAs(small, "user.roulette", Value::object({{"num", 10}}));
    const Value event = server.tables()["ploy_system_simple"]["spend_rank"];
    // The table gives the start in milliseconds and the duration in minutes, so the duration is
    // converted before they are added.
    const double endMs = event["start_time"].number() + event["duration"].number() * kMinuteMs;

    server.setClock(endMs - 1000);
    EXPECT_TRUE(giftsHeadedBy(server, big, kSpendingPlace).empty()) << "a second before the ranking ends";

    // Asked a second early and now at endMs itself, the server has to treat that very moment as
    // past the end.
    server.setClock(endMs);
    const Value rows = server.callAs(big, "user.get_consume_ranks")["data"]["rank_list"];
    ASSERT_EQ(placeIn(rows, big), 1);
    const int smallPlace = placeIn(rows, small);
    // This place is taken as found, anything from 2 on, so the reward owed for it is looked up in
    // the table rather than assumed.
    ASSERT_GE(smallPlace, 2);
    const std::vector<Value> gifts = giftsHeadedBy(server, big, kSpendingPlace);
    // The first gift is read next, so a wrong count has to end the test here.
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]["info_data"], Json::parse("[1]"));
    // The table lists [name, count] pairs; a hero's name becomes a hero, as every gift holds it.
    EXPECT_EQ(gifts[0]["gift_dict"], Json::parse(R"({"coin": 500, "avatar": {"A_1060_6": 1}})"));

    // Places 2 and 3 and 10 earn something, the others nothing.
    const std::vector<Value> smallGifts = giftsHeadedBy(server, small, kSpendingPlace);
    // The gift table is keyed by the place as text, such as "2"; a place without an entry earns no
    // mail, and the expected count is then 0.
    const Value owed = event["gift"][concat(smallPlace)];
    ASSERT_EQ(smallGifts.size(), owed.exists() ? 1u : 0u) << "place " << smallPlace;
    if (owed.exists()) {
        EXPECT_EQ(smallGifts[0]["info_data"], Value::array({smallPlace}));
    }
    EXPECT_TRUE(giftsHeadedBy(server, idle, kSpendingPlace).empty()) << "nothing spent, no place";

    // Three days later the mail is still a single one, so asking for the messages again after the
    // end must not hand out another.
    server.advanceClock(3 * 24 * 60 * kMinuteMs);
    EXPECT_EQ(giftsHeadedBy(server, big, kSpendingPlace).size(), 1u) << "once";
}

TEST(EventPrizes, WhenTheGroupBuyEndsEachBuyerFindsTheRebateAndTierAwardsAndTheBiggestSpenderTheirPlacesReward) {
    ServerProcess server;
    const auto big = server.makeAccount(ServerProcess::Start::veteran);
    const auto small = server.makeAccount(ServerProcess::Start::veteran);
    // The first account buys 2 * 10 = 20 lots and the second 1, which is why the total below is at
    // least 21.
    for (int i = 0; i < 2; ++i) server.callAs(big, "user.groupon_buy", Value::object({{"num", 10}}));
    server.callAs(small, "user.groupon_buy", Value::object({{"num", 1}}));
    const Value event = server.tables()["ploy_system_simple"]["groupon"];
    const double endMs = event["start_time"].number() + event["duration"].number() * kMinuteMs;

    server.setClock(endMs - 1000);
    EXPECT_TRUE(giftsHeadedBy(server, big, kGroupBuyTiers).empty()) << "a second before the window ends";
    EXPECT_TRUE(giftsHeadedBy(server, big, kGroupBuyPlace).empty());

    // What the tab shows after the window is what the mail gives.
    server.setClock(endMs);
    const Value status = server.callAs(big, "user.groupon_info")["data"];
    const int total = status["total_num"].integer();
    ASSERT_GE(total, 21);
    // A rebate of 0 would make the comparison of coins below say little.
    ASSERT_GT(status["recoin"].number(), 0);
    const std::vector<Value> tiers = giftsHeadedBy(server, big, kGroupBuyTiers);
    ASSERT_EQ(tiers.size(), 1u);
    // The mail names the lots of all buyers together, not the buyer's own.
    EXPECT_EQ(tiers[0]["info_data"], Value::array({total}));
    // The 20 lots reached the award tier; the rebate is that of the highest rebate tier reached.
    EXPECT_EQ(tiers[0]["gift_dict"],
              Value::object({{"avatar_soul", Json::parse(R"({"A_1053_5": 20})")}, {"coin", status["recoin"]}}));
    // The reward for place 1 is checked below, so this account has to lead the list.
    ASSERT_EQ(status["rank_list"][0]["uid"], big.uid);
    const std::vector<Value> place = giftsHeadedBy(server, big, kGroupBuyPlace);
    ASSERT_EQ(place.size(), 1u);
    EXPECT_EQ(place[0]["info_data"], Json::parse("[1]"));
    EXPECT_EQ(place[0]["gift_dict"], Json::parse(R"({"coin": 500, "avatar": {"A_1060_5": 1}})"));

    const Value smallStatus = server.callAs(small, "user.groupon_info")["data"];
    const std::vector<Value> smallTiers = giftsHeadedBy(server, small, kGroupBuyTiers);
    ASSERT_EQ(smallTiers.size(), 1u);
    EXPECT_EQ(smallTiers[0]["gift_dict"]["coin"], smallStatus["recoin"]) << "a rebate on their own spending";

    server.advanceClock(2 * 24 * 60 * kMinuteMs);
    EXPECT_EQ(giftsHeadedBy(server, big, kGroupBuyTiers).size(), 1u) << "once";
    EXPECT_EQ(giftsHeadedBy(server, big, kGroupBuyPlace).size(), 1u) << "once";
}

}  // namespace
