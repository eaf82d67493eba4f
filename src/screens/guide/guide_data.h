#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

/// The sandbox in which the forced guide plays against itself, made from "battle_guide" of the "guide" table. Nothing
/// here changes the real record, and whatever is handed out is a copy.
namespace GuideData {

/// The data of the canned reply to an operation; absent for one that has none.
Value getReData(std::string_view method);

/// The enemy that the main guide fights, wins and feeds to the hero: it is of the hero's damage type.
std::string monsterId();

/// Makes the sandbox's chapters and stages for the player's present hero.
void buildCampaign();
/// The player's record as it is at the start of an id. Only the forced groups have one of their own.
Value sandboxRecord(std::string_view group, int id);

/// Forgets the sandbox.
void clear();

}  // namespace GuideData
