#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/value.h"

/// Editing teams and the formation board. A team is a list of five hero keys or empties, the leader first.
/// The board ("attrs.dn") maps a place to a list whose element 1 is the key of the hero that stands there.
namespace Rules {

inline constexpr int kTeamSlots = 5;
inline constexpr int kBoardHero = 1;

/// The team itself, or when a record holds more, a new list of its first five slots: the only ones that are shown or
/// count.
Value teamSlots(const Value& team);

/// Empty when the hero is not on the board.
std::string boardPlaceOf(const Value& board, std::string_view key);

/// Whatever is not `done` has changed nothing.
enum class TeamEdit { done, unchanged, notForTheBoard, overLeadership, leaderNeeded };

/// Puts a hero into a slot; the hero who was there takes the newcomer's old slot or place on the board.
/// An empty key clears any slot but the leader's.
TeamEdit placeInTeam(const Value& team, const Value& board, int slot, std::string_view key);

/// Whether the main team may take one hero in exchange for another.
using ExchangeTest = std::function<bool(const std::string& leaving, const std::string& joining)>;
/// Puts a hero on a place of the board; the hero who was there takes the newcomer's old place or slot.
/// An empty key clears the place.
TeamEdit placeOnBoard(const Value& mainTeam, const Value& board, std::string_view place, std::string_view key,
                      const ExchangeTest& mayExchange);

}  // namespace Rules
