/*
 * Reads zone ids and the zone table and decides which zones and areas to list; areas and choose
 * work on the sorted result of open, whose first zone is the default offer.
 */
#include "screens/login/zones.h"

#include <algorithm>
#include <set>

#include "core/numbers.h"
#include "core/strings.h"

namespace Zones {

int areaOf(std::string_view id) {
    return cutToInt(textToNumber(field(id, "-", 0)));
}

int numberOf(std::string_view id) {
    // The part is read as a number, so "1-02" gives 2 and loses its leading zero.
    return cutToInt(textToNumber(field(id, "-", 1)));
}

Zone zoneOf(std::string id, const Value& row) {
    return {std::move(id), row[0].text(), row[1].number(), row[2].integer()};
}

std::vector<Zone> open(const Value& table, double now) {
    std::vector<Zone> zones;
    for (const auto& [id, row] : table.members()) {
        if (Zone zone = zoneOf(id, row); zone.opening < now) zones.push_back(std::move(zone));
    }
    // Negating the opening puts later times first: at equal status, 200 becomes -200 and precedes
    // -100.
    std::ranges::stable_sort(zones, {}, [](const Zone& zone) { return std::pair(zone.status, -zone.opening); });
    return zones;
}

std::vector<int> areas(const std::vector<Zone>& zones, bool specialEdition) {
    std::set<int> listed;
    for (const Zone& zone : zones) {
        if (const int area = areaOf(zone.id); (area == kSpecialArea) == specialEdition) listed.insert(area);
    }
    // The set has already removed repeats and put the areas in order.
    return {listed.begin(), listed.end()};
}

std::string choose(const std::vector<Zone>& zones, std::string_view last) {
    if (std::ranges::find(zones, last, &Zone::id) != zones.end()) return std::string(last);
    return zones.empty() ? "" : zones.front().id;
}

}  // namespace Zones
