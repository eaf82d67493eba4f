/*
 * Builds the list of what medals buy at one moment from the exchange tables. The running
 * festival's offers go in first; the regular offers follow, with the rotation's prices laid over
 * them and without the ids that the festival already lists. Everything hangs on the one `now`
 * passed in, so two callers with the same tables and time get the same list.
 */
#include "rules/medal_exchange.h"

#include <algorithm>
#include <cmath>

namespace Rules {

namespace {

constexpr double kDaySeconds = 86400;
constexpr std::string_view kText = "info";

struct Rotation {
    Value offers;
    double secondsLeft = 0;
};

/// None before the rotation begins; after the last offer the first comes again.
Rotation currentRotation(const Value& heroes, double now) {
    // With a period of 3 days (259200 s) and 700000 s gone, k is 2; a cycle of 2 offers is then
    // back at its offer 0, with 3 * 259200 - 700000 = 77600 s left.
    const double start = secondsOf(heroes["start_time"]);
    const double period = heroes["cycle_days"].number() * kDaySeconds;
    const double elapsed = std::floor(now - start);
    const Value cycle = heroes["cycle_exchange"];
    // A period of 0 or an empty cycle must stop here: both are divided by below.
    if (elapsed < 0 || period <= 0 || cycle.size() == 0) return {};
    const double k = std::floor(elapsed / period);
    return {cycle[static_cast<int>(std::fmod(k, cycle.size()))], start + (k + 1) * period - now};
}

/// The first in the list's order that runs: from its start, and until before its end.
Value runningFestival(const Value& festivals, double now) {
    for (const Value& festival : festivals.elements()) {
        if (secondsOf(festival["start_time"]) <= now && now < secondsOf(festival["end_time"])) return festival;
    }
    return {};
}

// A hero's offer is its bare price, that of equipment a list of price and VIP level.
double priceOf(const Value& offer, bool isEquip) {
    return isEquip ? offer[0].number() : offer.number();
}

}  // namespace

std::vector<MedalOffer> medalOffers(const Tables& tables, std::string_view kind, double now) {
    const bool isEquip = kind == "equip";
    const Value regular = tables.table("exchange")[kind]["exchange"];
    // The rotation lies over a copy: the table itself stays as it came.
    const Value offers = regular.clone().orElse(Value::object());
    const Rotation rotation = isEquip ? Rotation{} : currentRotation(tables.table("exchange")[kind], now);
    for (const auto& [id, price] : rotation.offers.members()) {
        if (id != kText) offers.set(id, price);
    }
    // Looks in `regular`, not in `offers`, where the rotation's price has already replaced the old
    // one. A hero with no regular price, or one of 0, shows twice the new price: 300 gives 600.
    const auto regularOld = [&](const std::string& id, double price) {
        if (isEquip) return regular.has(id) ? priceOf(regular[id], true) : 2 * price;
        const double old = regular.has(id) ? regular[id].number() : 0;
        return old != 0 ? old : 2 * price;
    };

    std::vector<MedalOffer> listed;
    const Value festival = runningFestival(tables.table("exchange_festival")[kind], now);
    for (const auto& [id, offer] : festival["exchange"].members()) {
        const double price = priceOf(offer, isEquip);
        listed.push_back({id, price, regularOld(id, price), isEquip ? offer[1].integer() : 0,
                          MedalOffer::Source::festival, secondsOf(festival["start_time"]),
                          secondsOf(festival["end_time"])});
    }
    const auto isListed = [&listed](const std::string& id) {
        return std::ranges::any_of(listed, [&id](const MedalOffer& offer) { return offer.id == id; });
    };
    for (const auto& [id, offer] : offers.members()) {
        // The festival's price wins over the regular or rotating one for the same id, so an id is
        // not repeated here.
        if (id == kText || isListed(id)) continue;
        MedalOffer row{id, priceOf(offer, isEquip), 0, isEquip ? offer[1].integer() : 0};
        if (rotation.offers.has(id)) {
            row.source = MedalOffer::Source::rotating;
            row.end = rotation.secondsLeft;
            row.oldPrice = regularOld(id, row.price);
        }
        listed.push_back(row);
    }
    return listed;
}

}  // namespace Rules
