#pragma once

#include <string>
#include <string_view>

#include "rules/tables.h"

/// Where a player stands in the campaign. A battle "M_003" is made of the combats "M_003_1" and up; activity battles
/// begin with "P". A marker is the id of the furthest combat that may be fought. Difficulty 1 is the hard campaign.
namespace Rules {

enum Progress { kNoSuchCombat = -1, kLocked = 0, kPassed = 1, kCurrent = 2 };

inline constexpr int kStarsPerCombat = 3;

int battleNumber(std::string_view id);
int combatNumber(std::string_view combatId);
std::string battleOfCombat(std::string_view combatId);

std::string progressMarker(const Value& player, int difficulty);
Progress battleProgress(std::string_view marker, std::string_view battleId, int combatCount);
Progress combatProgress(std::string_view marker, std::string_view combatId);
/// Activity combats are never locked.
Progress activityCombatProgress(const Value& player, std::string_view combatId);

/// A battle's entry of "combat_score".
struct BattleScore {
    Value entry;

    bool chestTaken() const { return entry[0].looseEquals(1); }
    /// Combats count from 1.
    int starsOfCombat(int combat) const { return entry[1][combat - 1].integer(); }
    int stars() const;
};

/// The wandering hero's record, and whether that hero is waiting now.
Value encounterOf(const Value& player, int difficulty);
bool isEncounterActive(const Tables& tables, const Value& player, int difficulty, double now);

}  // namespace Rules
