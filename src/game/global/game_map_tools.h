#pragma once

#include <string>
#include <string_view>

class CombatData;

/// Small things of the battle that screens use too. Its geometry is in battle/scene/battle_geometry.h.
namespace GameMapTools {

/// 0.125 gives "13%".
std::string toPercentage(double ratio);

/// What it takes to win a map, with `withLanes` after its number of lanes. "" for an unknown id.
std::string getWinStr(const CombatData& map, bool withLanes = false);
std::string getWinStr(std::string_view combatId, bool withLanes = false);

}  // namespace GameMapTools
