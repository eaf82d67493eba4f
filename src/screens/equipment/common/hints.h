#pragma once

#include <string_view>

class DisplayObject;

/// The hand that leads a new player to dress, raise and wash a piece.
namespace EquipHints {

inline constexpr char kDress[] = "3";
inline constexpr char kRise[] = "4";
inline constexpr char kWash[] = "6";

/// The hand asks for no rise of a piece that has this level.
inline constexpr int kRisenLevel = 5;

bool isDue(std::string_view hint);
/// Points at where a control is, or will be once its pop-up has grown in. Null takes the hand away.
void pointAt(const DisplayObject* control);

}  // namespace EquipHints
