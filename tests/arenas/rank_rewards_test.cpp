// The rewards by place of the arena and the peak, which the server hands out as gift mails at their hours.

#include <gmock/gmock.h>

#include <cmath>

#include "arenas/arena_journey.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/strings.h"
#include "drive/shake.h"
#include "harness/server_process.h"
#include "rules/player_record.h"

namespace {

constexpr int kArenaDaily = 73101, kPeakDaily = 73102, kPeakSeason = 73103;

/// The server's clock starts on this day, at 22:13 UTC: after both daily hours.
constexpr double kFirstDayMs = 1'699'920'000'000;
/// The arena's rewards come at 21:00 UTC, the peak's at 22:00; the peak's first season ends at the start of the
/// fifth day after the first, after two closed hours in which nobody can attack.
constexpr double kArenaHourMs = 21 * Clock::kHourMs, kPeakHourMs = 22 * Clock::kHourMs;
constexpr double kFirstSeasonEndsMs = kFirstDayMs + 5 * Clock::kDayMs;
constexpr double kClosedHoursMs = 2 * Clock::kHourMs;

void setArenaRank(ServerProcess& server, const ServerProcess::Account& account, int rank) {
    server.editPlayer(Json::parse(concat(R"({"records": {"current_rank": )", rank, "}}")), account.uid);
}

/// The gift mails that wait, with the message that heads them.
std::vector<Value> giftsHeadedBy(ServerProcess& server, const ServerProcess::Account& account, int headline) {
    std::vector<Value> gifts;
    for (const auto& [key, gift] : server.callAs(account, "user.get_msg")["data"]["gift_msg"].members()) {
        if (gift["info_type"] == headline && gift["status"] == 0) gifts.push_back(gift);
    }
    return gifts;
}

/// Three squads of two heroes each, one on each lane.
Value squadsOf(const Value& player) {
    const std::vector<std::string> keys = player["avatars"].keys();
    const Value squads = Value::array();
    for (int squad = 0; squad < 3; ++squad) {
        squads.push(Value::array(
            {Value::array({keys.at(2 * squad), 0, 0.3}), Value::array({keys.at(2 * squad + 1), 1, 0.3}), "", "", ""}));
    }
    return squads;
}

}  // namespace

TEST(RankRewards, EachDailyHourMailsEveryRankedPlayerOfEveryZoneTheRewardOfTheRankHeldThenAndOnlyOnce) {
    ServerProcess server;
    const auto first = server.makeAccount(ServerProcess::Start::veteran);
    const auto seventh = server.makeAccount(ServerProcess::Start::veteran);
    const auto unranked = server.makeAccount(ServerProcess::Start::veteran);
    setArenaRank(server, first, 1);
    setArenaRank(server, seventh, 7);
    // The hour has passed on the day the server first looks: that day's rewards were not the server's to give.
    EXPECT_TRUE(giftsHeadedBy(server, first, kArenaDaily).empty());

    server.setClock(kFirstDayMs + Clock::kDayMs + kArenaHourMs - 1000);
    EXPECT_TRUE(giftsHeadedBy(server, first, kArenaDaily).empty()) << "a second before the hour";

    server.setClock(kFirstDayMs + Clock::kDayMs + kArenaHourMs);
    const std::vector<Value> gifts = giftsHeadedBy(server, first, kArenaDaily);
    // The first call after the hour gave everyone the reward of the rank held then, not when each reads the box.
    setArenaRank(server, seventh, 30);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]["info_data"], Json::parse("[1]"));
    // The table lists the hero as a list of awards; the mail holds it as a count, as every gift does.
    EXPECT_EQ(gifts[0]["gift_dict"], Json::parse(R"({"coin": 200, "mark": 1000, "avatar": {"A_1060_6": 1}})"));
    const std::vector<Value> seventhGifts = giftsHeadedBy(server, seventh, kArenaDaily);
    ASSERT_EQ(seventhGifts.size(), 1u);
    EXPECT_EQ(seventhGifts[0]["info_data"], Json::parse("[7]"));
    EXPECT_EQ(seventhGifts[0]["gift_dict"], Json::parse(R"({"coin": 100, "mark": 600})"));
    EXPECT_TRUE(giftsHeadedBy(server, unranked, kArenaDaily).empty()) << "no rank, no reward";

    // Read again, nothing new; two days later, a gift for each day.
    EXPECT_EQ(giftsHeadedBy(server, first, kArenaDaily).size(), 1u);
    server.advanceClock(2 * Clock::kDayMs);
    EXPECT_EQ(giftsHeadedBy(server, first, kArenaDaily).size(), 3u);
    EXPECT_EQ(giftsHeadedBy(server, seventh, kArenaDaily).back()["gift_dict"]["coin"], 50) << "ranks 11 to 50";
}

