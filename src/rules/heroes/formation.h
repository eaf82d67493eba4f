#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "rules/heroes/stat.h"

class HeroTables;

// The formation board: heroes on its slots do not fight, but lend a share of their statistics to the whole team.

/// The slot that is unlocked first. The level that it asks for also opens the board.
inline constexpr std::string_view kFirstFormationSlot = "1";

/// True for the first slot while a board is empty, and for the last while it alone is locked. No prerequisite leads to
/// these two.
bool isFirstOrLastToUnlock(std::string_view key, const Value& board);

/// A slot of the board: a row of `system_simple.dn`.
struct FormationSlot {
    explicit FormationSlot(const Value& row);

    /// Whether this slot, which has that key, is next in line on a board; level and stones aside.
    bool canBeUnlocked(std::string_view key, const Value& board) const;
    /// The share that the slot lends at a level.
    double fractionAt(int level) const;
    /// The stones that take the slot from this level to the next.
    double stonesToRaise(int level) const { return static_cast<double>(level) * level * costFactor; }

    int nameId;
    /// The key of the slot that must be unlocked first.
    std::string prerequisite;
    int unlockLevel;
    int unlockStones;
    double costFactor;
    /// "all", or the key of the one statistic that is lent.
    std::string type;
    double base;
    double step;
};

/// An unlocked slot of a player's board: an entry of `attrs.dn`.
struct FormationEntry {
    explicit FormationEntry(const Value& entry);

    int level;
    /// "" for an empty slot.
    std::string heroId;
    /// Only another player's board carries its heroes' records; otherwise absent.
    Value heroRecord;
};

/// The flat amounts that a board adds to the four growth statistics of every team member.
/// `avatars` holds the records of the heroes whose entries carry none.
StatAmounts formationBonus(const std::shared_ptr<const HeroTables>& tables, const Value& board, const Value& avatars);
