#pragma once

#include "screens/equipment/common/bag.h"

/// The books that are given up to raise another. The picks are `GlobalData::$tempFoodForBook`.
namespace BookFood {

/// The hero who explains a pick that found nothing.
inline constexpr char kLibrarian[] = "A_3001_1";

/// Every other book that nobody wears, the least precious first.
Bag::Keys spareBooks(const std::string& targetKey);
/// Picks the cheap ones among them that are not of the target's own kind, and says so when none is cheap.
/// False when there were none to choose from.
bool pickCheapest(const std::string& targetKey);

}  // namespace BookFood