TEST(RankRewards, APlaceOfThePeakEarnsItsDailyRewardAtItsHourAndItsSeasonRewardWhenTheSeasonEnds) {
    ServerProcess server;
    const auto player = server.makeAccount(ServerProcess::Start::veteran);
    ASSERT_EQ(
        server.call("user.set_defensive_squad", Value::object({{"teams", squadsOf(server.player())}}))["return_code"],
        0);
    const int place = server.call("user.get_cross_server_rank_list")["data"]["my_rank"].integer();
    ASSERT_GT(place, 200);
    ASSERT_LE(place, 1000);

    server.setClock(kFirstDayMs + Clock::kDayMs + kPeakHourMs);
    const std::vector<Value> daily = giftsHeadedBy(server, player, kPeakDaily);
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0]["info_data"], Value::array({place}));
    EXPECT_EQ(daily[0]["gift_dict"], Json::parse(R"({"gold": 10000})"));
    EXPECT_TRUE(giftsHeadedBy(server, player, kPeakSeason).empty());

    server.setClock(kFirstSeasonEndsMs - kClosedHoursMs);
    EXPECT_TRUE(giftsHeadedBy(server, player, kPeakSeason).empty()) << "the closed hours begin; the season goes on";
    server.setClock(kFirstSeasonEndsMs - 1000);
    EXPECT_TRUE(giftsHeadedBy(server, player, kPeakSeason).empty()) << "a second before the season's end";
    server.setClock(kFirstSeasonEndsMs);
    const std::vector<Value> season = giftsHeadedBy(server, player, kPeakSeason);
    ASSERT_EQ(season.size(), 1u);
    EXPECT_EQ(season[0]["info_data"], Value::array({place}));
    EXPECT_EQ(season[0]["gift_dict"], Json::parse(R"({"coin": 100})"));
    EXPECT_EQ(giftsHeadedBy(server, player, kPeakDaily).size(), 4u) << "and every day's reward until then";
}

TEST(RankRewards, DaysThatNobodyCalledOnArePaidByThePlacesHeldAtTheirHours) {
    ServerProcess server;
    const auto holder = server.makeAccount(ServerProcess::Start::veteran);
    server.call("user.set_defensive_squad", Value::object({{"teams", squadsOf(server.player())}}));
    const int place = server.call("user.get_cross_server_rank_list")["data"]["my_rank"].integer();
    const auto newcomer = server.makeAccount(ServerProcess::Start::veteran);

    // Two peak hours pass without a call; the first call after them takes a place.
    server.setClock(kFirstDayMs + 2 * Clock::kDayMs + kPeakHourMs);
    const Value saved = server.callAs(newcomer, "user.set_defensive_squad",
                                      Value::object({{"teams", squadsOf(server.player(newcomer.uid))}}));
    ASSERT_EQ(saved["return_code"], 0);
    ASSERT_GT(saved["data"]["my_rank"].integer(), 0);
    EXPECT_TRUE(giftsHeadedBy(server, newcomer, kPeakDaily).empty()) << "no place at either hour";
    const std::vector<Value> daily = giftsHeadedBy(server, holder, kPeakDaily);
    ASSERT_EQ(daily.size(), 2u);
    for (const Value& gift : daily) EXPECT_EQ(gift["info_data"], Value::array({place}));
}

TEST(RankRewards, APlayerAtTheTopOfTheArenaClaimsTheDaysRewardFromTheMailBox) {
    ArenaJourney game{Player::veteran, {.prepare = [](ServerProcess& server) {
                          server.editPlayer(Json::parse(R"({"records": {"current_rank": 1}})"));
                          server.call("user.get_msg");
                          server.setClock(kFirstDayMs + Clock::kDayMs + kArenaHourMs + 5000);
                      }}};
    const double coin = game.server().player()["coin"].number();
    const int heroes = game.server().player()[PlayerRecord::avatars].size();
    game.tap("center_mail");
    game.tap("tab2");
    // The veteran's two gifts are 9 and 10; the day's reward comes next, first in the list.
    ASSERT_TRUE(game.shows("gift11/btn_name_claim"));
    EXPECT_TRUE(game.says(kArenaDaily, 1));
    game.tap("gift11/btn_name_claim");
    game.wait(1);
    for (int card = 0; card < 4 && !game.shows("gift11/@20377"); ++card) {
        game.tapAt({320, 480});
        game.wait(1);
    }
    EXPECT_TRUE(game.shows("gift11/@20377"));
    EXPECT_EQ(game.server().player()["coin"].number(), coin + 200);
    EXPECT_EQ(game.server().player()[PlayerRecord::avatars].size(), heroes + 1);
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    EXPECT_EQ(game.player()[PlayerRecord::mark], game.server().player()[PlayerRecord::mark]);
    EXPECT_EQ(Shake::recordDrift(game), "");
}
