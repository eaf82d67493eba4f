// What the tournament's operations share with its cycle: the state of the cycle in the zones' store, the clock's
// phases, and the windows of the running round.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/schedules.h"
#include "rules/tournament.h"
#include "server/request.h"

namespace standin::tournament {

inline constexpr int kNotSignedUp = 73701;
inline constexpr int kWindowClosed = 73702;
inline constexpr int kAlreadyBet = 73703;
inline constexpr int kNotInMatch = 73704;
inline constexpr int kNoBetYet = 73705;
inline constexpr int kNoSuchGift = 73706;
inline constexpr int kNotAnEntrant = 73707;
inline constexpr int kNoChampion = 73708;
inline constexpr int kAlreadyBlessed = 73709;

/// The cycle as the zones share it: sign-ups, audition reports, the 32 and their battles, bets, flowers, fans, gifts.
Value state(Request& request);
double nowMs(Request& request);
std::optional<Rules::TournamentPhase> phaseOf(Request& request, std::string_view name, int round = -1);
std::optional<Rules::TournamentPhase> currentPhase(Request& request);
Rules::TournamentConfig configOf(Request& request);
/// The key of a player of a zone in the maps of flowers and fans.
std::string playerKey(const Value& uid, const Value& zone);

/// The tournament team as [key, lane, depth] entries: the one signed up with, or else the first team in turns over
/// the lanes. Heroes given up since are left out.
std::vector<Value> placementsOf(Request& request, const Character& character);
/// The team as the match sheet reads it: a compact row for each member, in the team's order.
Value shownTeam(Request& request, const Character& character);
int flowersOf(Request& request, const Value& uid, const Value& zone);
/// The player's gifts by kind ("battle", "audition", "fans", "gamble"): key to 0 unclaimed, 1 claimed.
Value giftsOf(Request& request, std::string_view uid);
/// The player's bet of this cycle, absent without one: [round, stake level, [uid, zone], stake multiple, settled].
Value betOf(Request& request, std::string_view uid);

/// Finishes what the last cycle left undone, then starts the one that holds now. Gifts and the last top four stay.
void advance(Request& request);

/// The round being played, by the clock, with its bet and team deadlines.
std::optional<Rules::TournamentPhase> runningRound(Request& request);
void requireBetWindow(Request& request);
/// The entrant of an undecided match of the running round that the parameters name.
Value undecidedEntrant(Request& request, int round);

}  // namespace standin::tournament
