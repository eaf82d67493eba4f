/*
 * Works out the coins that a package shows and brings, and which VIP packs the two shop tabs list.
 * A price goes through displayedCoins() with the rate from moneyRate(), and packageCoins() then
 * adds the bonus. Both pack tabs walk the VIP levels up to a cap, look the pack up in the level's
 * row through vipPack() and drop it if hasHadVipPack() finds the level in the player's "attrs".
 * Results depend on the tables and the record passed in; no state is kept between calls.
 */
#include "rules/shop_offers.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "rules/player_record.h"

namespace Rules {

namespace {

constexpr double kCoinsPerUnit = 10;
constexpr int kPrice = 0;
constexpr int kBonus = 1;
constexpr int kCoinShopLookAhead = 2;

/// Rounds to twelve significant digits, which drops the error of one or two multiplications.
double withoutNoise(double value) {
    // Zero has no finite logarithm, so it must return before the scale is worked out.
    if (value == 0 || !std::isfinite(value)) return value;
    // The scale leaves twelve digits in front of the point: for 55.00000000000001 the logarithm's
    // floor is 1, the scale is 10^10, and rounding then dividing gives exactly 55.
    const double scale = std::pow(10.0, 11 - std::floor(std::log10(std::fabs(value))));
    return std::round(value * scale) / scale;
}

}  // namespace

double displayedCoins(double price, double rate) {
    return std::ceil(withoutNoise(price * kCoinsPerUnit * rate));
}

double moneyRate(const Tables& tables) {
    const double rate = tables.simple("task_money_rate").number();
    return std::isfinite(rate) && rate > 0 ? rate : 1;
}

double packageCoins(const Tables& tables, const Value& payRow) {
    // The bonus is added after rounding and is not multiplied by the rate: price 5, rate 1.1 and
    // bonus 3 make 55 + 3 = 58.
    return displayedCoins(payRow[kPrice].number(), moneyRate(tables)) + payRow[kBonus].number();
}

const char* vipPackField(VipPackKind kind) {
    return kind == VipPackKind::gift ? "gift_buy" : "gift_coin_buy";
}

const char* vipPackBoughtList(VipPackKind kind) {
    return kind == VipPackKind::gift ? "vip_gift_buy" : "vip_gift_buy2";
}

Value vipPack(const Tables& tables, int level, VipPackKind kind) {
    return tables.vipRow(level)[vipPackField(kind)];
}

bool hasHadVipPack(const Value& player, int level, VipPackKind kind) {
    const Value had = player[PlayerRecord::attrs][vipPackBoughtList(kind)];
    for (const Value& entry : had.elements()) {
        if (entry.number() == level) return true;
    }
    return false;
}

int firstCoinPackLevel(const Tables& tables) {
    for (int level = 1; level <= tables.vip().topLevel(); ++level) {
        if (vipPack(tables, level, VipPackKind::coin).exists()) return level;
    }
    return 0;
}

std::vector<VipPackOffer> shopVipPacks(const Tables& tables, const Value& player) {
    const int own = player[PlayerRecord::vip_lv].integer();
    // With own level 3 and a difference of 2 the list ends at level 5, or at 4 if that is the top
    // level.
    const int top = std::min(own + tables.simple("vip_gift_diff").integer(), tables.vip().topLevel());
    const int firstCoin = firstCoinPackLevel(tables);
    std::vector<VipPackOffer> offers;
    for (int level = 1; level <= top; ++level) {
        for (const VipPackKind kind : {VipPackKind::gift, VipPackKind::coin}) {
            // Levels below firstCoin have no coin pack, so they are passed over before the table
            // and the player's list are read. When firstCoin is 0 this skips nothing and the
            // exists() test below does the work.
            if (kind == VipPackKind::coin && level < firstCoin) continue;
            if (!vipPack(tables, level, kind).exists() || hasHadVipPack(player, level, kind)) continue;
            offers.push_back({level, kind});
        }
    }
    return offers;
}

std::vector<VipPackOffer> coinShopVipPacks(const Tables& tables, const Value& player) {
    const int own = player[PlayerRecord::vip_lv].integer();
    const int top = std::min(own + kCoinShopLookAhead, tables.vip().topLevel());
    std::vector<VipPackOffer> offers;
    // Walking down from the cap gives the highest-first order without a sort.
    for (int level = top; level >= 1; --level) {
        if (!vipPack(tables, level, VipPackKind::gift).exists()) continue;
        if (!hasHadVipPack(player, level, VipPackKind::gift)) offers.push_back({level, VipPackKind::gift});
    }
    return offers;
}

}  // namespace Rules
