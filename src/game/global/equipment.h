#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/halves.h"
#include "core/value.h"

/// The player's equipment. Places, rows and slots are told in rules/equipment.h.
namespace GlobalFunction {

/// What the ids of a slot's pieces contain, and the slot of a row that a piece goes into.
std::string checkEquipType(int slot);
int checkEquipTypeToId(std::string_view eid, const Value& row);
bool checkEquipIsBook(std::string_view eid);
bool checkEquipTypeWash(std::string_view eid);
/// Place times 10 plus slot, or -1 for a piece that is not worn.
int checkEquipHasUsed(std::string_view key);

/// Put a piece on or take a slot's piece off, and swap the rows of two places. The record shows it at once; follow
/// them with `sendEquipGroup`.
void changeEquipGroup(std::string_view key, int place, int slot, bool takeOff = false);
void changeEquipGroupAll(int placeA, int placeB);
/// Saves what is worn. If that fails, the record goes back to what the server last confirmed.
/// Either callback may run after its screen is gone: bind it with `whileAlive`.
void sendEquipGroup(Detached<> saved = {}, Detached<> restored = {});

/// The chance, from 0 to 1, that feeding these pieces raises the book.
double getEquipBookUpP(const std::vector<std::string>& fedKeys, std::string_view bookKey);
int getEquipRiseMaxLv();

/// Whether another piece of a place's row has the set mark, and how many of the row have it.
/// Another player's row and pieces may be given instead.
bool checkIsSympSame(std::string_view key, int mark, int place, const Value& row = {}, const Value& pieces = {});
int checkIsSympSameCount(int mark, int place, const Value& row = {}, const Value& pieces = {});

// A piece's fragments are a list of how many of each part the player has.

bool checkFragmentIsFull(const Value& parts);
int getFragmentNum(const Value& parts);
/// How many different parts are held.
int getFragmentNumType(const Value& parts);
/// How many entries of a list are not empty.
int getObjArrNumType(const Value& list);

}  // namespace GlobalFunction
