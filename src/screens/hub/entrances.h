#pragma once

#include <string_view>

class DisplayObject;

/// Where the hub's buildings and buttons lead, and when they refuse.
namespace Entrances {

inline constexpr char kBoardButton[] = "UI_btn_superteam0000";

/// Acts on a tap on the hub's control of this name; any other name does nothing.
void enter(std::string_view control, DisplayObject& hub);

/// The level that opens the formation board.
int boardLevel();

}  // namespace Entrances
