#pragma once

#include <string_view>

class GameMap;

/// What the line-up screen does as it opens, without the screen: a new controller for a stage or a mode, with the
/// player's first team, and the helper if one is set, placed at random.
GameMap& lineUpFirstTeam(std::string_view id, int diff = 0);

/// The same, and then the battle view is shown and the fight is asked for.
GameMap& startFightWithFirstTeam(std::string_view id, int diff = 0);
