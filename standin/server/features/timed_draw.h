#pragma once

#include "server/request.h"

/// The timed hero draw's halves of the operations that it shares with the VIP lottery (`features/shop.cpp`).
namespace standin {

/// "user.get_lottery_activity" from the timed page (`activity` set): a free draw after its cool-down or a paid one,
/// earning the page's score.
Value drawTimedHeroes(Request& request);
/// "user.exchange_activity_avatar" with `aid` and `score`: a hero of the lottery's list for the page's score.
Value exchangeTimedScore(Request& request);

}  // namespace standin
