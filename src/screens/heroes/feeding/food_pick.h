#pragma once

#include <vector>

#include "core/value.h"

/// Choosing the food, `GlobalData::$tempAvatarBetterArr`, of the hero `GlobalData::$tempAvatarBetter`.
namespace FoodPick {

/// The heroes of a kind, the best food first. Each has "give", and "lock" when it is too good to be picked unasked.
std::vector<Value> rows(int kind);
/// Empties the selection or, when it is empty, picks the best food until the hero would reach its level cap; when it
/// finds none, it says why. Gives the position of the first hero picked, or 0.
int clearOrPick(int kind);
void reportLackOfGold();

}  // namespace FoodPick
