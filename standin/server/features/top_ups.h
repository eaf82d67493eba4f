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

}  // namespace standin
