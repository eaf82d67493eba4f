#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

/// What the treasure sea's tab and its trade window read alike.
namespace TreasureSea {

/// The height below the hub's strip.
double tabHeight();
/// The sea's settings: the periods, the trade rates and the opening's gifts.
Value config();
/// The player's boxes and keys, and their collections, as the record holds them.
Value counts();
/// "box" or "key" in the edition's language.
std::string kindName(std::string_view kind);
/// A count after the word for times.
std::string countText(int count);
/// The boxes and keys as a reply brings them.
void storeCounts(const Value& reply);

}  // namespace TreasureSea
