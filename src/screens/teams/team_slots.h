#pragma once

#include "core/value.h"

class Container;

/// The slots of the team that is being edited.
namespace TeamSlots {

/// Their hero keys: the very list of the player's record.
Value keys();
/// The record that stands for a slot in `GlobalData::$tempTeamSelect`: its hero's own, or a new one without "id".
Value recordOf(int slot);
/// Selects a slot that has a new occupant, and has the team's screens show it.
void announceChange(int slot);

/// Exchanges the heroes of two slots, of which one may be empty, along with their equipment, and saves both.
/// If the server refuses either half, heroes and equipment go back to where they were.
void exchange(int a, int b);
/// Until the last exchange has been settled, another could not be saved.
bool isSaving();

/// Marks a hero's icon as the leader's.
void addLeaderTag(Container& icon);

}  // namespace TeamSlots
