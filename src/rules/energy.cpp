/*
 * Works out energy from the time that has passed, and prices the next refill. Both kinds of energy
 * share one regeneration formula and one offer formula; the public functions differ in the table
 * settings and record fields that they feed in. Nothing is written back, so the result holds only
 * for the `now` that was passed.
 */
#include "rules/energy.h"

#include "core/numbers.h"
#include "rules/player_record.h"

namespace Rules {

namespace {

EnergyState regenerated(int max, double minutesPerPoint, const Value& zeroAt, const Value& extra, double now) {
    const double period = minutesPerPoint * 60;
    const double zero = secondsOf(zeroAt);
    // Whole points only: 20 minutes at 6 minutes a point give 3. A zero instant in the future
    // counts as no time passed.
    const double points = std::floor(std::max(now - zero, 0.0) / period);
    // The comparison is made in doubles before the cut, so a long absence ends at the maximum. The
    // extra counts only once the maximum is reached. With a maximum of 10 and 20 of the 60 minutes
    // gone, `sec` is 2400.
    return {points >= max ? max + extra.integer() : cutToInt(points), max, zero + max * period - now, 2 * max, period};
}

/// The count of purchases is the record's as it came, so the sums are made in doubles and cut as the server cuts
/// them: a count spoilt on the way gives a wrong price, never an overflow.
RefillOffer offerOf(double basePrice, double pricePerPurchase, double allowed, double made) {
    // The price is for the next purchase: base 50, 10 more for each and 3 made give 80. `left`
    // goes below 0 when more were made than are allowed.
    return {cutToInt(basePrice + pricePerPurchase * made), cutToInt(allowed), cutToInt(allowed - made)};
}

}  // namespace

EnergyState campaignEnergy(const Tables& tables, const Value& player, double now) {
    const EnergyConfig config = tables.energy();
    const int vipBonus = tables.vipRowOf(player)["energy_limit_add"].integer();
    // The level's share is floored before the VIP bonus joins it, and the ceiling then limits the
    // sum of both.
    const int max =
        cutToInt(config.baseMax() + std::floor(player[PlayerRecord::lv].number() * config.maxPerLevel()) + vipBonus);
    return regenerated(std::min(max, config.ceiling()), config.minutesPerPoint(), player[PlayerRecord::energy],
                       player[PlayerRecord::attrs][PlayerRecord::energy_extra], now);
}

EnergyState fragmentEnergy(const Tables& tables, const Value& player, double now) {
    const FragmentEnergyConfig config = tables.fragmentEnergy();
    const Value attrs = player[PlayerRecord::attrs];
    return regenerated(config.max(), config.minutesPerPoint(), attrs["fragment_energy"], attrs["fragment_energy_extra"],
                       now);
}

RefillOffer campaignEnergyOffer(const Tables& tables, const Value& player) {
    const EnergyConfig config = tables.energy();
    const int made = player[PlayerRecord::records][PlayerRecord::energy_times].integer();
    const double allowed = double(config.purchasesPerDay()) + tables.vipRowOf(player)["buy_energy"].integer();
    return offerOf(config.basePrice(), config.pricePerPurchase(), allowed, made);
}

RefillOffer fragmentEnergyOffer(const Tables& tables, const Value& player) {
    const FragmentEnergyConfig config = tables.fragmentEnergy();
    const int made = player[PlayerRecord::records][PlayerRecord::fragment_energy_times].integer();
    return offerOf(config.basePrice(), config.pricePerPurchase(), config.purchasesPerDay(), made);
}

}  // namespace Rules
