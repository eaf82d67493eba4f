#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/tables.h"

/// Wearing equipment. An arrangement ("as_equips") has one row for each place of the line-up, and a row has six
/// slots, each the key of an owned piece ("my_equips") or empty.
namespace Rules {

inline constexpr int kEquipSlots = 6;

/// What the ids of a slot's pieces contain, "E_1" to "E_6"; empty for a number that is no slot.
std::string_view equipKindOfSlot(int slot);
/// The slot of a row that a piece goes into.
int slotForEquip(std::string_view eid, const Value& row);
bool isSkillBook(std::string_view eid);
bool isWashable(std::string_view eid);

/// Place times 10 plus slot, or -1 for a piece that is not worn.
int wornPosition(const Value& arrangement, std::string_view key);
/// Puts a piece into a slot. What was there goes to where the piece came from: another slot, or the bag.
void putOn(const Value& arrangement, std::string_view key, int place, int slot);
/// How many pieces of a row, apart from the one of `exceptKey`, carry the set mark.
int countSetMarks(const Value& row, const Value& pieces, int mark, std::string_view exceptKey = {});

/// The chance, from 0 to 1 in whole hundredths, that feeding these pieces raises the book.
double bookUpChance(const Tables& tables, const Value& player, const std::vector<std::string>& fedKeys,
                    std::string_view bookKey);
/// The highest level to which the player can raise a piece.
int equipLevelCap(const Tables& tables, const Value& player);
/// The cap of the top player level with the largest privilege: no piece rises higher. 0 when the tables give no levels.
int highestEquipLevel(const Tables& tables);

}  // namespace Rules
