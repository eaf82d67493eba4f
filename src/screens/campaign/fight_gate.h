#pragma once

#include <string>

class GameMapData;

/// What stands between a stage of the current campaign and its line-up. A check that fails says why, and offers the
/// remedy if there is one.
namespace FightGate {

/// Today's fights that are left.
int fightsLeft(const GameMapData& stage);

bool checkHeroBag();
/// Both bags, the VIP level, the energy and the fights left, in this order.
bool check(const GameMapData& stage, int vipNeeded);

/// Chooses the stage, and opens the helper picker or, where no helper may join, the line-up.
void showNextFriend(const std::string& combatId);

}  // namespace FightGate
