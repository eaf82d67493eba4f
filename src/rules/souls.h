#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/tables.h"

/// Souls, of which enough of one hero or piece are exchanged for it.
namespace Rules {

enum class SoulKind { hero, piece };

/// The player's table of such souls, which is also their type of award: "avatar_soul" or "equip_soul".
std::string_view soulTable(SoulKind kind);
/// The type of award that they are exchanged for: "avatar" or "equip".
std::string_view soulPrize(SoulKind kind);

/// The souls of one hero or piece.
struct SoulSet {
    std::string id;
    int held = 0;
    /// Nothing for a star that cannot be exchanged.
    std::optional<int> needed;

    bool isComplete() const { return needed && held > 0 && held >= *needed; }
    int missing() const { return std::max(needed.value_or(0) - held, 0); }
};

SoulSet soulSet(const Tables& tables, const Value& player, SoulKind kind, std::string_view id);
/// The sets of which any soul is held: the complete first, then by stars, then by souls held.
std::vector<SoulSet> soulSets(const Tables& tables, const Value& player, SoulKind kind);
bool hasCompleteSoulSet(const Tables& tables, const Value& player, SoulKind kind);

}  // namespace Rules
