#pragma once

#include <string>
#include <string_view>

#include "rules/campaign.h"
#include "rules/schedules.h"

/// The player's progress in the campaigns. A mode is one of `GlobalConfig::STATUS_PVE_...`, and the current one is
/// `GlobalData::$tempPVE_type`. Ids and markers are told in rules/campaign.h.
namespace GlobalFunction {

/// The first letters of the ids of the main campaign and of activities.
inline constexpr char MAIN[] = "M";
inline constexpr char PLOY[] = "P";

std::string getPveTypeById(int tab);
/// A mode's tables; absent for anything else.
Value getPveBattleCfg(std::string_view mode);
Value getPveCombatCfg(std::string_view mode);
std::string getBattleNameById(std::string_view battleId, bool isPloy = false);

std::string current_battle_main(int diff = 0);
Rules::Progress check_pass_battle_main(std::string_view battleId, int diff = 0);
Rules::Progress check_pass_combat_main(std::string_view combatId, int diff = 0);
/// For a combat of either campaign. While a guide runs, every combat is the current one.
Rules::Progress check_pass_combat(std::string_view combatId, int diff = 0);
bool check_pass_activeity_battle(std::string_view battleId);
/// 1, 0 or -1 as the first id's battle comes later, is the same or comes earlier.
int compareCid(std::string_view a, std::string_view b);
Rules::ActivityTiming check_battle_ploy(std::string_view battleId);

struct BattleStanding {
    bool isPass;
    /// Every star has been won.
    bool isAll;
    /// The chest for that has been taken.
    bool getGift;
};
/// These three read the current mode's stars.
BattleStanding passBattleInfo(std::string_view battleId);
std::string getBattleStarById(std::string_view battleId, std::string_view mode);
int getCombatStarById(std::string_view combatId);
/// How often the combat has been fought today.
int getUserCombat(std::string_view mode, std::string_view combatId);

struct CombatConditions {
    std::string win;
    std::string lose;
};
/// The numbered texts of a combat's list of victory conditions.
CombatConditions checkCombatWinAndLose(const Value& conditionIds);

struct StageModeText {
    std::string info;
    /// A bonus, not a malus.
    bool add;
};
/// An exploration stage's modifier: [attribute, group of heroes, value, 0 for an amount or 1 for a rate].
StageModeText getStage_Mode(const Value& modifier);

/// The wandering hero of a difficulty: its record, whether it is waiting, and whether at this combat.
Value getRndAvatarObj(int diff);
bool hasRndAvatar(int diff);
bool isRndCombat(int diff, std::string_view combatId);

}  // namespace GlobalFunction
