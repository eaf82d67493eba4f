// The rewards by place of the events, which the server hands out as gift mails when the events' rankings end.

#include <gmock/gmock.h>

#include "core/json.h"
#include "core/strings.h"
#include "harness/server_process.h"

namespace {

constexpr int kSpendingPlace = 74513;
constexpr double kMinuteMs = 60'000;

/// The gift mails that wait, with the message that heads them.
std::vector<Value> giftsHeadedBy(ServerProcess& server, const ServerProcess::Account& account, int headline) {
    std::vector<Value> gifts;
    for (const auto& [key, gift] : server.callAs(account, "user.get_msg")["data"]["gift_msg"].members()) {
        if (gift["info_type"] == headline && gift["status"] == 0) gifts.push_back(gift);
    }
    return gifts;
}

/// A player's place in a ranking's rows, from 1; 0 when not there.
int placeIn(const Value& rows, const ServerProcess::Account& account) {
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i]["uid"] == account.uid) return i + 1;
    }
    return 0;
}

TEST(EventPrizes, WhenTheSpendingRankingEndsEachSpenderFindsTheRewardOfTheirPlaceOnce) {
    ServerProcess server;
    const auto big = server.makeAccount(ServerProcess::Start::veteran);
    const auto small = server.makeAccount(ServerProcess::Start::veteran);
    const auto idle = server.makeAccount(ServerProcess::Start::veteran);
    for (int i = 0; i < 10; ++i) server.callAs(big, "user.roulette", Value::object({{"num", 10}}));
    for (int i = 0; i < 5; ++i) server.callAs(small, "user.roulette", Value::object({{"num", 10}}));
    const Value event = server.tables()["ploy_system_simple"]["spend_rank"];
    const double endMs = event["start_time"].number() + event["duration"].number() * kMinuteMs;

    server.setClock(endMs - 1000);
    EXPECT_TRUE(giftsHeadedBy(server, big, kSpendingPlace).empty()) << "a second before the ranking ends";

    server.setClock(endMs);
    const Value rows = server.callAs(big, "user.get_consume_ranks")["data"]["rank_list"];
    ASSERT_EQ(placeIn(rows, big), 1);
    const int smallPlace = placeIn(rows, small);
    ASSERT_GE(smallPlace, 2);
    const std::vector<Value> gifts = giftsHeadedBy(server, big, kSpendingPlace);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]["info_data"], Json::parse("[1]"));
    // The table lists [name, count] pairs; a hero's name becomes a hero, as every gift holds it.
    EXPECT_EQ(gifts[0]["gift_dict"], Json::parse(R"({"coin": 500, "avatar": {"A_1060_6": 1}})"));

    // Places 2 and 3 and 10 earn something, the others nothing.
    const std::vector<Value> smallGifts = giftsHeadedBy(server, small, kSpendingPlace);
    const Value owed = event["gift"][concat(smallPlace)];
    ASSERT_EQ(smallGifts.size(), owed.exists() ? 1u : 0u) << "place " << smallPlace;
    if (owed.exists()) {
        EXPECT_EQ(smallGifts[0]["info_data"], Value::array({smallPlace}));
    }
    EXPECT_TRUE(giftsHeadedBy(server, idle, kSpendingPlace).empty()) << "nothing spent, no place";

    server.advanceClock(3 * 24 * 60 * kMinuteMs);
    EXPECT_EQ(giftsHeadedBy(server, big, kSpendingPlace).size(), 1u) << "once";
}

}  // namespace
