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
std::vector<std::string> htmlArr(const Destiny& destiny, bool allGrey = false);

}  // namespace BondTexts
