// The stand-in's blessing of the last champion, without the client.

#include <gmock/gmock.h>

#include <cmath>

#include "core/json.h"
#include "harness/server_process.h"

namespace {

constexpr double kDayMs = 24 * 3600 * 1000.0;
constexpr double kHourMs = 3600 * 1000.0;

}  // namespace

TEST(FrontPageServer, TheChampionIsBlessedOnceAWindowForEnergyAndTheListStartsAfreshEachDay) {
    ServerProcess server;
    const ServerProcess::Account player = server.makeAccount(ServerProcess::Start::veteran);
    const double start = std::floor(server.clockMs() / kDayMs) * kDayMs - kDayMs;
    const auto bless = [&] { return server.callAs(player, "user.extreme_grant"); };

    // No tournament has finished yet.
    server.setClock(start + kDayMs + 12.5 * kHourMs);
    EXPECT_EQ(bless()["return_code"], 73708);

    // The grant day of the first cycle: outside the windows, in the first, again in it, then in the second.
    const double grantDay = start + 6 * kDayMs;
    server.setClock(grantDay + 14 * kHourMs);
    EXPECT_EQ(bless()["return_code"], 73702);
    server.setClock(grantDay + 12 * kHourMs);
    const Value top = server.callAs(player, "user.my_extreme")["data"]["grant_data"];
    ASSERT_GE(top.size(), 1);
    const bool ownZone = top[0]["zone"].text() == server.player(player.uid)["zone"].text();
    const double extraBefore = server.player(player.uid)["attrs"]["energy_extra"].number();
    const Value first = bless();
    ASSERT_EQ(first["return_code"], 0) << Json::stringify(first);
    EXPECT_EQ(first["data"]["record_extreme_grant"], Value::array({0}));
    EXPECT_EQ(first["data"]["energy"], server.player(player.uid)["energy"]);
    EXPECT_EQ(first["data"]["attr_energy_extra"], server.player(player.uid)["attrs"]["energy_extra"]);
    // A full veteran's energy rises above its maximum by the blessing's amount.
    EXPECT_EQ(first["data"]["attr_energy_extra"].number() - extraBefore, ownZone ? 60 : 30);
    server.setClock(grantDay + 12 * kHourMs + 59 * 60'000);
    EXPECT_EQ(bless()["return_code"], 73709);
    server.setClock(grantDay + 20 * kHourMs);
    EXPECT_EQ(bless()["data"]["record_extreme_grant"], Value::array({0, 1}));

    // The next day the list is empty again, and the first window may be used.
    server.setClock(grantDay + kDayMs + 12 * kHourMs);
    const Value nextDay = bless();
    EXPECT_EQ(nextDay["data"]["record_extreme_grant"], Value::array({0})) << Json::stringify(nextDay);
}
