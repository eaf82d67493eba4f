#pragma once

#include <string_view>

#include "rules/tables.h"

namespace Rules {

/// VIP experience for each coin spent now: higher in the first minutes of a new zone.
double vipRate(const Tables& tables, std::string_view zone, double now);
/// Never below 0, and 0 for a player who is no VIP.
double vipSecondsLeft(const Value& player, double now);

/// Adds VIP experience, cutting the sum, and raises the level as far as it reaches.
void addVipExp(const Tables& tables, const Value& player, double amount);
/// The experience from VIP 1 to a level.
double vipExpToLevel(const Tables& tables, int level);

enum class VipCredit { notVip, expired, earned };
/// Credits what spending coin earns. A flat amount replaces coin times rate, and counts after the VIP time as well.
VipCredit creditCoinSpent(const Tables& tables, const Value& player, double experience, double now,
                          bool isFlat = false);

}  // namespace Rules
