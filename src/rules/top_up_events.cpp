/*
 * Derives the state of three offers from a configuration block, the player's record and a given
 * instant, and writes nothing back. The phases and windows include their start but not their end.
 * The fund's phases are chained, each beginning where the one before it ends, and the top-up
 * progress rests on the money and window functions beside it.
 */
#include "rules/top_up_events.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/numbers.h"
#include "rules/player_record.h"
#include "rules/utc_days.h"

namespace Rules {
namespace {

// The fund's "return": the least deposit, the daily rate and the daily cap.
constexpr int kLeastDeposit = 0, kDailyRate = 1, kDailyCap = 2;
// A row of the fund's "time": waiting, deposit and return days.
constexpr int kWaitDays = 0, kDepositDays = 1, kReturnDays = 2;
/// The return phase ends a minute before its last day does.
constexpr double kReturnEndsEarlyMs = 60'000;
constexpr double kCoinsAUnit = 10;

}  // namespace

GambleState gambleState(const Value& gamble, const Value& record, double nowMs) {
    GambleState state;
    const Value stakes = gamble["return_coin"];
    state.count = stakes.size();
    state.played = record[PlayerRecord::attrs][PlayerRecord::gamble_index].integer();
    // With 5 stakes, 2 played gives 3, and 5 played stays at 5.
    state.coming = std::min(state.played + 1, state.count);
    // The stakes are keyed by the gamble's number as text, counted from 1, not by a list index.
    state.stake = stakes[std::to_string(state.coming)][0].numberOr(0);
    const double startMs = record[PlayerRecord::add_time].number();
    state.endMs = startMs + gamble["days"].number() * Clock::kDayMs;
    // Not held at 0: it turns negative once the window has ended.
    state.secondsLeft = (state.endMs - nowMs) * 0.001;
    state.open = startMs <= nowMs && nowMs < state.endMs && state.played < state.count;
    return state;
}

FundStatus fundStatus(const Value& fund, const Value& record, double nowMs) {
    const Value attrs = record[PlayerRecord::attrs];
    const Value own = attrs[PlayerRecord::fund];
    // A player whose record names no row uses row "1".
    const std::string key = own["key"].exists() ? own["key"].text() : "1";
    const Value row = fund["time"][key];
    FundStatus status;
    // With a row of 1, 3 and 7 days, deposits run from day 1 to day 4 after the player's start,
    // and returns until a minute before day 11.
    status.start = attrs[PlayerRecord::fund_add_time].number() + row[kWaitDays].number() * Clock::kDayMs;
    status.end = status.start + row[kDepositDays].number() * Clock::kDayMs;
    status.over = status.end + row[kReturnDays].number() * Clock::kDayMs - kReturnEndsEarlyMs;
    // Before the start and from `over` on, neither branch applies and the status stays closed. The
    // returning phase depends on the clock alone, not on the deposit.
    if (status.start <= nowMs && nowMs < status.end) {
        status.status =
            own["money"].numberOr(0) >= fundLeastDeposit(fund) ? FundStatus::deposited : FundStatus::depositing;
    } else if (status.end <= nowMs && nowMs < status.over) {
        status.status = FundStatus::returning;
    }
    const double last = own["last_time"].numberOr(0);
    // The date decides, not 24 hours: a claim at 23:59 UTC allows the next one at 00:00.
    status.isCan = last == 0 || !isSameUtcDay(last, nowMs);
    return status;
}

double fundDailyReturn(const Value& fund, double money) {
    const Value terms = fund["return"];
    // Rounded down before the cap is applied: 55 units at a rate of 0.03 give 16.5, so 16 coins,
    // or 10 under a cap of 10.
    return std::min(std::floor(money * kCoinsAUnit * terms[kDailyRate].number()), terms[kDailyCap].number());
}

double fundLeastDeposit(const Value& fund) {
    return fund["return"][kLeastDeposit].number();
}

double timePayMoney(const Value& timePay, const Value& attrs) {
    const Value own = attrs[PlayerRecord::time_pay];
    // The record's money belongs to the window whose begin time it stores, so money from an
    // earlier window does not carry over.
    if (own["time_key"].number() != timePay["begin_time"].number()) return 0;
    return own["money"].numberOr(0);
}

bool isTimePayOpen(const Value& timePay, double nowMs) {
    return timePay["begin_time"].number() <= nowMs && nowMs < timePay["end_time"].number();
}

TimePayProgress timePayProgress(const Value& timePay, const Value& need, const Value& attrs, double nowMs) {
    TimePayProgress progress;
    // Both sides become whole coins before they are compared: 12.34 units are 123 coins.
    progress.curr = roundHalfUp(timePayMoney(timePay, attrs) * kCoinsAUnit);
    progress.need = roundHalfUp(need.number() * kCoinsAUnit);
    // The window's key is tested again although other money already counts as 0, because a need of
    // 0 would otherwise be met.
    progress.ok = attrs[PlayerRecord::time_pay]["time_key"].number() == timePay["begin_time"].number() &&
                  isTimePayOpen(timePay, nowMs) && progress.curr >= progress.need;
    return progress;
}

}  // namespace Rules
