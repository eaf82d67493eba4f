#pragma once

#include <string>
#include <string_view>

#include "platform/scene/geometry.h"

class CombatData;

/// Small things of the battle that screens use too. Its geometry is in battle/scene/grid_tools.h.
namespace GameMapTools {

/// 0.125 gives "13%".
std::string toPercentage(double ratio);

/// The point, moved at random by up to the radius on each axis.
Point getRandomPos(Point point, int radius);

/// What it takes to win a map, with `withLanes` after its number of lanes. "" for an unknown id.
std::string getWinStr(const CombatData& map, bool withLanes = false);
std::string getWinStr(std::string_view combatId, bool withLanes = false);

}  // namespace GameMapTools
