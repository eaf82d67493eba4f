#pragma once

#include <vector>

#include "core/value.h"

/// Who goes into the coming fight, by its combat type.
namespace LineUpTeam {

/// The hero keys by slot: the main team's, an exploration's, or those of the selected peak squad.
Value keys();

/// In the peak: whether the squads attack or defend, which of them is being placed, and a squad's keys by slot.
bool isPeakAttack();
int peakSquad();
Value peakKeys(int squad);

/// Whether the stage has a place for a helper, and the helper's entry when one fills it.
bool hasHelperSlot();
Value helper();
/// The helper's hero as an item of a team strip; absent without one.
Value helperRow();

/// The heroes' records in the order of their numbers, the helper's last. Each has "id" and its slot as "indexID_s".
std::vector<Value> members();

}  // namespace LineUpTeam
