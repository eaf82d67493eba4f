#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "rules/arena.h"

namespace GlobalData {

/// The arena's tiers, best first, of the configuration in force.
extern std::vector<Rules::RankTier> $config_pvp_title;

}  // namespace GlobalData

/// Arena ranks and other players' line-ups. The packed forms are told in rules/arena.h.
namespace GlobalFunction {

/// Rebuilds the tiers from the table "pvp_robot".
void formatePVProbotCfg(const Value& robotTable);
int check_pvp_list_title(int rank);
double getPVPoutputMark(int rank, int multiplier = 1);
/// True until the player has fought in the arena.
bool checkIsFirstPVP();

Value setOtherCfgAvatarsObj(const Value& packedLineUp);
Value setOtherCfgAvatar(const Value& packed, bool isBoardHero = false, std::string_view boardHeroId = {});
/// A robot wears nothing.
Value getPVPenemyEquip(const Value& pieces, bool isRobot);

}  // namespace GlobalFunction
