#pragma once

#include "rules/tables.h"

/// A record keeps no count of an energy, but the instant at which it was zero and an extra above the maximum.
namespace Rules {

struct EnergyState {
    int energy;
    /// Where regeneration stops.
    int max;
    /// Seconds until then; 0 or less once it is full.
    double sec;
    /// The most that regeneration and purchases together can hold.
    int maxExtra;
    /// Seconds for one point.
    double period;
};

EnergyState campaignEnergy(const Tables& tables, const Value& player, double now);
EnergyState fragmentEnergy(const Tables& tables, const Value& player, double now);

/// The next refill: its price in coin, how many a day allows and how many of those are left.
struct RefillOffer {
    int price;
    int allowed;
    int left;
};

RefillOffer campaignEnergyOffer(const Tables& tables, const Value& player);
RefillOffer fragmentEnergyOffer(const Tables& tables, const Value& player);

}  // namespace Rules
