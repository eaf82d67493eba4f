#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/heroes/destiny.h"

/// What the player reads about bonds.
namespace BondTexts {

/// A bond in a sentence with colour brackets, under a heading: usually its own name.
std::string describe(const DestinyBond& bond, std::string_view heading);
/// One line of markup for each bond, or one that says there are none. Unmet bonds are grey; with `allGrey`, all are.
std::vector<std::string> htmlArr(const Destiny& destiny, bool allGrey = false, double size = 20);

/// For each member of the first team, its first bond that names this hero, met or not; or a line that none does.
std::vector<std::string> getDestinyByDN(std::string_view heroKey);
/// For each hero of the tables, its first bond that begins with this piece; or a line that there are none.
std::vector<std::string> getDestinyByEquip(std::string_view eid);

}  // namespace BondTexts
