#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/tables.h"

namespace Rules {

/// What medals buy now, of one kind ("avatar" or "equip"): the offers of a running festival first, then the regular
/// ones, among which the heroes of the current rotation take their rotating price. Client and server both list them,
/// so that the price that the client shows is the price that the server takes.
struct MedalOffer {
    enum class Source { festival = -2, rotating = -1, regular = 0 };

    std::string id;
    double price = 0;
    /// The price before the discount; 0 when there is none.
    double oldPrice = 0;
    /// Equipment only: the VIP level that it asks for.
    int vipLevel = 0;
    Source source = Source::regular;
    /// Seconds on the server's clock; for the rotation, `end` is the seconds left in its period.
    double start = 0;
    double end = 0;
};

std::vector<MedalOffer> medalOffers(const Tables& tables, std::string_view kind, double now);

}  // namespace Rules
