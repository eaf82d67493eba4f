// The guild boss's daily rewards by damage rank, which the server hands out as gift mails when the day's window ends.

#include <gmock/gmock.h>

#include <cmath>

#include "core/clock.h"
#include "core/json.h"
#include "harness/server_process.h"

namespace {

constexpr int kBossRewardOfPlace = 74516;

/// The gift mails that wait, with the message that heads them.
std::vector<Value> bossGiftsOf(ServerProcess& server, const ServerProcess::Account& account) {
    std::vector<Value> gifts;
    for (const auto& [key, gift] : server.callAs(account, "user.get_msg")["data"]["gift_msg"].members()) {
        if (gift["info_type"] == kBossRewardOfPlace && gift["status"] == 0) gifts.push_back(gift);
    }
    return gifts;
}

TEST(GuildBossRewards, AMemberWhoStruckTheBossFindsTheRewardOfTheirPlaceWhenTheDaysWindowEnds) {
    ServerProcess server;
    const auto idle = server.makeAccount(ServerProcess::Start::veteran);
    server.callAs(idle, "user.apply_member", Json::parse(R"({"id": 3})"));
    const auto fighter = server.makeAccount(ServerProcess::Start::veteran);
    server.callAs(fighter, "user.apply_member", Json::parse(R"({"id": 3})"));
    const auto other = server.makeAccount(ServerProcess::Start::veteran);
    server.callAs(other, "user.apply_member", Json::parse(R"({"id": 3})"));
    // The window runs from 20:00 to 21:00 UTC; the server starts after it, on a day that was not its to reward.
    const double nextDayMs = std::floor(server.clockMs() / Clock::kDayMs) * Clock::kDayMs + Clock::kDayMs;
    server.setClock(nextDayMs + 20 * Clock::kHourMs + 10 * Clock::kMinuteMs);
    const Value hit = server.callAs(fighter, "user.attack_associationboss", Json::parse(R"({"attack_num": 0})"));
    ASSERT_EQ(hit["data"]["res_code"], 1);
    const Value otherHit = server.callAs(other, "user.attack_associationboss", Json::parse(R"({"attack_num": 0})"));
    ASSERT_EQ(otherHit["data"]["res_code"], 1);

    server.setClock(nextDayMs + 21 * Clock::kHourMs - 1000);
    EXPECT_TRUE(bossGiftsOf(server, fighter).empty()) << "a second before the window ends";

    server.setClock(nextDayMs + 21 * Clock::kHourMs);
    const std::vector<Value> gifts = bossGiftsOf(server, fighter);
    ASSERT_EQ(gifts.size(), 1u);
    // Other members may have struck harder; the place is where the day's damage puts the fighter.
    const int place = gifts[0]["info_data"][0].integer();
    ASSERT_GE(place, 1);
    const char* expected = place <= 3    ? R"({"guild_money": 60, "gold": 100000, "avatar_soul": {"A_1053_5": 2}})"
                           : place <= 10 ? R"({"guild_money": 40, "gold": 60000})"
                           : place <= 20 ? R"({"guild_money": 25, "gold": 30000})"
                                         : R"({"guild_money": 10, "gold": 10000})";
    EXPECT_EQ(gifts[0]["gift_dict"], Json::parse(expected)) << "place " << place;
    EXPECT_EQ(bossGiftsOf(server, fighter).size(), 1u) << "once";
    const std::vector<Value> otherGifts = bossGiftsOf(server, other);
    ASSERT_EQ(otherGifts.size(), 1u);
    const int otherPlace = otherGifts[0]["info_data"][0].integer();
    EXPECT_EQ(place<otherPlace, hit["data"]["attack_hp"].number()> otherHit["data"]["attack_hp"].number())
        << "more damage, a better place: " << hit["data"]["attack_hp"] << " at " << place << ", "
        << otherHit["data"]["attack_hp"] << " at " << otherPlace;
    EXPECT_TRUE(bossGiftsOf(server, idle).empty()) << "no strike that day, no place";

    server.advanceClock(Clock::kDayMs);
    EXPECT_EQ(bossGiftsOf(server, fighter).size(), 1u) << "no strike the next day, nothing more";
}

}  // namespace
