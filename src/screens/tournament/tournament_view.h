#pragma once

#include <string>

#include "core/value.h"

/// What the tournament's screens share: the player and zone tests, and the record's action windows.
namespace TournamentView {

/// The zone's shown name, or the id when the zone table lacks it.
std::string zoneName(const Value& zone);
/// True for the player's own uid and zone, each a number or a text.
bool isOwn(const Value& uid, const Value& zone);
/// The player row of a uid and zone in the record's bracket, or -1.
int rowOf(const Value& uid, const Value& zone);

/// The record's running round, or -1 outside "battle" or without round data.
int recordRound();
/// Bets and flowers: the record's round has started and its fans deadline lies ahead.
bool isBetWindowOpen();
/// A change of team: the record's round has started and its team deadline lies ahead.
bool isTeamWindowOpen();

/// Asks the server for the two players of `$tempExtremeBetUser` again, keeps them, and tells the match sheet.
void reloadMatchPlayers();

}  // namespace TournamentView
