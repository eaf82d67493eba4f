#pragma once

#include "core/value.h"

/// The VIP lottery's points window, from the lottery's configuration ({"start_time", "end_time", ...}).
namespace Rules {

/// Open strictly between its start and its end, in milliseconds: at either instant it is closed.
bool isLotteryOpen(const Value& lottery, double nowMs);
/// Milliseconds until the window ends; negative once it has.
double lotteryMsLeft(const Value& lottery, double nowMs);
/// The points of a lottery record {"score", "start_time"}, which count only in the window they were earned in and only
/// while it is open.
double lotteryPoints(const Value& lottery, const Value& record, double nowMs);
/// What the timed hero draw's score buys: the single heroes of the lottery's exchange list ([reward, price] rows
/// whose reward is {"avatar": {id: 1}}), each as {id: price}, in the list's order.
Value scoreHeroOffers(const Value& lottery);

}  // namespace Rules
