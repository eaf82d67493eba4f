#pragma once

#include <string>
#include <vector>

#include "core/value.h"

/// The server's zones. An id such as "1-02" is the area, a hyphen and the zone's number in it.
namespace Zones {

/// Only the editions made for it list this area, and they list no other.
inline constexpr int kSpecialArea = 999;

struct Zone {
    std::string id;
    std::string name;
    double opening = 0;
    /// 0 for a new zone, more for a crowded one.
    int status = 0;
};

int areaOf(std::string_view id);
int numberOf(std::string_view id);
/// From a row of the zone table.
Zone zoneOf(std::string id, const Value& row);

/// The zones that opened before `now`: the emptiest first, and among equals the newest.
std::vector<Zone> open(const Value& table, double now);
/// The areas among them that the edition lists, in rising order.
std::vector<int> areas(const std::vector<Zone>& zones, bool specialEdition);
/// The zone to offer: the last one played while that is open, else the first open one, else "".
std::string choose(const std::vector<Zone>& zones, std::string_view last);

}  // namespace Zones
