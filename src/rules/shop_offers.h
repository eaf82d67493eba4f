#pragma once

#include <vector>

#include "rules/tables.h"

/// What the shop offers: coin packages, and the VIP levels' gift and coin packs.
namespace Rules {

/// The coins that a package shows: its price, ten coins a unit, times the money rate, rounded up. The product is
/// first cut to twelve significant digits, so that 5 at 1.1 gives 55 and not the 56 of its floating-point noise.
double displayedCoins(double price, double rate);
/// What the package brings: its displayed coins and its bonus.
double packageCoins(const Tables& tables, const Value& payRow);
/// "task_money_rate", where it is a positive number; otherwise 1.
double moneyRate(const Tables& tables);

/// A level's pack of one kind: the gift taken for free once the level is reached, or the pack bought for coins.
enum class VipPackKind { gift = 0, coin = 1 };
struct VipPackOffer {
    int level = 0;
    VipPackKind kind = VipPackKind::gift;
    bool operator==(const VipPackOffer&) const = default;
};
/// The field of a level's row that holds a pack of the kind, and the list of "attrs" that notes it as had.
const char* vipPackField(VipPackKind kind);
const char* vipPackBoughtList(VipPackKind kind);
/// The pack of a level, or nothing.
Value vipPack(const Tables& tables, int level, VipPackKind kind);
bool hasHadVipPack(const Value& player, int level, VipPackKind kind);
/// The lowest level that has a coin pack; 0 when none has.
int firstCoinPackLevel(const Tables& tables);
/// The shop's pack tab: every level from 1 up to "vip_gift_diff" above the player's own (at most the highest
/// reachable), in level order, each level's gift before its coin pack, without those had.
std::vector<VipPackOffer> shopVipPacks(const Tables& tables, const Value& player);
/// The coin shop's pack tab: the gifts of the levels up to two above the player's own, highest first.
std::vector<VipPackOffer> coinShopVipPacks(const Tables& tables, const Value& player);

}  // namespace Rules
