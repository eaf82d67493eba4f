#pragma once

#include "rules/energy.h"

/// The player's level and energies, as of the server's clock.
namespace GlobalFunction {

/// The experience from a level to the next; 0 at the top level.
double getCurrLvMaxEXP(int level);
Rules::EnergyState getEnergy();
Rules::EnergyState getFragmentPower();

}  // namespace GlobalFunction
