// The stand-in server's month card: its gems at once come with the payment, its gems a day by mail, once a day.

#include <gmock/gmock.h>

#include <future>
#include <stdexcept>

#include "core/clock.h"
#include "core/json.h"
#include "harness/server_process.h"

namespace {

constexpr int kGemsOfTheDay = 72816;
constexpr char kCard[] = "coin99";
/// The world's card gives 100 gems a day for 30 days.
constexpr double kGemsADay = 100;
constexpr int kCardDays = 30;

struct CardHolder {
    ServerProcess server;
    ServerProcess::Account account = server.makeAccount(ServerProcess::Start::veteran);

    Value call(std::string_view method, const Value& params = Value::object()) {
        return server.callAs(account, method, params);
    }
    void buyCard() { ASSERT_EQ(call("user.local_pay_test", Value::object({{"pid", kCard}}))["return_code"], 0); }

    /// The keys of the day's gems that wait in the mail, oldest first.
    std::vector<std::string> daysWaiting() {
        std::vector<std::string> keys;
        for (const auto& [key, gift] : call("user.get_msg")["data"]["gift_msg"].members()) {
            if (gift["info_type"] == kGemsOfTheDay && gift["status"] == 0) keys.push_back(key);
        }
        return keys;
    }
};

}  // namespace

TEST(MonthCard, EachDayOfTheCardMailsItsGemsOnceFromTheDayOfPurchaseAndDaysAwayAreEachPaidAtTheNextCall) {
    CardHolder holder;
    holder.buyCard();
    // The day of purchase counts, however late in it the card was bought.
    ASSERT_EQ(holder.daysWaiting().size(), 1u);
    EXPECT_EQ(holder.daysWaiting().size(), 1u) << "a second call of the day pays nothing";

    const std::string first = holder.daysWaiting()[0];
    const double coin = holder.server.player()["coin"].number();
    const Value claimed = holder.call("user.get_gift_msg", Value::object({{"gk", first}}));
    ASSERT_EQ(claimed["return_code"], 0) << claimed;
    EXPECT_EQ(holder.server.player()["coin"].number(), coin + kGemsADay);
    EXPECT_TRUE(holder.daysWaiting().empty());

    holder.server.advanceClock(Clock::kDayMs);
    ASSERT_EQ(holder.daysWaiting().size(), 1u) << "the next day";
    // Two days without a call bring a mail for each.
    holder.server.advanceClock(2 * Clock::kDayMs);
    EXPECT_EQ(holder.daysWaiting().size(), 3u);

    // A kill before the day's first call is kept leaves that day to be paid by the next call, once.
    holder.server.advanceClock(Clock::kDayMs);
    holder.server.stallNext("user.get_msg");
    auto cutOff = std::async(std::launch::async, [&] { return holder.call("user.get_msg"); });
    while (holder.server.heldCount() == 0) continue;
    holder.server.kill();
    EXPECT_THROW(cutOff.get(), std::runtime_error);
    holder.server.restart();
    EXPECT_EQ(holder.daysWaiting().size(), 4u);
    const Value gifts = holder.call("user.get_msg")["data"]["gift_msg"];
    EXPECT_EQ(gifts[holder.daysWaiting().back()]["gift_dict"], Json::parse(R"({"coin": 100})"));
    EXPECT_EQ(gifts[holder.daysWaiting().back()]["info_data"], Json::parse("[25]")) << "days to come";
}

TEST(MonthCard, TheCardPaysForItsDaysAloneAndABuyWhileItRunsAddsItsDaysAfterThem) {
    CardHolder holder;
    holder.buyCard();
    holder.server.advanceClock(kCardDays * Clock::kDayMs);
    EXPECT_EQ(holder.daysWaiting().size(), std::size_t(kCardDays)) << "the day after the card's period";
    holder.server.advanceClock(Clock::kDayMs);
    EXPECT_EQ(holder.daysWaiting().size(), std::size_t(kCardDays));

    // Bought again, and once more while it runs: today is paid once, and the days follow one another.
    holder.buyCard();
    holder.buyCard();
    EXPECT_EQ(holder.daysWaiting().size(), std::size_t(kCardDays) + 1);
    holder.server.advanceClock(3 * kCardDays * Clock::kDayMs);
    EXPECT_EQ(holder.daysWaiting().size(), std::size_t(3 * kCardDays));
}
