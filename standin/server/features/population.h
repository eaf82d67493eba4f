#pragma once

#include "server/request.h"

/// The simulated people of the zones, for every feature about other players.
namespace standin {

/// A hero of a character's first team as the lists show it: [key, lv, slv, hp, ap, de_ph, de_ma, phase, 0, 0, pieces,
/// morph]. Real players' keys hold "|".
Value compactHero(const Value& player, std::string_view key, int slot);

/// The heroes of a character's first team in that form, in the order of their places.
Value compactTeam(const Value& player);

/// True for a character that the server plays.
bool isSimulated(const Character& character);

/// Another character of the caller's zone; refuses an unknown uid, the caller and anyone of another zone.
Character& otherInZone(Request& request, std::string_view uid);

}  // namespace standin
