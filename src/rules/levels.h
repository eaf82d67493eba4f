#pragma once

#include <string_view>

#include "rules/tables.h"

/// What follows from the player's level, and the sizes of the bags.
namespace Rules {

/// The experience from a level to the next; 0 at the top level.
double expForLevel(const Tables& tables, int level);
/// The level at which a function opens; 0 for a name that has none.
int unlockLevel(const Tables& tables, std::string_view function);
int teamSlotUnlockLevel(const Tables& tables, int slot);
int teamUnlockLevel(const Tables& tables, int team);
int leadership(const Tables& tables, int level, int vipLevel);

/// The size up to which hero slots can be bought.
int heroSlotsCeiling(const Tables& tables, const Value& player);

}  // namespace Rules
