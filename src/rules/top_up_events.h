#pragma once

#include "core/value.h"

/// The figures of the coin gamble, the time-limited top-up and the investment fund, which the server repeats.
/// Instants are milliseconds of the server's clock; a day is a date of the UTC calendar.
namespace Rules {

/// The gamble of a new account: `gamble` is its configuration block, `record` the player's record.
struct GambleState {
    /// The number of gambles that the configuration offers.
    int count = 0;
    int played = 0;
    /// The coming gamble, from 1; the last one once all are played.
    int coming = 1;
    /// Its stake, 0 where the configuration has none.
    double stake = 0;
    double endMs = 0;
    double secondsLeft = 0;
    /// Within the window, with gambles left.
    bool open = false;
};
GambleState gambleState(const Value& gamble, const Value& record, double nowMs);

/// The fund's phase for a player, from the fund block and the player's record.
struct FundStatus {
    enum Phase { closed = -1, depositing = 0, deposited = 1, returning = 2 };
    int status = closed;
    double start = 0;
    double end = 0;
    double over = 0;
    /// No daily return was claimed on today's date.
    bool isCan = true;
};
FundStatus fundStatus(const Value& fund, const Value& record, double nowMs);
/// The daily return on a deposit: ten coins a unit at the daily rate, rounded down, up to the cap.
double fundDailyReturn(const Value& fund, double money);
/// The least deposit that earns the return.
double fundLeastDeposit(const Value& fund);

/// The progress of a tier of the time-limited top-up: `timePay` is the task's configuration, `need` the tier's.
struct TimePayProgress {
    /// Whole coins: ten a unit of money.
    double curr = 0;
    double need = 0;
    /// Inside the window, with this window's money reaching the need.
    bool ok = false;
    double shortfall() const { return need - curr; }
    /// How the tab judges the tier when it is built: `ok`, or money past the need, which also counts outside the window
    /// (a claim then says that the event is over).
    bool reachedWhenBuilt() const { return ok || shortfall() < 0; }
    /// How the tab judges it after a top-up: the need met.
    bool reachedAfterTopUp() const { return shortfall() <= 0; }
};
/// Money topped up in another window than the configured one counts as none.
double timePayMoney(const Value& timePay, const Value& attrs);
TimePayProgress timePayProgress(const Value& timePay, const Value& need, const Value& attrs, double nowMs);
bool isTimePayOpen(const Value& timePay, double nowMs);

}  // namespace Rules
