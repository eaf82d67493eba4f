#pragma once

#include "server/request.h"

/// What the events count of a top-up, once the payment has noted it in the zone's ledger.
namespace standin {

/// The time-limited top-up counts the money topped up within its window.
void countTimePay(Context& context, Character& character, double money);
/// "user.task_done" of the time-limited top-up: claims the next tier, which the client names with its reward.
Value claimTimePayTier(Request& request);
/// The investment fund takes the money topped up in its deposit phase as the deposit.
void countFundDeposit(Context& context, Character& character, double money);
/// A month card that was just bought pays its gems a day from today on, after any days still owed.
void startMonthCardDays(Context& context, Character& character, const std::string& packageId);
/// Someone whom the server plays tops up with the cheapest package, a few times at most, while the coin falls short
/// of the price.
void topUpToCover(Request& request, double price);

}  // namespace standin
