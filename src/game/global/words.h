#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Checks on what the player types, and the tips that the game tells.
namespace GlobalFunction {

/// Reads the banned words from `GlobalData::sensitiveWords`.
void filterStringInit();
/// The text with every banned word masked by asterisks.
std::string filterString(std::string text);
/// Why a player's name is refused; empty when it is accepted.
std::string checkName(std::string_view name);
/// True for a text that is empty or all white space.
bool checkNullString(std::string_view text);

/// The tips, in an order that `resetRollInfo` shuffles anew.
extern std::vector<std::string> ROLL_LIST;
void resetRollInfo();

}  // namespace GlobalFunction
