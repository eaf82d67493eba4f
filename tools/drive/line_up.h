#pragma once

#include <string_view>

class GameMap;

/// What the line-up screen does as it opens, without the screen: a new controller for a stage or a mode, with the
/// player's first team, and the helper if one is set, placed at random.
GameMap& lineUpFirstTeam(std::string_view id, int diff = 0);

/// Leaves a stage of the campaign selected as its chapter and stage lists would, for the fight and its results, unless
/// that stage is selected already. Other ids are left alone.
void selectCampaignStage(std::string_view id, int diff = 0);

/// Selects the stage, lines up the first team, shows the battle view and asks for the fight.
GameMap& startFightWithFirstTeam(std::string_view id, int diff = 0);
