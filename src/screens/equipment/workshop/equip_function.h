#pragma once

#include <string>

#include "game/global/message_id.h"

/// What can be done with a piece. The number is its tab on the equipment screen plus 1, as `$tempEquipFunId` holds it.
enum class EquipFunction { rise = 1, wash, book, magic, sell };

constexpr int tabOf(EquipFunction function) {
    return static_cast<int>(function) - 1;
}
MessageId labelOf(EquipFunction function);
/// The id of its screen, which is also the name by which it is unlocked.
std::string screenOf(EquipFunction function);

/// Selects a piece and opens the function's pop-up for it. False for a book that cannot be raised any further.
bool openEquipFunction(EquipFunction function, const std::string& key);

/// Says so, and gives true, when the book is at the highest level.
bool refuseTopBook(const std::string& key);
void popWashIsPending();
