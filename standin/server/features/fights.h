#pragma once

#include <optional>

#include "battle/sim/battle.h"
#include "battle/sim/teams.h"
#include "server/request.h"

/// What every fighting mode does: field the caller's team, fight, and tell the client enough to replay it.
namespace standin {

/// The entry of the request's "team" in a slot, checked against the field. Nothing for an empty slot.
std::optional<Placement> placementOf(Request& request, const Battlefield& field, int slot);

/// Adds the heroes that the request places to team 1; the first is the leader. Gives them.
Fighters fieldOwnTeam(Request& request, Battlefield& field);

/// The sum of the fighters' powers.
double teamPower(const Fighters& team);

/// Fights with a fresh seed, after refusing a team that leaves a lane empty. Gives the start of the reply: "seed",
/// "sign", and both teams as they began and ended.
Value fightOut(Request& request, Battle& battle, int firstTeam);

/// Fights two fielded sides of which the stronger strikes first (the first on a tie), and fills in what a duel's replay
/// shows: which side had the edge, both powers, the two players as `users`, and the time.
Value fightByPower(Request& request, Battle& battle, const Value& userA, const Value& userB);

/// Keeps a fight's reply for "user.get_combat_playback" and gives its id. The reply holds the seed, both teams as they
/// began, `users` and `subtime`: all that a replay needs.
std::string keepForReplays(Request& request, const Value& reply);

/// Adds to a reply every total of the record that the results screens copy.
void reportTotals(const Value& reply, const Value& player);
/// Grants an award map, and adds the heroes, pieces and souls that it brought to the reply.
void grantInto(const Value& reply, Request& request, const Value& award);
/// Gives the player one fragment, and the counts of its set.
Value addFragment(Request& request, const std::string& eid, int index);

}  // namespace standin
