#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/tables.h"

/// Arena ranks, and other players' line-ups as the server packs them.
namespace Rules {

/// The ranks from `min` to `max`, which carry one title (counted from 1).
struct RankTier {
    int min;
    int max;
    int title;
    /// Its entry of the table "pvp_robot".
    Value entry;
};

/// The tiers of the table "pvp_robot", best first.
std::vector<RankTier> rankTiers(const Value& robotTable);
/// A rank outside every tier has the last title.
int titleOfRank(const std::vector<RankTier>& tiers, int rank);
double marksOfRank(const Tables& tables, int rank, int multiplier = 1);

/// A packed line-up as {"team": five ids or nulls, "avatars": id to hero record, "dn": place to board entry}.
Value decodeLineUp(const Value& packed);
/// A packed line-up as a spoilt reply may give it, with every member and board entry that names no hero of the tables
/// left empty, so that nothing asks for a hero of nothing.
Value knownLineUp(const Value& packed, const Tables& tables);
/// The hero record of a packed member, and of a board entry's statistics.
Value decodeMember(const Value& member);
Value decodeBoardHero(const Value& stats, std::string_view id);
/// The list of a packed member's pieces.
Value equipmentOfMember(const Value& member);
/// Such a list as {"as_equips": one row, "my_equips": its pieces by key}.
Value decodeEquipment(const Value& pieces);

}  // namespace Rules
