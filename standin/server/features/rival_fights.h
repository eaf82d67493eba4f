#pragma once

#include <string>

#include "battle/sim/battlefield.h"
#include "server/request.h"

namespace standin {

/// Adds the heroes of a robot of the arena to team 2, and gives the robot's name.
std::string fieldRobot(Request& request, Battlefield& field, const std::string& uid);
/// Who holds a rank of the caller's zone's arena: a player's uid, or a robot's ("r_8_1"); empty beyond the ladder.
std::string holderOfRank(Request& request, int rank);
/// A robot's level in its table, before any raise that a mode gives it.
int robotLevel(Request& request, const std::string& uid);

}  // namespace standin
